#include "ui/qt/ToneGenerator.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

#include <cstdint>
#include <cstring>

namespace {

constexpr int kMinFrequency = 20;
constexpr std::int16_t kAmplitude = 6000;  // a clear tone, well below full scale

}  // namespace

QByteArray squareWave(int frequency, int sampleRate, std::chrono::milliseconds duration)
{
    const long long count = static_cast<long long>(sampleRate) * duration.count() / 1000;
    QByteArray bytes(static_cast<qsizetype>(count * 2), Qt::Uninitialized);
    for (long long i = 0; i < count; ++i) {
        // Two half periods per period: even halves high, odd halves low.
        const long long half = 2 * i * frequency / sampleRate;
        const std::int16_t value = (half % 2 == 0) ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
        std::memcpy(bytes.data() + 2 * i, &value, sizeof value);
    }
    return bytes;
}

ToneGenerator::ToneGenerator() = default;

ToneGenerator::~ToneGenerator()
{
    stop();
}

bool ToneGenerator::ensureSink()
{
    if (sink_) return true;
    if (unavailable_) return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        unavailable_ = true;
        return false;
    }
    format_ = device.preferredFormat();
    format_.setChannelCount(1);
    format_.setSampleFormat(QAudioFormat::Int16);
    if (format_.sampleRate() <= 0) format_.setSampleRate(44100);
    sink_ = std::make_unique<QAudioSink>(device, format_);
    return true;
}

void ToneGenerator::start(int frequency, std::chrono::milliseconds duration)
{
    stop();
    if (frequency < kMinFrequency || duration.count() <= 0 || !ensureSink()) return;
    samples_ = squareWave(frequency, format_.sampleRate(), duration);
    buffer_.setData(samples_);
    buffer_.open(QIODevice::ReadOnly);
    sink_->start(&buffer_);
    if (sink_->error() == QAudio::NoError) return;
    // No working device: stay silent from now on rather than retry every tone.
    stop();
    sink_.reset();
    unavailable_ = true;
}

void ToneGenerator::stop()
{
    if (sink_) sink_->stop();
    if (buffer_.isOpen()) buffer_.close();
}
