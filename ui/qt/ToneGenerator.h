#pragma once
// Square-wave tones through the default audio output. Without an audio device
// the tone stays silent; the caller's wait takes the same time either way.

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>

#include <chrono>
#include <memory>

class QAudioSink;

class ToneGenerator {
public:
    ToneGenerator();
    ~ToneGenerator();
    ToneGenerator(const ToneGenerator&) = delete;
    ToneGenerator& operator=(const ToneGenerator&) = delete;

    // Starts playing; returns at once. Frequencies below 20 Hz are silence.
    void start(int frequency, std::chrono::milliseconds duration);
    void stop();

private:
    bool ensureSink();

    std::unique_ptr<QAudioSink> sink_;
    QAudioFormat format_;
    QByteArray samples_;
    QBuffer buffer_;
    bool unavailable_ = false;
};

// One 16-bit mono square wave of that frequency and length.
QByteArray squareWave(int frequency, int sampleRate, std::chrono::milliseconds duration);
