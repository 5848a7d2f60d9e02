#pragma once
// Compressed streams of other programs' files (gzip, zstd), unpacked with
// their libraries under a limit on what is actually produced: a header may
// claim anything, so only the bytes that come out are counted.

#include <cstddef>
#include <string>
#include <string_view>

enum class UnpackStatus { Unpacked, Broken, TooLarge };

struct Unpacked {
    UnpackStatus status = UnpackStatus::Broken;
    std::string bytes;
};

bool isGzip(std::string_view bytes);
bool isZstd(std::string_view bytes);

// Every member of a gzip file, one after the other.
Unpacked gunzip(std::string_view bytes, std::size_t limit);
// Every frame of a zstd stream; windows larger than the limit are refused
// before their memory is taken.
Unpacked unzstd(std::string_view bytes, std::size_t limit);
