// libFuzzer target for the Anki reader: any bytes as a package (a ZIP file)
// and as the collection database inside one.

#include "WordListChecks.h"
#include "store/AnkiReader.h"
#include "store/WordListFile.h"
#include "store/ZipPackage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (isZip(bytes))
        checkWordList(readWordListBytes(bytes, "Stapel.apkg", kFuzzLimits));
    else
        checkWordList(readAnkiCollection(bytes, kFuzzLimits));
    return 0;
}
