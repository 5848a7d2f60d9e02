// libFuzzer target for the Pauker reader: any bytes as a lesson, packed with
// gzip or not.

#include "WordListChecks.h"
#include "store/PaukerReader.h"
#include "store/WordListFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkWordList(readPaukerLesson(bytes, kFuzzLimits));
    checkWordList(readWordListBytes(bytes, "Lektion.pau.gz", kFuzzLimits));
    return 0;
}
