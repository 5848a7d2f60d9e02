/*
 * Fills a RecordStore with generated or fixed texts and has writeLearnFileBytes turn it into the
 * bytes of a learning file, without touching the disk. Both builders pass the same masks and
 * settings, so their results differ in the records alone.
 */
#include "HeavyFile.h"

#include "store/LearnFileFormat.h"
#include "store/RecordStore.h"

#include <iterator>
#include <memory>
#include <random>

namespace {

constexpr std::size_t kTextBytes = 65000;
constexpr std::size_t kSharedBytes = 64990;

// German-looking text in UTF-8 whose every character code page 1252 holds:
// mostly ASCII with an umlaut or a sign every few letters, so that the file
// is written in the code page and its reading converts in earnest.
std::string cp1252Text(std::mt19937& random, std::size_t bytes)
{
    static const char* const kSpecial[] = {"ä", "ö", "ü", "ß", "Ä", "€", "é", "–"};
    std::string text;
    std::size_t fileBytes = 0;
    while (fileBytes < bytes) {
        if (random() % 8 == 0) {
            text += kSpecial[random() % std::size(kSpecial)];
        } else {
            text += static_cast<char>(random() % 6 == 0 ? ' ' : 'a' + random() % 26);
        }
        // Each pass adds one character, which is one byte in the code page. The size of text would
        // not do as the count, since € takes three bytes in UTF-8.
        ++fileBytes;
    }
    return text;
}

}  // namespace

std::string heaviestFileBytes(bool sharedPrefix)
{
    // The fixed seed gives the same file on every run.
    std::mt19937 random(29);
    auto store = std::make_unique<RecordStore>();
    const std::string prefix = sharedPrefix ? cp1252Text(random, kSharedBytes) : std::string();
    // With a shared prefix 65,000 - 64,990 = 10 bytes remain to tell the texts apart.
    const std::size_t ownBytes = kTextBytes - (sharedPrefix ? kSharedBytes : 0);
    for (int i = 1; i <= kMaxRecords; ++i) {
        store->record(i).text1 = prefix + cp1252Text(random, ownBytes);
        store->record(i).text2 = prefix + cp1252Text(random, ownBytes);
    }
    store->recordCount = kMaxRecords;
    store->definition1 = "Deutsch";
    store->definition2 = "Englisch";
    return writeLearnFileBytes(*store, 1, kMaxRecords, CountMasks{12, 34, 56}, 9, "");
}

std::string smallFileBytes()
{
    auto store = std::make_unique<RecordStore>();
    const char* const texts[][2] = {
        {"Haus", "house"}, {"Baum", "tree"}, {"Straße", "street"}, {"Äpfel", "apples"}};
    for (int i = 1; i <= 4; ++i) {
        store->record(i).text1 = texts[i - 1][0];
        store->record(i).text2 = texts[i - 1][1];
    }
    store->recordCount = 4;
    store->definition1 = "Deutsch";
    store->definition2 = "Englisch";
    return writeLearnFileBytes(*store, 1, 4, CountMasks{12, 34, 56}, 9, "");
}
