// libFuzzer target for the learning-file and table readers. Any bytes are read
// as a main file (from memory, and from a file in small pieces, which must give
// the same), as a second file and as a table; what is taken over must
// leave the store sound, and what the writers make of it must read back to
// the same records.
// A broken invariant aborts, which libFuzzer reports as a crash.

#include "base/FileStamp.h"
#include "base/TextFile.h"
#include "base/Utf8.h"
#include "store/LearnFileFormat.h"
#include "store/LearnFileState.h"
#include "store/RecordStore.h"
#include "store/TableFormat.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

void require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// A small number from the input, so that the choices of the writer vary with
// it while each input stays repeatable.
std::uint32_t inputHash(const std::string& bytes)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

void checkContents(const LearnFileContents& contents)
{
    require(!contents.countAccepted || (contents.announcedCount >= 0 && contents.announcedCount <= kMaxRecords),
            "an accepted count lies in 0..500");
    require(contents.countAccepted || contents.records.empty(), "no records before the count was accepted");
    require(
        contents.records.size() <= static_cast<std::size_t>(std::max<std::int64_t>(contents.announcedCount, 0)),
        "no more records than announced");
    require(contents.status != ReadStatus::Complete ||
                static_cast<std::int64_t>(contents.records.size()) == contents.announcedCount,
            "a complete read has every announced record");
    require(contents.status != ReadStatus::BadCount || !contents.countAccepted, "a bad count is not accepted");
    for (const RecordTexts& texts : contents.records) {
        // A code page 1252 byte takes at most three bytes in UTF-8.
        require(texts.text1.size() <= 3 * kMaxLineBytes && texts.text2.size() <= 3 * kMaxLineBytes,
                "lines are bounded");
        require(isValidUtf8(texts.text1) && isValidUtf8(texts.text2), "texts are UTF-8 inside");
        require(texts.text1.find('\n') == std::string::npos && texts.text2.find('\n') == std::string::npos,
                "a text holds no line feed");
    }
}

void checkView(const RecordStore& store, int number)
{
    const int count = store.recordCount;
    const SortedView& view = store.view(number);
    const SortedView& other = store.view(number == 1 ? 2 : 1);
    std::array<bool, kSlots> seen{};
    for (int p = 1; p <= count; ++p) {
        const ViewEntry& entry = view[p];
        require(entry.record >= 1 && entry.record <= count, "a view entry names a loaded record");
        require(!seen[static_cast<std::size_t>(entry.record)], "each record stands once in a view");
        seen[static_cast<std::size_t>(entry.record)] = true;
        const LearnRecord& rec = store.record(entry.record);
        require(entry.text == (number == 1 ? rec.text1 : rec.text2), "a view entry shows its record's text");
        require(p == 1 || !textBefore(entry.text, view[p - 1].text), "a view is sorted");
        require(entry.otherPos >= 1 && entry.otherPos <= count, "the link lies in the other view");
        require(other[entry.otherPos].record == entry.record, "the link finds the same record");
        require(other[entry.otherPos].otherPos == p, "the links go both ways");
    }
    for (int p = count + 1; p < kSlots; ++p) {
        require(view[p].text.empty() && view[p].otherPos == 0, "slots above the count are blank");
    }
}

void checkStore(const RecordStore& store)
{
    require(store.recordCount >= 0 && store.recordCount <= kMaxRecords, "recordCount lies in 0..500");
    checkView(store, 1);
    checkView(store, 2);
    for (int n = store.recordCount + 1; n < kSlots; ++n) {
        require(store.record(n).text1.empty() && store.record(n).text2.empty(),
                "records above the count are empty");
    }
}

