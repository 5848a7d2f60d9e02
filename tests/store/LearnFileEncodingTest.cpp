// Learning files in code page 1252 and in UTF-8: what is read becomes UTF-8
// inside, and what is written comes back byte for byte.

#include "TestApp.h"
#include "base/TextFile.h"
#include "base/Utf8.h"
#include "store/LearnFileFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Splits with the LineReader from base, so line ends are taken as that class takes them, not by a
// rule of this test.
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    LineReader reader(bytes);
    while (!reader.atEnd()) lines.push_back(reader.readLine());
    return lines;
}

// What a read reported together with the store and file state it was taken over into. The
// unique_ptr makes the struct movable but not copyable.
struct Loaded {
    // Starts as a failure, so a status that was never set cannot pass for a complete read.
    ReadStatus status = ReadStatus::Broken;
    FileEncoding encoding = FileEncoding::Cp1252;
    std::unique_ptr<RecordStore> store = std::make_unique<RecordStore>();
    LearnFileState file;
};

Loaded load(const std::string& bytes)
{
    Loaded loaded;
    LearnFileContents contents = readLearnFileBytes(bytes, FileRole::Main);
    // Status and encoding are copied out first, because contents is moved from in the take-over
    // below. The take-over also runs after a failed read, which lets the tests see what is kept
    // then.
    loaded.status = contents.status;
    loaded.encoding = contents.encoding;
    takeOverLearnFile(std::move(contents), *loaded.store, loaded.file);
    return loaded;
}

// Reads a file and writes it again with the random numbers and name length
// it was written with, as a save under the same name would.
std::string rewrite(const std::string& bytes)
{
    const Loaded loaded = load(bytes);
    // EXPECT, not ASSERT: the fatal form needs a function returning void.
    EXPECT_EQ(loaded.status, ReadStatus::Complete);
    // The mark is three bytes long and belongs to no line of the file.
    std::vector<std::string> lines = linesOf(bytes.starts_with(kUtf8ByteOrderMark) ? bytes.substr(3) : bytes);
    const CountMasks masks{*parseNumberItem(lines.at(3)), *parseNumberItem(lines.at(4)),
                           *parseNumberItem(lines.at(5))};
    // The first of the five number lines stands for all of them, since the writer repeats one
    // value. A file with differing numbers there would not come back byte for byte.
    const auto nameLength = static_cast<std::size_t>(*parseNumberItem(lines.at(6)));
    return writeLearnFileBytes(*loaded.store, 1, loaded.store->recordCount, masks, nameLength,
                               loaded.file.reservedText);
}

// Builds a file from two definitions followed by two texts per record, so texts needs at least two
// entries. The texts go in as raw bytes, which lets a test place invalid UTF-8 in them.
std::string learnFile(const std::vector<std::string>& texts, std::string_view bom = "")
{
    // Six texts make (6 - 2) / 2 = 2 records.
    const int count = static_cast<int>(texts.size() - 2) / 2;
    std::string out(bom);
    const std::vector<std::string> head = {std::string(kFileHeader),
                                           std::to_string(count),
                                           std::to_string(count + kCountMultiplier1 * 7 - kCountMultiplier2 * 9),
                                           "7",
                                           "8",
                                           "9"};
    for (const std::string& line : head) out += line + "\r\n";
    for (int i = 0; i < 5; ++i) out += "6\r\n";
    for (int i = 0; i < 5; ++i) out += "frei\r\n";
    for (const std::string& text : texts) out += text + "\r\n";
    return out;
}

}  // namespace

TEST(LearnFileEncoding, EveryByteOfCodePage1252ComesBackUnchanged)
{
    // Every byte value in a text, LF aside, which ends the line; CR only
    // inside the text, where it is no line end.
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\n' && b != '\r') allBytes += static_cast<char>(b);
    // The loop left 254 bytes, and the CR makes 255. At offset 100 another ordinary byte follows
    // it, so it is not half of a CR LF.
    allBytes.insert(100, 1, '\r');
    // The full byte set is both the first text of record 1 and the last text of the file. The
    // other texts hold the five bytes that code page 1252 leaves undefined: 81, 8D, 8F, 90 and 9D.
    const std::string bytes = learnFile({"Def\x81", "Def\x9D", allBytes, "\x8D\x8F\x90", "x", allBytes});

    const Loaded loaded = load(bytes);
    ASSERT_EQ(loaded.status, ReadStatus::Complete);
    EXPECT_EQ(loaded.encoding, FileEncoding::Cp1252);
    const std::string& text = loaded.store->record(1).text1;
    EXPECT_TRUE(isValidUtf8(text));
    // One character per byte: nothing was dropped or merged on the way to UTF-8.
    EXPECT_EQ(utf8Length(text), allBytes.size());
    // An undefined byte becomes the control character of the same number, which is what lets it be
    // written back.
    EXPECT_EQ(loaded.store->record(1).text2, "\u008D\u008F\u0090");
    EXPECT_EQ(loaded.store->definition1, "Def\u0081");
    EXPECT_EQ(rewrite(bytes), bytes);
}

