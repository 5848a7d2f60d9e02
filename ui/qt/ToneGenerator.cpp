#include "ui/qt/ToneGenerator.h"

#include <pulse/pulseaudio.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using namespace std::chrono_literals;
using Clock = ToneGenerator::Clock;

constexpr int kMinFrequency = 20;
constexpr std::int16_t kAmplitude = 6000;  // a clear tone, well below full scale
constexpr std::uint32_t kFallbackRate = 48000;
constexpr std::uint32_t kLowestRate = 8000;
constexpr std::uint32_t kHighestRate = 384000;
// How much sound the server keeps ahead of the speaker.
constexpr auto kLatency = 10ms;
// PipeWire runs all its streams in periods of the shortest one any stream
// asks for, a quarter of that stream's buffer, rounded down to a power of
// two. Periods of 5 ms drop out on a busy machine; 512 frames (about 11 ms)
// hold, and the buffer asked for there is four of them.
constexpr std::uint32_t kPipeWirePeriodFrames = 512;
// Silence before a sound that follows silence: part of the delay from a tone
// call to its sound, and slack that lets the next tone join it even when its
// call comes late by a busy moment.
constexpr auto kLead = 8ms;
// Silence queued after every sound, longer than two periods of any server.
// A server that plays in fixed periods (PipeWire) holds back the last part
// of a period until more comes; the padding is what it holds back, never
// the sound's own end. The next sound is written over it.
constexpr auto kPadding = 50ms;
// A tone that starts this soon after the previous one ended continues it.
constexpr auto kJoinWithin = 10ms;
constexpr auto kRetryAfter = 10s;
constexpr int kBeepFrequency = 880;
constexpr auto kBeepLength = 120ms;

