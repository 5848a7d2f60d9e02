/*
 * Finds out which kind of word list a file holds and passes it to the matching reader. ZIP data
 * goes to readPackage, which looks for known entry names; gzip data is unpacked first and then,
 * like plain bytes, goes to readXml, which looks at the root element. The kind from the file name
 * serves as a fallback and decides between the two ways to fail: a named file gets a refused list
 * with a reason, while an unnamed one mostly gets nullopt, so that the caller can try other
 * formats.
 */
#include "store/WordListFile.h"

#include "store/AnkiReader.h"
#include "store/GuardedXml.h"
#include "store/KvtmlReader.h"
#include "store/MnemosyneReader.h"
#include "store/PaukerReader.h"
#include "store/Unpacking.h"
#include "store/ZipPackage.h"

#include <utility>

namespace {

constexpr std::string_view kMnemosyneCards = "cards.xml";

bool holdsAnkiCollection(const ZipPackage& package)
{
    return package.contains("collection.anki21b") || package.contains("collection.anki21") ||
           package.contains("collection.anki2");
}

std::optional<WordList> readPackage(const ZipPackage& package, std::string_view path, const WordListLimits& limits)
{
    const std::optional<WordListKind> named = wordListKindOfName(path);
    // A package over the limits is refused even when its name announces nothing; the refusal needs
    // a kind, and Anki fills in.
    if (package.status() == ZipOpenStatus::TooLarge)
        return refusedWordList(named.value_or(WordListKind::Anki), WordListStatus::TooLarge);
    if (package.status() != ZipOpenStatus::Opened) {
        if (!named) return std::nullopt;
        return refusedWordList(*named, WordListStatus::Broken);
    }
    const bool anki = holdsAnkiCollection(package);
    const bool mnemosyne = package.contains(kMnemosyneCards);
    if (!anki && !mnemosyne) {
        if (!named) return std::nullopt;  // another program's ZIP file
        return refusedWordList(*named, WordListStatus::Broken);
    }
    const WordListKind kind = anki ? WordListKind::Anki : WordListKind::Mnemosyne;
    // Checked only once the content shows a known kind, so another program's ZIP file still gives
    // nullopt above, whatever its entries are called.
    if (package.namesPlacesOutside()) return refusedWordList(kind, WordListStatus::UnsafePaths);
    if (anki) return readAnkiPackage(package, limits);
    Unpacked cards = package.read(kMnemosyneCards, limits.unpackedBytes);
    if (cards.status != UnpackStatus::Unpacked)
        return refusedWordList(
            kind, cards.status == UnpackStatus::TooLarge ? WordListStatus::TooLarge : WordListStatus::Broken);
    return readMnemosyneCards(cards.bytes, limits);
}

// A document whose root does not tell its kind is read by the reader its
// name announces: that reader tells best what is wrong with it (bytes that
// are not in the declared encoding stop the XML reader before the root).
WordList readAsNamed(std::string_view bytes, WordListKind named, const WordListLimits& limits)
{
    switch (named) {
        case WordListKind::Kvtml:
            return readKvtml(bytes, limits);
        case WordListKind::Pauker:
            return readPaukerLesson(bytes, limits);
        case WordListKind::Mnemosyne:
            return readMnemosyneCards(bytes, limits);
        // An Anki list is read only as a package, so bytes that reach this point under such a name
        // count as Broken.
        case WordListKind::Anki:
            break;
    }
    return refusedWordList(named, WordListStatus::Broken);
}

std::optional<WordList> readXml(std::string_view bytes, std::optional<WordListKind> named,
                                const WordListLimits& limits)
{
    const std::optional<std::string> root = xmlRootName(bytes);
    // The root wins over the name: a file called "words.pau" with the root "kvtml" is read as
    // Kvtml. When no root was found, the empty optional equals none of these names and the
    // fallbacks below decide.
    if (root == "kvtml") return readKvtml(bytes, limits);
    if (root == "Lesson") return readPaukerLesson(bytes, limits);
    if (root == "openSM2sync") return readMnemosyneCards(bytes, limits);
    if (named) return readAsNamed(bytes, *named, limits);
    // Neither root nor name tells the kind, so Kvtml only fills the field here; the status carries
    // the message.
    if (startsAsXmlDeclaration(bytes)) return refusedWordList(WordListKind::Kvtml, WordListStatus::UnknownXml);
    return std::nullopt;
}

}  // namespace

std::optional<WordList> readWordListPackageFile(const std::string& path, const WordListLimits& limits)
{
    return readPackage(ZipPackage::openFile(path), path, limits);
}

std::optional<WordList> readWordListBytes(std::string bytes, std::string_view path, const WordListLimits& limits)
{
    const std::optional<WordListKind> named = wordListKindOfName(path);
    // The bytes are moved into the package, which is possible because this branch returns at once
    // and nothing below sees them again.
    if (isZip(bytes)) return readPackage(ZipPackage::openBytes(std::move(bytes)), path, limits);
    if (isGzip(bytes)) {
        const Unpacked unpacked = gunzip(bytes, limits.unpackedBytes);
        if (unpacked.status == UnpackStatus::TooLarge)
            return refusedWordList(named.value_or(WordListKind::Pauker), WordListStatus::TooLarge);
        if (unpacked.status == UnpackStatus::Broken) {
            if (!named) return std::nullopt;
            return refusedWordList(*named, WordListStatus::Broken);
        }
        return readXml(unpacked.bytes, named, limits);
    }
    return readXml(bytes, named, limits);
}
