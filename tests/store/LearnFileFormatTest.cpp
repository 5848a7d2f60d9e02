/*
 * Checks how learning files are parsed, written and taken over into a RecordStore. Most cases
 * start from fileLines(), which gives a well-formed file as a list of lines; a test spoils one
 * line or cuts the list, crLf() joins it, and readLearnFileBytes() turns the bytes into contents
 * with a status. A take-over function then moves these contents into a store, and rebuildIndex()
 * has to follow a main file's take-over before the views are looked at. A file has 18 lines before
 * the first record and two lines per record, so index 18 in a list is the first text of record 1.
 * Each table row gets its own contents and, where needed, its own store, so rows do not affect one
 * another.
 */
#include "store/LearnFileFormat.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Accepts CR LF alone as a line end, so a bare LF stays visible inside a line. Bytes after the
// last CR LF get a marker in front: "a\r\nb" gives "a" and "<no CR LF>b". Bytes ending in CR LF
// give no extra empty line.
std::vector<std::string> splitCrLf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back("<no CR LF>" + bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Ends every line with CR LF, the last one too.
std::string crLf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) out += line + "\r\n";
    return out;
}

// A well-formed file in the writer's layout; count is the unmasked record count.
std::vector<std::string> fileLines(int count, const std::vector<std::string>& recordLines, int k1 = 3, int k3 = 5)
{
    std::vector<std::string> lines = {std::string(kFileHeader),
                                      std::to_string(count),
                                      std::to_string(count + kCountMultiplier1 * k1 - kCountMultiplier2 * k3),
                                      std::to_string(k1),
                                      "42",
                                      std::to_string(k3)};
    // Indices 6 to 10 are the reserved numbers, 11 to 15 the reserved texts, 16 and 17 the
    // definitions.
    for (int i = 0; i < 5; ++i) lines.push_back("9");
    for (int i = 0; i < 5; ++i) lines.push_back("frei");
    lines.push_back("Deutsch");
    lines.push_back("Englisch");
    lines.insert(lines.end(), recordLines.begin(), recordLines.end());
    return lines;
}

// Works on its own copy, so the caller's list stays whole. A count above the number of lines would
// add empty lines instead of cutting.
std::vector<std::string> firstLines(std::vector<std::string> lines, std::size_t count)
{
    lines.resize(count);
    return lines;
}

// Gives a store with the fixed definitions "Deutsch" and "Englisch"; the first pair becomes record
// 1, as records count from 1.
std::unique_ptr<RecordStore> storeOf(const std::vector<std::pair<std::string, std::string>>& records)
{
    auto store = std::make_unique<RecordStore>();
    ::fillStore(*store, "Deutsch", "Englisch", records);
    return store;
}

}  // namespace

TEST(LearnFileFormat, NumberLinesFollowTheReadingRule)
{
    struct Row {
        const char* name;
        const char* item;
        std::optional<std::int32_t> value;
    };
    // Fractions are cut toward zero after the exponent is applied: "15E-1" is 1.5 and gives 1. The
    // smallest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int.
    // nullopt stands for text that is no number as well as for a number outside the type.
    const Row rows[] = {
        {"plain", "3", 3},
        {"negative", "-1089", -1089},
        {"plus sign", "+5", 5},
        {"leading blanks", "   12", 12},
        {"trailing blanks", "12  ", 12},
        {"fraction cut", "3.9", 3},
        {"negative fraction toward zero", "-3.9", -3},
        {"decimal point first", ".5", 0},
        {"exponent E", "1E2", 100},
        {"exponent D", "1D2", 100},
        {"small exponent letter", "2.5e1", 25},
        {"negative exponent", "15E-1", 1},
        {"largest", "2147483647", 2147483647},
        {"smallest", "-2147483648", -2147483647 - 1},
        {"letters", "abc", std::nullopt},
        {"number then letters", "12abc", std::nullopt},
        {"empty", "", std::nullopt},
        {"only blanks", "   ", std::nullopt},
        {"sign alone", "-", std::nullopt},
        {"point alone", ".", std::nullopt},
        {"exponent without digits", "1E", std::nullopt},
        {"too large for the type", "2147483648", std::nullopt},
        {"far too large", "99999999999999999999", std::nullopt},
        {"exponent out of range", "1E999", std::nullopt},
        {"two signs", "--1", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parseNumberItem(row.item), row.value);
    }
}

