/*
 * Unpacks gzip and zstd data held in memory, piece by piece through a fixed-size buffer, and stops
 * once the output would pass the caller's limit. Both functions check the signature first, then
 * loop over the library's stream call and hand what it produced to appendWithin. A result starts
 * as Broken and turns Unpacked only after the last member or frame has ended; on failure its bytes
 * are cleared, so a caller gets no partial text.
 */
#include "store/Unpacking.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <memory>

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// The smallest window a zstd frame can ask for.
constexpr int kSmallestZstdWindowLog = 10;

// Appends a produced piece; false once the whole would pass the limit.
bool appendWithin(std::string& out, const char* data, std::size_t size, std::size_t limit)
{
    // The subtraction cannot wrap, since out never grows past the limit. With a limit of 100 and
    // 90 bytes held, 10 more pass and 11 are refused.
    if (size > limit - out.size()) return false;
    out.append(data, size);
    return true;
}

struct ZlibStream {
    z_stream stream{};
    bool ready = false;
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    ZlibStream() { ready = inflateInit2(&stream, 16 + MAX_WBITS) == Z_OK; }
    ~ZlibStream()
    {
        if (ready) inflateEnd(&stream);
    }
    ZlibStream(const ZlibStream&) = delete;
    ZlibStream& operator=(const ZlibStream&) = delete;
};

struct ZstdContext {
    ZSTD_DCtx* context = ZSTD_createDCtx();
    ~ZstdContext() { ZSTD_freeDCtx(context); }
    ZstdContext() = default;
    ZstdContext(const ZstdContext&) = delete;
    ZstdContext& operator=(const ZstdContext&) = delete;
};

}  // namespace

bool isGzip(std::string_view bytes)
{
    return bytes.size() >= 2 && bytes[0] == '\x1F' && bytes[1] == '\x8B';
}

bool isZstd(std::string_view bytes)
{
    return bytes.substr(0, 4) == std::string_view("\x28\xB5\x2F\xFD", 4);
}

Unpacked gunzip(std::string_view bytes, std::size_t limit)
{
    Unpacked result;
    ZlibStream z;
    if (!z.ready || !isGzip(bytes)) return result;
    std::array<char, kChunk> buffer;
    std::size_t consumed = 0;
    while (true) {
        if (z.stream.avail_in == 0 && consumed < bytes.size()) {
            // avail_in is only a uInt, so larger input has to be handed over in several pieces.
            const std::size_t piece = std::min<std::size_t>(bytes.size() - consumed, UINT_MAX);
            z.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
            z.stream.avail_in = static_cast<uInt>(piece);
            consumed += piece;
        }
        z.stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.stream.avail_out = static_cast<uInt>(buffer.size());
        const int code = inflate(&z.stream, Z_NO_FLUSH);
        const std::size_t produced = buffer.size() - z.stream.avail_out;
        if (!appendWithin(result.bytes, buffer.data(), produced, limit)) {
            result.status = UnpackStatus::TooLarge;
            result.bytes.clear();
            return result;
        }
        if (code == Z_STREAM_END) {
            // Another member may follow; anything else after the end is ignored, as gzip does.
            const std::size_t rest = z.stream.avail_in + (bytes.size() - consumed);
            // What is left is the unread part of the current piece plus what was not handed over
            // yet. With 100 bytes given at once and a first member of 60, avail_in is 40 and the
            // tail starts at byte 60. inflateReset keeps next_in and avail_in, so the next member
            // is read from there.
            const std::string_view tail = bytes.substr(bytes.size() - rest);
            if (!isGzip(tail) || inflateReset(&z.stream) != Z_OK) break;
            continue;
        }
        if (code == Z_OK) continue;
        // Z_BUF_ERROR means that inflate could not go on; with nothing produced, the input is used
        // up and the result stays Broken.
        if (code == Z_BUF_ERROR && produced > 0) continue;
        result.bytes.clear();
        return result;  // broken data, or the input ended inside a member
    }
    result.status = UnpackStatus::Unpacked;
    return result;
}

Unpacked unzstd(std::string_view bytes, std::size_t limit)
{
    Unpacked result;
    ZstdContext z;
    if (!z.context || !isZstd(bytes)) return result;
    // The largest power of two within the limit: 64 MiB has bit width 27, which gives 26. A limit
    // of 1000 gives 9 and is raised to 10.
    const int windowLog = std::max(kSmallestZstdWindowLog, static_cast<int>(std::bit_width(limit)) - 1);
    ZSTD_DCtx_setParameter(z.context, ZSTD_d_windowLogMax, windowLog);
    const std::size_t chunk = ZSTD_DStreamOutSize();
    const auto buffer = std::make_unique<char[]>(chunk);
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    std::size_t pending = 1;  // not at the end of a frame
    // Both conditions are needed: input left after a frame starts another one, and with all input
    // taken the decoder may still hold output that did not fit the buffer.
    while (in.pos < in.size || pending != 0) {
        ZSTD_outBuffer out{buffer.get(), chunk, 0};
        const std::size_t before = in.pos;
        pending = ZSTD_decompressStream(z.context, &out, &in);
        if (ZSTD_isError(pending)) {
            result.bytes.clear();
            const bool window = ZSTD_getErrorCode(pending) == ZSTD_error_frameParameter_windowTooLarge;
            result.status = window ? UnpackStatus::TooLarge : UnpackStatus::Broken;
            return result;
        }
        if (!appendWithin(result.bytes, buffer.get(), out.pos, limit)) {
            result.status = UnpackStatus::TooLarge;
            result.bytes.clear();
            return result;
        }
        // The input ended inside a frame: nothing more can come out.
        if (in.pos == in.size && in.pos == before && out.pos == 0 && pending != 0) {
            result.bytes.clear();
            return result;
        }
    }
    result.status = UnpackStatus::Unpacked;
    return result;
}