std::size_t samplesFor(Clock::duration length, std::uint32_t rate)
{
    if (length <= Clock::duration::zero()) return 0;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(length).count();
    return static_cast<std::size_t>((static_cast<long long>(rate) * us + 500'000) / 1'000'000);
}

template <typename Function>
bool bind(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

}  // namespace

std::vector<std::int16_t> squareWave(int frequency, int sampleRate, std::size_t sampleCount)
{
    std::vector<std::int16_t> samples(sampleCount);
    const long long rate = std::max(sampleRate, 1);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        // Two half periods per period: even halves high, odd halves low.
        const long long half = 2 * static_cast<long long>(i) * frequency / rate;
        samples[i] = half % 2 == 0 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    }
    return samples;
}

std::uint32_t toneRate(std::uint32_t sinkRate, std::uint32_t serverRate)
{
    const auto usable = [](std::uint32_t rate) { return rate >= kLowestRate && rate <= kHighestRate; };
    if (usable(sinkRate)) return sinkRate;
    if (usable(serverRate)) return serverRate;
    return kFallbackRate;
}

// The few calls of the sound server's client library, looked up when the
// first sound is asked for.
struct ToneGenerator::Library {
    decltype(&pa_threaded_mainloop_new) mainloopNew = nullptr;
    decltype(&pa_threaded_mainloop_start) mainloopStart = nullptr;
    decltype(&pa_threaded_mainloop_stop) mainloopStop = nullptr;
    decltype(&pa_threaded_mainloop_free) mainloopFree = nullptr;
    decltype(&pa_threaded_mainloop_lock) lock = nullptr;
    decltype(&pa_threaded_mainloop_unlock) unlock = nullptr;
    decltype(&pa_threaded_mainloop_get_api) mainloopApi = nullptr;
    decltype(&pa_context_new) contextNew = nullptr;
    decltype(&pa_context_set_state_callback) contextSetStateCallback = nullptr;
    decltype(&pa_context_connect) contextConnect = nullptr;
    decltype(&pa_context_get_state) contextState = nullptr;
    decltype(&pa_context_get_server_info) serverInfo = nullptr;
    decltype(&pa_context_get_sink_info_by_name) sinkInfo = nullptr;
    decltype(&pa_context_disconnect) contextDisconnect = nullptr;
    decltype(&pa_context_unref) contextUnref = nullptr;
    decltype(&pa_operation_unref) operationUnref = nullptr;
    decltype(&pa_stream_new) streamNew = nullptr;
    decltype(&pa_stream_set_state_callback) streamSetStateCallback = nullptr;
    decltype(&pa_stream_connect_playback) streamConnectPlayback = nullptr;
    decltype(&pa_stream_get_state) streamState = nullptr;
    decltype(&pa_stream_write) streamWrite = nullptr;
    decltype(&pa_stream_disconnect) streamDisconnect = nullptr;
    decltype(&pa_stream_unref) streamUnref = nullptr;

    // The library stays loaded to the end of the process: it keeps
    // thread-local data whose clean-up code must still be there then.
    bool load()
    {
        void* handle = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return false;
        return bind(handle, "pa_threaded_mainloop_new", mainloopNew) &&
               bind(handle, "pa_threaded_mainloop_start", mainloopStart) &&
               bind(handle, "pa_threaded_mainloop_stop", mainloopStop) &&
               bind(handle, "pa_threaded_mainloop_free", mainloopFree) &&
               bind(handle, "pa_threaded_mainloop_lock", lock) &&
               bind(handle, "pa_threaded_mainloop_unlock", unlock) &&
               bind(handle, "pa_threaded_mainloop_get_api", mainloopApi) &&
               bind(handle, "pa_context_new", contextNew) &&
               bind(handle, "pa_context_set_state_callback", contextSetStateCallback) &&
               bind(handle, "pa_context_connect", contextConnect) &&
               bind(handle, "pa_context_get_state", contextState) &&
               bind(handle, "pa_context_get_server_info", serverInfo) &&
               bind(handle, "pa_context_get_sink_info_by_name", sinkInfo) &&
               bind(handle, "pa_context_disconnect", contextDisconnect) &&
               bind(handle, "pa_context_unref", contextUnref) &&
               bind(handle, "pa_operation_unref", operationUnref) && bind(handle, "pa_stream_new", streamNew) &&
               bind(handle, "pa_stream_set_state_callback", streamSetStateCallback) &&
               bind(handle, "pa_stream_connect_playback", streamConnectPlayback) &&
               bind(handle, "pa_stream_get_state", streamState) && bind(handle, "pa_stream_write", streamWrite) &&
               bind(handle, "pa_stream_disconnect", streamDisconnect) &&
               bind(handle, "pa_stream_unref", streamUnref);
    }
};

// One connection to the sound server with one playback stream, both run by
// the client library's own thread. The connection is made without holding the
// caller: a sound asked for meanwhile is played, for what is left of it, as
// soon as the stream is ready.
struct ToneGenerator::Server {
    struct Sound {
        int frequency = 0;
        Clock::time_point from;
        Clock::time_point end;
    };

    explicit Server(const Library& library) : pa(library)
    {
        loop = pa.mainloopNew();
        if (!loop) {
            failed = true;
            return;
        }
        context = pa.contextNew(pa.mainloopApi(loop), "Lernquirl");
        if (!context) {
            failed = true;
            return;
        }
        pa.contextSetStateCallback(context, &Server::contextChanged, this);
        // Never start a server of our own: the desktop has one, or there is none.
        if (pa.contextConnect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 || pa.mainloopStart(loop) < 0)
            failed = true;
    }

    ~Server()
    {
        if (!loop) return;
        pa.mainloopStop(loop);
        if (stream) {
            pa.streamDisconnect(stream);
            pa.streamUnref(stream);
        }
        if (context) {
            pa.contextDisconnect(context);
            pa.contextUnref(context);
        }
        pa.mainloopFree(loop);
    }

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Caller's thread.
    void play(const Sound& sound)
    {
        pa.lock(loop);
        if (ready)
            write(sound);
        else
            pending = sound;
        pa.unlock(loop);
    }

    bool hasFailed()
    {
        if (!loop) return true;
        pa.lock(loop);
        const bool result = failed;
        pa.unlock(loop);
        return result;
    }

    // Writes the sound whole: the server queues it and sounds it out even
    // after the caller's wait has ended. Each sound is followed by padding
    // silence. While the server still plays, the next sound goes to its own
    // time on that stream: over the padding, or after as much silence as the
    // pause was long, so the sounds keep the callers' rhythm. After silence a
    // sound starts with a short lead: with the moment by which the caller asks
    // for the next tone before this one's end, that is the time the next
    // tone's sound has to reach the server before the server needs it.
    void write(const Sound& sound)
    {
        const std::size_t count = samplesFor(sound.end - sound.from, rate);
        if (count == 0) return;
        const std::size_t padding = samplesFor(kPadding, rate);
        std::size_t silenceBefore = samplesFor(kLead, rate);
        std::int64_t seek = 0;
        pa_seek_mode_t mode = PA_SEEK_RELATIVE_ON_READ;  // a fresh start drops what a server held back
        if (written && sound.from < soundEnd + kPadding + kLead) {
            const std::size_t pause = samplesFor(sound.from - soundEnd, rate);
            mode = PA_SEEK_RELATIVE;
            if (pause <= padding) {
                silenceBefore = 0;
                seek = -static_cast<std::int64_t>((padding - pause) * sizeof(std::int16_t));
            } else {
                silenceBefore = pause - padding;
            }
        }
        std::vector<std::int16_t> samples(silenceBefore);
        if (sound.frequency < kMinFrequency) {
            samples.resize(silenceBefore + count);
        } else {
            const std::vector<std::int16_t> wave = squareWave(sound.frequency, static_cast<int>(rate), count);
            samples.insert(samples.end(), wave.begin(), wave.end());
        }
        samples.resize(samples.size() + padding);
        if (pa.streamWrite(stream, samples.data(), samples.size() * sizeof(std::int16_t), nullptr, seek, mode) < 0)
            failed = true;
        written = true;
        soundEnd = sound.end;
    }

    // The client library's thread, with its lock held.
    static void contextChanged(pa_context* c, void* data)
    {
        auto* self = static_cast<Server*>(data);
        const pa_context_state_t state = self->pa.contextState(c);
        if (state == PA_CONTEXT_READY) {
            pa_operation* op = self->pa.serverInfo(c, &Server::serverKnown, self);
            if (op)
                self->pa.operationUnref(op);
            else
                self->failed = true;
        }
        if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) self->failed = true;
    }

    // The server mixes every stream into its sink at the sink's rate: a
    // stream at another rate is resampled, which rounds the square wave's
    // edges and rings around them. So the sink's rate is asked for first.
    static void serverKnown(pa_context* c, const pa_server_info* info, void* data)
    {
        auto* self = static_cast<Server*>(data);
        if (info) {
            self->serverRate = info->sample_spec.rate;
            self->pipeWire = info->server_name && std::strstr(info->server_name, "PipeWire");
        }
        pa_operation* op = nullptr;
        if (info && info->default_sink_name && *info->default_sink_name)
            op = self->pa.sinkInfo(c, info->default_sink_name, &Server::sinkKnown, self);
        if (op)
            self->pa.operationUnref(op);
        else
            self->openStream(c);
    }

    // Called once per sink found and once more at the end of the list.
    static void sinkKnown(pa_context* c, const pa_sink_info* info, int last, void* data)
    {
        auto* self = static_cast<Server*>(data);
        if (info) self->sinkRate = info->sample_spec.rate;
        if (last != 0) self->openStream(c);
    }

    void openStream(pa_context* c)
    {
        if (stream || failed) return;
        rate = toneRate(sinkRate, serverRate);
        const pa_sample_spec spec{PA_SAMPLE_S16LE, rate, 1};
        stream = pa.streamNew(c, "Lernquirl", &spec, nullptr);
        if (!stream) {
            failed = true;
            return;
        }
        pa.streamSetStateCallback(stream, &Server::streamChanged, this);
        const std::size_t bufferFrames = pipeWire ? 4 * kPipeWirePeriodFrames + 8 : samplesFor(kLatency, rate);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(bufferFrames * sizeof(std::int16_t));
        // Play as soon as anything is queued: even the shortest tone starts at once.
        attr.prebuf = sizeof(std::int16_t);
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        if (pa.streamConnectPlayback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
            failed = true;
    }

    static void streamChanged(pa_stream* s, void* data)
    {
        auto* self = static_cast<Server*>(data);
        const pa_stream_state_t state = self->pa.streamState(s);
        if (state == PA_STREAM_READY) {
            self->ready = true;
            // The first sound is played whole, a little later than asked for.
            if (self->pending) self->write(*self->pending);
            self->pending.reset();
        }
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) self->failed = true;
    }

    const Library& pa;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::uint32_t rate = kFallbackRate;
    // What the server told of itself and of its default sink; 0 while unknown.
    std::uint32_t serverRate = 0;
    std::uint32_t sinkRate = 0;
    bool pipeWire = false;
    // Where the last sound written ends, in the caller's time; the stream
    // holds the padding after it.
    bool written = false;
    Clock::time_point soundEnd{};
    // Shared with the library's thread, under its lock.
    bool ready = false;
    bool failed = false;
    std::optional<Sound> pending;
};