TEST(LearnFileFormat, ThreeRecordsWriteTwentyFourCrLfLines)
{
    // The empty first text of record 3 must still take up a line, or all texts after it would move
    // up by one.
    const auto store = storeOf({{"Haus", "house"}, {"Äpfel", "apples"}, {"", "empty"}});
    const CountMasks masks{12, 34, 56};
    const std::string bytes = writeLearnFileBytes(*store, 1, 3, masks, 9, "frei");

    // The trailing blanks belong to the header line. Five equal number lines come from the name
    // length 9, and five equal text lines from the reserved text.
    std::vector<std::string> expected = {"Lernquirl       ", "3", "-409", "12", "34", "56"};
    expected.insert(expected.end(), 5, "9");
    expected.insert(expected.end(), 5, "frei");
    for (const char* line :
         {"Deutsch", "Englisch", "Haus", "house", "\xC4pfel" /* code page 1252 */, "apples", "", "empty"})
        expected.push_back(line);
    // Comparing lines first makes a failure readable; the comparison of the raw bytes then settles
    // the line ends.
    EXPECT_EQ(splitCrLf(bytes), expected);
    EXPECT_EQ(bytes, crLf(expected));
    EXPECT_EQ(3 + 17 * 12 - 11 * 56, -409);  // a negative masked count keeps its sign
}

TEST(LearnFileFormat, EmptyStoreWritesTheEighteenHeaderLines)
{
    const auto store = storeOf({});
    // The range 1 to 0 is empty. What remains is 6 + 5 + 5 lines and the two definitions, 18 in
    // all.
    const std::string bytes = writeLearnFileBytes(*store, 1, 0, CountMasks{}, 0, "");
    const auto lines = splitCrLf(bytes);
    // Fatal, because the checks below index into lines.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[6], "0");
}

TEST(LearnFileFormat, WrittenRangeCountsItsOwnRecords)
{
    // The second part of a split: records 3..5 make a file of three records.
    const auto store = storeOf({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}});
    const auto lines = splitCrLf(writeLearnFileBytes(*store, 3, 5, CountMasks{}, 0, ""));
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[1], "3");
    EXPECT_EQ(lines[18], "c");
    EXPECT_EQ(lines[23], "5");
}

TEST(LearnFileFormat, SavedFileReadsBackEqual)
{
    const std::string longText(70000, 'x');  // longer than the old 259-character lines, kept whole
    // A comma and quotes need no escaping, since each text has a line of its own.
    const auto saved = storeOf({{"Haus", "house"}, {"Äpfel, rot", "\"apples\""}, {"", longText}});
    saved->definition1 = "Deutsch (Autor: ß)";
    LearnFileContents contents =
        readLearnFileBytes(writeLearnFileBytes(*saved, 1, 3, CountMasks{99, 0, 0}, 4, "frei"), FileRole::Main);
    // 70,000 bytes is past the line limit; a shorter long line must come back whole.
    EXPECT_EQ(contents.status, ReadStatus::Broken);

    // Exactly at the limit, so this pins the boundary: kMaxLineBytes bytes are read whole.
    saved->record(3).text2 = std::string(kMaxLineBytes, 'x');
    contents =
        readLearnFileBytes(writeLearnFileBytes(*saved, 1, 3, CountMasks{99, 0, 0}, 4, "frei"), FileRole::Main);
    // Fatal, because comparing records makes sense only after a complete read.
    ASSERT_EQ(contents.status, ReadStatus::Complete);
    auto loaded = std::make_unique<RecordStore>();
    LearnFileState file;
    takeOverLearnFile(std::move(contents), *loaded, file);
    // The take-over fills the records; the views are brought up to date by this separate step.
    loaded->rebuildIndex();
    EXPECT_EQ(loaded->recordCount, 3);
    EXPECT_EQ(loaded->definition1, saved->definition1);
    EXPECT_EQ(loaded->definition2, "Englisch");
    EXPECT_EQ(file.reservedText, "frei");
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded->record(i).text1, saved->record(i).text1);
        EXPECT_EQ(loaded->record(i).text2, saved->record(i).text2);
    }
}

