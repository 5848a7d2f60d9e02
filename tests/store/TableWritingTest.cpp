// Writing tables: every text comes back, names decide the kind, and tables
// read by other programs and by this one.

#include "TableCases.h"

#include "core/FileReports.h"

#include <gtest/gtest.h>

#include <string>

// The same records go through both writers and must come back unchanged in number, order and text.
// That includes blanks at the ends and texts that look like quotes, separators or comments.
TEST(TableFormat, EveryTextTheProgramHoldsComesBackFromBothTables)
{
    // Every control character a text may hold (line ends are none of them:
    // a text is one line), separators, quotes, blanks and empty texts.
    Records records;
    // The loop starts at 1 because a NUL byte would make the reader refuse the file as no text.
    // Each character stands once inside a word and once as the whole of a field, where it could be
    // mistaken for a blank and trimmed.
    for (char c = 1; c < 0x20; ++c) {
        if (c == '\n' || c == '\r') continue;
        records.push_back({std::string("vor") + c + "nach", std::string(1, c)});
    }
    const Records more = {{"\f", "Seite\fzwei"}, {"", "leer"},  {"  ", "Blanks"},  {"\t", "Tab"},
                          {"a;b,c", "\"d\""},    {"#e", "\"f"}, {" g ", "h\"\"i"}, {"ä€😀", "\x7f"}};
    records.insert(records.end(), more.begin(), more.end());
    const auto store = storeOf("Feld\f1", "", records);
    const int count = static_cast<int>(records.size());
    for (const bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "CSV" : "TSV");
        const std::string bytes = csv ? writeCsvBytes(*store, 1, count) : writeTsvBytes(*store, 1, count);
        // csv also serves as the header flag: the CSV writer puts the definitions into a first
        // row, the tab writer into a #columns directive.
        const TableContents table = readTableBytes(bytes, csv);
        ASSERT_EQ(table.status, TableStatus::Read);
        EXPECT_EQ(recordsOf(table), records);
        EXPECT_EQ(table.definition1, "Feld\f1");
        EXPECT_EQ(rowsLeftOut(table), 0);
    }
}