ToneGenerator::ToneGenerator() = default;
ToneGenerator::~ToneGenerator() = default;

bool ToneGenerator::ensureServer(Clock::time_point now)
{
    if (libraryMissing_) return false;
    if (!library_) {
        library_ = std::make_unique<Library>();
        if (!library_->load()) {
            libraryMissing_ = true;
            return false;
        }
    }
    if (server_ && server_->hasFailed()) {
        if (now < retryAt_) return false;
        server_.reset();
    }
    if (!server_) {
        server_ = std::make_unique<Server>(*library_);
        retryAt_ = now + kRetryAfter;
    }
    return !server_->hasFailed();
}

void ToneGenerator::play(int frequency, Clock::time_point end)
{
    const Clock::time_point now = Clock::now();
    // Back to back with the previous sound (or while it still plays): this
    // one starts where that one ends, so the sound keeps exactly the callers'
    // rhythm and never drifts into a gap however many tones follow.
    const Clock::time_point from = now <= queuedEnd_ + kJoinWithin ? queuedEnd_ : now;
    queuedEnd_ = std::max(queuedEnd_, end);
    // Silence needs no server, but keeps the rhythm of one that is running.
    if (frequency < kMinFrequency && !server_) return;
    if (!ensureServer(now)) return;
    server_->play({frequency, from, end});
}

void ToneGenerator::prepare()
{
    ensureServer(Clock::now());
}

bool ToneGenerator::beep()
{
    const Clock::time_point now = Clock::now();
    if (now < queuedEnd_) return server_ && !server_->hasFailed();
    queuedEnd_ = now + kBeepLength;
    if (!ensureServer(now)) return false;
    server_->play({kBeepFrequency, now, queuedEnd_});
    return true;
}
