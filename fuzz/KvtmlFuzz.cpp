// libFuzzer target for the KDE vocabulary reader: any bytes as a document.

#include "WordListChecks.h"
#include "store/KvtmlReader.h"
#include "store/WordListFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkWordList(readKvtml(bytes, kFuzzLimits));
    checkWordList(readWordListBytes(bytes, "Liste.kvtml", kFuzzLimits));
    return 0;
}