// A table extension is recognised in capitals or small letters and replaced by .LQO in the
// proposal. An existing .LQO stays, and any other name gets it appended. The dot in the folder
// "a.b" and the leading dot of ".csv" do not start an extension.
TEST(TableFormat, FileNamesDecideKindHeaderRowAndSaveProposal)
{
    struct Row {
        const char* name;
        const char* path;
        bool table;
        bool header;
        FileFormat format;
        const char* proposal;
    };
    const Row rows[] = {
        {"csv", "/home/a/Liste.csv", true, true, FileFormat::Csv, "/home/a/Liste.LQO"},
        {"CSV in capitals", "LISTE.CSV", true, true, FileFormat::Csv, "LISTE.LQO"},
        {"tsv", "Liste.Tsv", true, false, FileFormat::Tsv, "Liste.LQO"},
        {"txt", "export.TXT", true, false, FileFormat::Tsv, "export.LQO"},
        {"learning file", "Basis.LQO", false, false, FileFormat::LearnFile, "Basis.LQO"},
        {"no extension", "/home/a.b/Liste", false, false, FileFormat::LearnFile, "/home/a.b/Liste.LQO"},
        {"hidden file without extension", "/home/a/.csv", false, false, FileFormat::LearnFile, "/home/a/.csv.LQO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(hasTableExtension(row.path), row.table);
        EXPECT_EQ(hasHeaderRow(row.path), row.header);
        EXPECT_EQ(fileFormatOf(row.path), row.format);
        EXPECT_EQ(learnFileNameFor(row.path), row.proposal);
    }
}

// The padding blanks belong to the header item, so the bare word is not enough. The item may
// follow a byte-order mark or stand in quotes before a comma, but a semicolon after it makes it
// the first cell of a table.
TEST(TableFormat, OnlyTheHeaderItemMakesALearningFile)
{
    EXPECT_TRUE(startsWithFileHeader("Lernquirl       \r\n3\r\n"));
    EXPECT_TRUE(startsWithFileHeader("\xEF\xBB\xBFLernquirl       \r\n"));
    EXPECT_TRUE(startsWithFileHeader("\"Lernquirl       \",x\r\n"));
    EXPECT_FALSE(startsWithFileHeader("Lernquirl\r\n"));
    EXPECT_FALSE(startsWithFileHeader("Lernquirl       ;Deutsch\r\n"));
    EXPECT_FALSE(startsWithFileHeader(""));
}

TEST(TableFormat, WritersProduceWhatFlashCardProgramsAndSpreadsheetsRead)
{
    const auto store = storeOf("Deutsch", "Englisch", {{"Haus", "house"}, {"a\tb", "c\r\nd"}, {"x, \"y\"", "#z"}});
    // The tab writer quotes a field that contains a tab or a line end, or that starts with "#".
    // Quotes further inside a field stay as they are, so x, "y" is written without any change.
    EXPECT_EQ(writeTsvBytes(*store, 1, 3),
              "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\n"
              "Haus\thouse\n\"a\tb\"\t\"c\r\nd\"\nx, \"y\"\t\"#z\"\n");
    // In CSV the comma and the quotes force quoting, and inner quotes are doubled. Rows end in CR
    // LF, and the byte-order mark comes before the header row.
    EXPECT_EQ(writeCsvBytes(*store, 1, 3),
              "\xEF\xBB\xBF"
              "Deutsch,Englisch\r\nHaus,house\r\n\"a\tb\",\"c\r\nd\"\r\n\"x, \"\"y\"\"\",\"#z\"\r\n");
    // The two numbers are the first and last record, both included. The header row is written for
    // a partial range too.
    EXPECT_EQ(writeCsvBytes(*store, 2, 2),
              "\xEF\xBB\xBF"
              "Deutsch,Englisch\r\n\"a\tb\",\"c\r\nd\"\r\n");
}

TEST(TableFormat, LearningFileToTableAndBackKeepsRecordsAndDefinitions)
{
    // Two records have one empty text. The reader leaves out a row whose empty field is not
    // quoted, so they survive only if the writers put quotes around empty texts.
    const Records records = {
        {"Haus", "house"},
        {"Äpfel; Birnen", "apples, pears"},
        {"\"Zitat\" am Anfang", "quote \"inside\""},
        {"#Raute", "# hash"},
        {"", "nur Feld 2"},
        {"nur Feld 1", ""},
        {"  Blanks  ", "€ π \xF0\x9F\x98\x80"},
    };
    struct Row {
        const char* name;
        std::string definition1;
        std::string definition2;
    };
    const Row rows[] = {
        {"plain definitions", "Deutsch", "Englisch"},
        {"definitions with separators and quotes", "Wort, \"deutsch\"", "#Übersetzung"},
    };
    for (const Row& row : rows) {
        const auto store = storeOf(row.definition1, row.definition2, records);
        // Through the file bytes exactly as a learning file holds them, then out and back in.
        const CountMasks masks{1, 2, 3};
        // The learning file is written and read in memory, and its contents then fill a second
        // store. The tables are written from that store, not from the original.
        LearnFileContents learnFile =
            readLearnFileBytes(writeLearnFileBytes(*store, 1, 7, masks, 5, ""), FileRole::Main);
        auto loaded = std::make_unique<RecordStore>();
        LearnFileState state;
        takeOverLearnFile(std::move(learnFile), *loaded, state);

        for (const bool csv : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (csv ? " as CSV" : " as TSV"));
            const std::string bytes = csv ? writeCsvBytes(*loaded, 1, 7) : writeTsvBytes(*loaded, 1, 7);
            // The table is not const because it is moved into learnFileContentsOf further down.
            // The checks on its contents have to come before that move.
            TableContents table = readTableBytes(bytes, csv);
            EXPECT_EQ(table.status, TableStatus::Read);
            EXPECT_EQ(table.separator, csv ? ',' : '\t');
            EXPECT_EQ(recordsOf(table), records);
            auto back = std::make_unique<RecordStore>();
            takeOverLearnFile(learnFileContentsOf(std::move(table)), *back, state);
            EXPECT_EQ(back->recordCount, 7);
            EXPECT_EQ(back->definition1, row.definition1);
            EXPECT_EQ(back->definition2, row.definition2);
            for (int n = 1; n <= 7; ++n) {
                // The comparison is with the first store, so a text changed on the way through the
                // learning file or through the table fails here.
                EXPECT_EQ(back->record(n).text1, store->record(n).text1);
                EXPECT_EQ(back->record(n).text2, store->record(n).text2);
            }
        }
    }
}