TEST(LearnFileFormat, ReadingReportsHowFarItGot)
{
    const std::vector<std::string> twoRecords = {"Haus", "house", "Baum", "tree"};
    struct Row {
        const char* name;
        std::string bytes;
        ReadStatus status;
        // Whether the count was found and within range. It can be true for a broken file whose
        // fault comes later.
        bool countAccepted;
        // Counts whole records; a first text without its second does not count.
        std::size_t recordsRead;
    };
    std::vector<std::string> lettersInNumber = fileLines(2, twoRecords);
    lettersInNumber[4] = "zweiundvierzig";
    std::vector<std::string> count501 = fileLines(501, {});
    std::vector<std::string> countMinus1 = fileLines(-1, {});
    std::vector<std::string> hugeNumber = fileLines(2, twoRecords);
    hugeNumber[2] = "1E40";
    std::vector<std::string> longLine = fileLines(2, twoRecords);
    // Index 20 is the first text of the second record, so the first record is complete when the
    // long line is met.
    longLine[20] = std::string(100000, 'b');
    std::vector<std::string> longestLine = fileLines(2, twoRecords);
    longestLine[20] = std::string(kMaxLineBytes, 'b');
    std::vector<std::string> handEditedCount = fileLines(2, twoRecords);
    handEditedCount[1] = "7";
    std::string lfOnly;
    for (const auto& line : fileLines(2, twoRecords)) lfOnly += line + "\n";
    const std::string whole = crLf(fileLines(2, twoRecords));

    // Cut after 13 lines, the file still has its count but only two of the reserved texts. Cut
    // after 21 lines, it has 18 + 3 lines: one whole record and half of the next.
    const Row rows[] = {
        {"complete", whole, ReadStatus::Complete, true, 2},
        {"LF line ends", lfOnly, ReadStatus::Complete, true, 2},
        {"last line without line end", whole.substr(0, whole.size() - 2), ReadStatus::Complete, true, 2},
        {"hand-edited line 2 is not used", crLf(handEditedCount), ReadStatus::Complete, true, 2},
        {"longest line kept", crLf(longestLine), ReadStatus::Complete, true, 2},
        {"empty file", "", ReadStatus::Broken, false, 0},
        {"header without trailing blanks", crLf({"Lernquirl", "0"}), ReadStatus::WrongHeader, false, 0},
        {"other file", crLf({"Name,Vorname", "1"}), ReadStatus::WrongHeader, false, 0},
        {"header only", crLf({std::string(kFileHeader)}), ReadStatus::Broken, false, 0},
        {"number line holding letters", crLf(lettersInNumber), ReadStatus::Broken, false, 0},
        {"count 501", crLf(count501), ReadStatus::BadCount, false, 0},
        {"count -1", crLf(countMinus1), ReadStatus::BadCount, false, 0},
        {"number too large", crLf(hugeNumber), ReadStatus::Broken, false, 0},
        {"cut in the reserved lines", crLf(firstLines(fileLines(2, twoRecords), 13)), ReadStatus::Broken, true, 0},
        {"cut inside the second record", crLf(firstLines(fileLines(2, twoRecords), 21)), ReadStatus::Broken, true,
         1},
        {"line of 100,000 bytes", crLf(longLine), ReadStatus::Broken, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LearnFileContents contents = readLearnFileBytes(row.bytes, FileRole::Main);
        EXPECT_EQ(contents.status, row.status);
        EXPECT_EQ(contents.countAccepted, row.countAccepted);
        EXPECT_EQ(contents.records.size(), row.recordsRead);
    }
}

// A number line whose value is not used must begin like a number, and that
// is all: a hand-edited "3 Sätze" changes nothing. The lines whose values are
// used still hold a number and nothing else.
TEST(LearnFileFormat, UnusedNumberLinesNeedOnlyBeginAsANumber)
{
    const std::vector<std::string> twoRecords = {"Haus", "house", "Baum", "tree"};
    struct Row {
        const char* name;
        FileRole role;
        std::size_t line;  // 1-based
        std::string text;
        ReadStatus status;
    };
    const Row rows[] = {
        {"main: plain count with words", FileRole::Main, 2, "3 S\xE4tze", ReadStatus::Complete},
        {"main: k2 with words", FileRole::Main, 5, "42 zuf\xE4llig", ReadStatus::Complete},
        {"main: reserved number with words", FileRole::Main, 7, "9 Zeichen", ReadStatus::Complete},
        {"main: reserved number beyond any range", FileRole::Main, 11, "1E40", ReadStatus::Complete},
        {"main: reserved number as a point and text", FileRole::Main, 9, " .x", ReadStatus::Complete},
        {"main: reserved number as a sign alone", FileRole::Main, 10, "-", ReadStatus::Complete},
        {"main: unused line beginning with a letter", FileRole::Main, 2, "drei", ReadStatus::Broken},
        {"main: empty unused line", FileRole::Main, 8, "", ReadStatus::Broken},
        {"main: masked count with words", FileRole::Main, 3, "7 S\xE4tze", ReadStatus::Broken},
        {"main: k1 with words", FileRole::Main, 4, "3x", ReadStatus::Broken},
        {"main: k3 with words", FileRole::Main, 6, "5x", ReadStatus::Broken},
        {"second: count with words", FileRole::Second, 2, "2 S\xE4tze", ReadStatus::Broken},
        {"second: masked count with words", FileRole::Second, 3, "x1", ReadStatus::Broken},
        {"second: masked count beginning as a number", FileRole::Second, 3, "1 x", ReadStatus::Complete},
        {"second: k3 with words", FileRole::Second, 6, "5 irgendwas", ReadStatus::Complete},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> lines = fileLines(2, twoRecords);
        lines[row.line - 1] = row.text;
        const LearnFileContents contents = readLearnFileBytes(crLf(lines), row.role);
        EXPECT_EQ(contents.status, row.status);
        if (row.status == ReadStatus::Complete) {
            // Two records, not the 3 or 9 of a changed line, show that its value was really left
            // unused.
            EXPECT_EQ(contents.records.size(), 2u);
        }
    }
}

TEST(LearnFileFormat, TakeOverNeverMixesTwoFiles)
{
    const std::vector<std::string> twoRecords = {"Haus", "house", "Baum", "tree"};
    std::vector<std::string> longLine = fileLines(2, twoRecords);
    longLine[20] = std::string(100000, 'b');
    struct Row {
        const char* name;
        std::string bytes;
        // True when the file fails before its count is accepted. Then nothing may be taken over,
        // and count and definition2 of the row are not looked at.
        bool storeAsItWas;
        int count;  // when taken over
        std::string definition2;
    };
    // Once the count is accepted, the new file replaces the old one even if it breaks off later.
    // Cut after the first definition, the second is left empty and does not keep the old text.
    const Row rows[] = {
        {"empty file", "", true, 0, ""},
        {"wrong header", crLf({"Lernquirl", "2"}), true, 0, ""},
        {"count 501", crLf(fileLines(501, twoRecords)), true, 0, ""},
        {"count -1", crLf(fileLines(-1, twoRecords)), true, 0, ""},
        {"cut before the definitions", crLf(firstLines(fileLines(2, twoRecords), 16)), false, 0, ""},
        {"cut after the first definition", crLf(firstLines(fileLines(2, twoRecords), 17)), false, 0, ""},
        {"cut inside the second record", crLf(firstLines(fileLines(2, twoRecords), 21)), false, 1, "Englisch"},
        {"line of 100,000 bytes", crLf(longLine), false, 1, "Englisch"},
        {"complete", crLf(fileLines(2, twoRecords)), false, 2, "Englisch"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::pair<std::string, std::string>> old;
        // Ten old records against at most two new ones: anything not cleared would show up in
        // slots 3 to 10.
        for (int i = 1; i <= 10; ++i) old.emplace_back("alt " + std::to_string(i), "old " + std::to_string(i));
        auto store = storeOf(old);
        // Differs from the "Deutsch" of the new file, so a definition left over from the old store
        // can be told apart.
        store->definition1 = "Alt";
        LearnFileState file;
        file.reservedText = "vorher";

        takeOverLearnFile(readLearnFileBytes(row.bytes, FileRole::Main), *store, file);
        store->rebuildIndex();
        if (row.storeAsItWas) {
            EXPECT_EQ(store->recordCount, 10);
            EXPECT_EQ(store->definition1, "Alt");
            EXPECT_EQ(store->record(10).text1, "alt 10");
            EXPECT_EQ(file.reservedText, "vorher");
            continue;
        }
        EXPECT_EQ(store->recordCount, row.count);
        EXPECT_EQ(store->definition2, row.definition2);
        EXPECT_NE(store->definition1, "Alt");
        EXPECT_EQ(file.reservedText, "frei");
        // Nothing of the old file is left in any slot after the rebuild.
        for (int i = 1; i < kSlots; ++i) {
            // rfind with position 0 matches only at the very start, so this asks whether the text
            // begins with "alt ".
            EXPECT_EQ(store->record(i).text1.rfind("alt ", 0), std::string::npos) << "slot " << i;
            EXPECT_EQ(store->view2[i].text.rfind("old ", 0), std::string::npos) << "position " << i;
        }
        if (row.count >= 1) {
            EXPECT_EQ(store->record(1).text2, "house");
        }
    }
}

TEST(LearnFileFormat, SecondFileTakesItsCountFromLineTwo)
{
    const std::vector<std::string> twoRecords = {"Haus", "house", "Baum", "tree"};
    std::vector<std::string> lines = fileLines(2, twoRecords);
    // As the masked count of a main file this would give a negative number of records and be
    // refused.
    lines[2] = "-100000";  // the masked count means nothing to a second file
    lines[16] = "Definition 1";
    lines[17] = "Definition 2";
    struct Row {
        const char* name;
        std::string bytes;
        ReadStatus status;
        int secondFileCount;
        std::string reservedText;
    };
    std::vector<std::string> count501 = lines;
    count501[1] = "501";
    std::vector<std::string> count1 = lines;
    count1[1] = "1";
    const Row rows[] = {
        {"complete", crLf(lines), ReadStatus::Complete, 2, "Definition 2"},
        {"count from line 2", crLf(count1), ReadStatus::Complete, 1, "Definition 2"},
        {"cut inside the second record", crLf(firstLines(lines, 21)), ReadStatus::Broken, 1, "Definition 2"},
        {"wrong header keeps the earlier count", crLf({"Lernquirl"}), ReadStatus::WrongHeader, 7, "vorher"},
        {"count 501", crLf(count501), ReadStatus::BadCount, 7, "vorher"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto store = storeOf({{"eins", "one"}});
        LearnFileState file;
        // Start values that none of the files contains, so the rows with a wrong header or a bad
        // count can show that both fields were left alone.
        file.secondFileCount = 7;
        file.reservedText = "vorher";
        LearnFileContents contents = readLearnFileBytes(row.bytes, FileRole::Second);
        EXPECT_EQ(contents.status, row.status);
        takeOverSecondFile(std::move(contents), *store, file);
        EXPECT_EQ(file.secondFileCount, row.secondFileCount);
        EXPECT_EQ(file.reservedText, row.reservedText);
        // The store's own records and definitions are not touched.
        EXPECT_EQ(store->recordCount, 1);
        EXPECT_EQ(store->record(1).text1, "eins");
        EXPECT_EQ(store->definition1, "Deutsch");
        // The records of a second file go into the views, beside the store's own records.
        // rebuildIndex() is not called here, so the views are seen as the take-over left them. The
        // rows excluded here took nothing over.
        if (row.status != ReadStatus::WrongHeader && row.status != ReadStatus::BadCount) {
            EXPECT_EQ(store->view1[1].text, "Haus");
            EXPECT_EQ(store->view2[1].text, "house");
        }
    }
}