// Writes records first..last and reads them back as a main file.
void checkRoundTrip(const RecordStore& store, const LearnFileState& file, std::uint32_t hash)
{
    const int count = store.recordCount;
    int first = 1;
    int last = count;
    if (count > 0 && (hash & 1u) != 0) {
        first = 1 + static_cast<int>((hash >> 1) % static_cast<std::uint32_t>(count));
        last = first + static_cast<int>((hash >> 10) % static_cast<std::uint32_t>(count - first + 1));
    }
    CountMasks masks;
    masks.k1 = static_cast<int>((hash >> 3) % 100);
    masks.k2 = static_cast<int>((hash >> 11) % 100);
    masks.k3 = static_cast<int>((hash >> 19) % 100);
    const std::size_t nameLength = (hash >> 24) % 64;

    const std::string written = writeLearnFileBytes(store, first, last, masks, nameLength, file.reservedText);
    const LearnFileContents again = readLearnFileBytes(written, FileRole::Main);
    checkContents(again);
    require(again.status == ReadStatus::Complete, "a written file reads back complete");
    require(again.announcedCount == last - first + 1, "the written count is the range");
    require(again.definition1 == store.definition1 && again.definition2 == store.definition2,
            "the definitions read back");
    require(again.reservedText == file.reservedText, "the reserved text reads back");
    for (int n = first; n <= last; ++n) {
        const RecordTexts& texts = again.records[static_cast<std::size_t>(n - first)];
        require(texts.text1 == store.record(n).text1 && texts.text2 == store.record(n).text2, "records read back");
    }
}

// A file loaded before, so that what a read takes over replaces it: records
// of two files must never mix.
void loadPreviousFile(RecordStore& store, int count)
{
    for (int n = 1; n <= count; ++n) {
        store.record(n).text1 = "alt" + std::to_string(n);
        store.record(n).text2 = "old" + std::to_string(n);
    }
    store.recordCount = static_cast<std::int16_t>(count);
    store.definition1 = "Vorher1";
    store.definition2 = "Vorher2";
    store.rebuildIndex();
}

// Written as a tab table or a CSV table and read back: the same definitions
// and records, tabs and separators inside texts included.
void checkTableRoundTrip(const TableContents& table, FileFormat format)
{
    auto store = std::make_unique<RecordStore>();
    LearnFileState file;
    takeOverLearnFile(learnFileContentsOf(TableContents(table)), *store, file);
    const int count = store->recordCount;
    const bool csv = format == FileFormat::Csv;
    const std::string written = csv ? writeCsvBytes(*store, 1, count) : writeTsvBytes(*store, 1, count);
    const TableContents again = readTableBytes(written, csv);
    // The reader takes a file made mostly of control characters for no text
    // at all, even one the program wrote: records whose texts are little else
    // than such characters can be saved as a table but not read back from it.
    if (again.status == TableStatus::NotText) {
        require(written.find('\0') == std::string::npos, "a written table holds no zero byte");
        return;
    }
    require(again.status == TableStatus::Read, "a written table reads back");
    require(again.records.size() == table.records.size(), "a written table keeps its records");
    require(again.oneFieldRows == 0 && again.rowsOverLimit == 0, "a written table leaves nothing out");
    require(again.definition1 == table.definition1 && again.definition2 == table.definition2,
            "the definitions read back");
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        require(again.records[i].text1 == table.records[i].text1 && again.records[i].text2 == table.records[i].text2,
                "records read back");
    }
}

void checkTable(const std::string& bytes, bool firstRowIsHeader)
{
    const TableContents table = readTableBytes(bytes, firstRowIsHeader);
    require(table.records.size() <= static_cast<std::size_t>(kMaxRecords), "at most 500 records");
    require(table.rowsOverLimit == 0 || table.records.size() == static_cast<std::size_t>(kMaxRecords),
            "rows are left out only beyond 500");
    require((table.status == TableStatus::Read) == !table.records.empty(), "a table is read when it has records");
    // A field the table names no name for stays "": the loader names it.
    require(table.definition1.size() <= kMaxLineBytes && table.definition2.size() <= kMaxLineBytes,
            "a table's field names fit a learning file's line");
    for (const RecordTexts& texts : table.records) {
        for (const std::string* text : {&texts.text1, &texts.text2}) {
            require(text->size() <= kMaxLineBytes, "table texts are bounded");
            require(text->find_first_of("\r\n") == std::string::npos, "a table text holds no line break");
            const auto decoded = decodeTableText(*text);
            require(!decoded || decoded->encoding != TextEncoding::Cp1252, "a table text is UTF-8");
        }
    }
    if (table.status != TableStatus::Read) return;
    checkTableRoundTrip(table, FileFormat::Tsv);
    checkTableRoundTrip(table, FileFormat::Csv);
}

