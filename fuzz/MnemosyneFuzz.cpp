// libFuzzer target for the Mnemosyne reader: any bytes as a card set (a ZIP
// file) and as the cards.xml inside one.

#include "WordListChecks.h"
#include "store/MnemosyneReader.h"
#include "store/WordListFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkWordList(readMnemosyneCards(bytes, kFuzzLimits));
    checkWordList(readWordListBytes(bytes, "Karten.cards", kFuzzLimits));
    return 0;
}