TEST(LearnFileEncoding, ShippedAndFixtureFilesSaveByteIdentical)
{
    struct Row {
        const char* name;
        std::string path;
    };
    const Row rows[] = {
        {"fixture Haushalt", testDataPath("Haushalt.LQO")},
        {"fixture of mixed scripts", testDataPath("Schriften.LQO")},
        {"example GRUNDWORTSCHATZ", testDataPath("../../examples/GRUNDWORTSCHATZ.LQO")},
        {"example EUROPA", testDataPath("../../examples/EUROPA.LQO")},
        {"example RUSSISCH", testDataPath("../../examples/RUSSISCH.LQO")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string bytes = readFileBytes(row.path, kMaxFileBytes);
        EXPECT_EQ(rewrite(bytes), bytes);
    }
}

TEST(LearnFileEncoding, Utf8FileWithByteOrderMark)
{
    const std::vector<std::string> texts = {"Русский", "Deutsch", "дом", "Haus", "Łódź", "Lodz (Stadt)"};
    const std::string bytes = learnFile(texts, kUtf8ByteOrderMark);
    const Loaded loaded = load(bytes);
    ASSERT_EQ(loaded.status, ReadStatus::Complete);
    EXPECT_EQ(loaded.encoding, FileEncoding::Utf8);
    EXPECT_EQ(loaded.store->definition1, "Русский");
    EXPECT_EQ(loaded.store->record(1).text1, "дом");
    EXPECT_EQ(loaded.store->record(2).text1, "Łódź");
    // The writer is not told the encoding that was read. The mark comes back because the Cyrillic
    // texts do not fit code page 1252.
    EXPECT_EQ(rewrite(bytes), bytes);
}

TEST(LearnFileEncoding, ReadingProblems)
{
    struct Row {
        const char* name;
        std::string bytes;
        ReadStatus status;
        int recordsKept;
    };
    // A bad character breaks the file at its line, and the records completed before it stay:
    // "\xC4pfel" is in the second record, so one is kept. A second mark counts as part of the
    // header line and spoils it. The bytes C0 AF are an overlong form in UTF-8 but two ordinary
    // characters in code page 1252, so without the mark they are accepted.
    const Row rows[] = {
        {"code page 1252 umlaut in a UTF-8 file",
         learnFile({"a", "b", "дом", "Haus", "\xC4pfel", "apple"}, kUtf8ByteOrderMark), ReadStatus::Broken, 1},
        {"character cut at the line end", learnFile({"a", "b", "д\xD0", "Haus"}, kUtf8ByteOrderMark),
         ReadStatus::Broken, 0},
        {"overlong slash", learnFile({"\xC0\xAF", "b"}, kUtf8ByteOrderMark), ReadStatus::Broken, 0},
        {"byte-order mark twice", std::string(kUtf8ByteOrderMark) + learnFile({"a", "b"}, kUtf8ByteOrderMark),
         ReadStatus::WrongHeader, 0},
        {"UTF-16 byte-order mark", "\xFF\xFE" + learnFile({"a", "b"}), ReadStatus::WrongHeader, 0},
        {"no UTF-8 check without the mark", learnFile({"a", "b", "\xC0\xAF", "x"}), ReadStatus::Complete, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Loaded loaded = load(row.bytes);
        EXPECT_EQ(loaded.status, row.status);
        EXPECT_EQ(loaded.store->recordCount, row.recordsKept);
        // Records kept from a broken file must be valid UTF-8 as well.
        for (int i = 1; i <= loaded.store->recordCount; ++i)
            EXPECT_TRUE(isValidUtf8(loaded.store->record(i).text1));
    }
}

TEST(LearnFileEncoding, SavingChoosesTheEncodingByTheTexts)
{
    struct Row {
        const char* name;
        std::string text;
        std::string reserved;
        bool utf8;
    };
    // The dash and the euro sign exist in code page 1252, so the German row needs no UTF-8. The
    // Greek row shows that the reserved text counts too: "Haus" alone would fit the code page.
    const Row rows[] = {
        {"German", "Größe – 5 €", "", false}, {"the undefined bytes' controls", "\u0081\u009D", "", false},
        {"Polish", "Łódź", "", true},         {"Greek in the reserved line", "Haus", "αβγ", true},
        {"Japanese", "日本語", "", true},     {"outside the basic plane", "😀", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto store = std::make_unique<RecordStore>();
        store->recordCount = 1;
        store->record(1) = LearnRecord{row.text, row.text};
        const std::string bytes = writeLearnFileBytes(*store, 1, 1, CountMasks{}, 0, row.reserved);
        EXPECT_EQ(bytes.starts_with(kUtf8ByteOrderMark), row.utf8);
        // Reading back shows that the chosen encoding lost nothing, which the mark alone would not
        // prove.
        const Loaded loaded = load(bytes);
        ASSERT_EQ(loaded.status, ReadStatus::Complete);
        EXPECT_EQ(loaded.store->record(1).text1, row.text);
        EXPECT_EQ(loaded.file.reservedText, row.reserved);
    }
}