// The bytes read from a file as they go, in pieces of a few bytes, so that
// lines fall across pieces: they must give what they give from memory, and
// the stamp of the whole file.
void checkReadAsItGoes(const std::string& bytes, const LearnFileContents& expected, std::uint32_t hash)
{
    // One file for the whole run, removed when the fuzzer ends.
    struct ScratchFile {
        std::string path = (std::filesystem::temp_directory_path() /
                            ("lernquirl-fuzz-" + std::to_string(::getpid()) + ".LQO"))
                               .string();
        ~ScratchFile() { std::remove(path.c_str()); }
    };
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FileReading file(path, kMaxFileBytes);
    // Few enough pieces that a long input does not take a read of the system for each byte.
    LineReader reader(file, kMaxLineBytes, std::max<std::size_t>(1 + hash % 97, bytes.size() / 64));
    const LearnFileContents read = readLearnFile(reader, FileRole::Main);
    file.skipRest();
    require(read.status == expected.status && read.countAccepted == expected.countAccepted &&
                read.announcedCount == expected.announcedCount && read.encoding == expected.encoding,
            "read as it goes, a file tells what its bytes tell");
    require(read.definition1 == expected.definition1 && read.definition2 == expected.definition2 &&
                read.reservedText == expected.reservedText,
            "read as it goes, a file has the header texts of its bytes");
    require(read.records.size() == expected.records.size(), "read as it goes, a file has the records of its bytes");
    for (std::size_t i = 0; i < read.records.size(); ++i)
        require(read.records[i].text1 == expected.records[i].text1 && read.records[i].text2 == expected.records[i].text2,
                "read as it goes, a file has the texts of its bytes");
    require(stampOfReading(file, 0) == stampOfBytes(bytes, 0), "a file read in pieces has the stamp of its bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::uint32_t hash = inputHash(bytes);

    auto store = std::make_unique<RecordStore>();
    LearnFileState file;
    const int previousCount = static_cast<int>(hash % 8);
    loadPreviousFile(*store, previousCount);

    LearnFileContents contents = readLearnFileBytes(bytes, FileRole::Main);
    checkContents(contents);
    checkReadAsItGoes(bytes, contents, hash);
    const bool accepted = contents.countAccepted;
    const std::size_t recordsRead = contents.records.size();
    takeOverLearnFile(std::move(contents), *store, file);
    if (accepted) {
        require(store->recordCount == static_cast<std::int64_t>(recordsRead),
                "the store holds the records read in full");
    } else {
        require(store->recordCount == previousCount && store->definition1 == "Vorher1",
                "a file whose count was not accepted leaves the loaded one alone");
    }
    store->rebuildIndex();
    checkStore(*store);
    checkRoundTrip(*store, file, hash);

    // The same bytes as a second file, into the merge buffer of the loaded store.
    LearnFileContents second = readLearnFileBytes(bytes, FileRole::Second);
    checkContents(second);
    const bool secondAccepted = second.countAccepted;
    const std::size_t secondRead = second.records.size();
    const int countBefore = store->recordCount;
    takeOverSecondFile(std::move(second), *store, file);
    require(file.secondFileCount >= 0 && file.secondFileCount <= kMaxRecords, "secondFileCount lies in 0..500");
    require(!secondAccepted || file.secondFileCount == static_cast<int>(secondRead),
            "secondFileCount is the number of records read");
    require(store->recordCount == countBefore, "a second file leaves the count alone");
    store->rebuildIndex();
    checkStore(*store);

    checkTable(bytes, (hash & 2u) != 0);
    return 0;
}
