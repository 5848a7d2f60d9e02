// Reading tables: rows, quotes, encodings, and what is left out, cut or noticed.

#include "TableCases.h"

#include "core/FileReports.h"

#include <gtest/gtest.h>

#include <string>

// The name of each fixture decides through hasHeaderRow whether its first row holds the
// definitions. That is so for the .csv files only; Vokabeln.tsv gets its definitions from its
// column line, and the other two text files have none.
TEST(TableFormat, TablesAsToolsWriteThemReadIntoRecordsAndDefinitions)
{
    struct Row {
        const char* name;
        const char* file;
        TextEncoding encoding;
        char separator;
        const char* definition1;
        const char* definition2;
        Records records;
    };
    // The expected texts are UTF-8 whatever the encoding of the file. "Brot; frisch" contains the
    // separator of its own file and must still arrive as one field, and "zwei Zeilen" shows a
    // quoted line break turned into one blank.
    const Row rows[] = {
        {"spreadsheet CSV with semicolons and byte-order mark",
         "Tabellenkalkulation.csv",
         TextEncoding::Utf8WithBom,
         ';',
         "Deutsch",
         "Englisch",
         {{"Haus", "house"}, {"Äpfel", "apples"}, {"Straße", "street"}, {"Brot; frisch", "bread, fresh"}}},
        {"flash-card export: directives, id, note type and deck columns passed over",
         "Export.txt",
         TextEncoding::Utf8,
         '\t',
         "",
         "",
         {{"Hund", "dog"}, {"Katze", "cat"}, {"Maus \"Mickey\"", "mouse"}}},
        {"tab table with a column line",
         "Vokabeln.tsv",
         TextEncoding::Utf8,
         '\t',
         "Deutsch",
         "Englisch",
         {{"rot", "red"}, {"grün", "green"}}},
        {"quoted fields with commas, quotes and line breaks",
         "Zitate.csv",
         TextEncoding::Utf8,
         ',',
         "Wort",
         "Bedeutung",
         {{"Komma, Punkt", "comma, full stop"},
          {"Er sagte \"Hallo\"", "He said \"hello\""},
          {"zwei Zeilen", "two lines"}}},
        {"code page 1252 CSV",
         "Alt1252.csv",
         TextEncoding::Cp1252,
         ';',
         "Begriff",
         "Erklärung",
         {{"Ärger", "anger"}, {"Preis", "10 €"}, {"Grüße", "greetings"}}},
        {"UTF-16 text with byte-order mark",
         "Unicode16.txt",
         TextEncoding::Utf16Le,
         '\t',
         "",
         "",
         {{"Haus", "house"}, {"Übung", "exercise"}, {"π", "pi"}}},
    };
    // The wording of the notice comes from these text tables, so they have to be filled before
    // leftOutNotice is called.
    TextTables texts;
    fillTexts(texts);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TableContents table = readTableBytes(fixture(row.file), hasHeaderRow(row.file));
        EXPECT_EQ(table.status, TableStatus::Read);
        EXPECT_EQ(table.encoding, row.encoding);
        EXPECT_EQ(table.separator, row.separator);
        EXPECT_EQ(table.definition1, row.definition1);
        EXPECT_EQ(table.definition2, row.definition2);
        EXPECT_EQ(recordsOf(table), row.records);
        EXPECT_EQ(rowsLeftOut(table), 0);
        // When nothing was left out the notice is an empty string, not a sentence with a zero in
        // it.
        EXPECT_EQ(leftOutNotice(texts, table.rowsOverLimit, table.oneFieldRows), "");
    }
}

// NoRecords means that the bytes were readable as text but gave no record, NotText that they could
// not be taken as text. The count of one-field rows separates a single column from an empty file,
// which share the status NoRecords.
TEST(TableFormat, FilesWithoutRecordsAreNoTables)
{
    struct Row {
        const char* name;
        const char* file;
        TableStatus status;
        int oneFieldRows;
    };
    const Row rows[] = {
        {"one column: every row lacks its second field", "EineSpalte.txt", TableStatus::NoRecords, 3},
        {"empty file", "Leer.csv", TableStatus::NoRecords, 0},
        {"binary junk", "Bild.csv", TableStatus::NotText, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The .txt name means no header row, so all three rows of the single column are counted.
        // With a header row the first would be taken as definitions.
        const TableContents table = readTableBytes(fixture(row.file), hasHeaderRow(row.file));
        EXPECT_EQ(table.status, row.status);
        EXPECT_TRUE(table.records.empty());
        EXPECT_EQ(table.oneFieldRows, row.oneFieldRows);
    }
}

// The rows fix how the separator is chosen, how quotes and line ends are handled, and which rows
// become records. A #separator directive goes first; without a usable one the rows themselves
// decide.
TEST(TableFormat, RowsAreSplitAsRfc4180AndTheFileSays)
{
    struct Row {
        const char* name;
        std::string bytes;
        bool header;
        Records records;
        // Cases that leave these out expect empty definitions, so they also check that no record
        // text slips into a definition.
        const char* definition1 = "";
        const char* definition2 = "";
    };
    // In the tie case, x,"a<tab>b","c<tab>d" splits into three fields by comma and also by tab.
    // Only the comma puts the quotes at the start and end of fields, so it wins, and the tab
    // remains inside the second text. The third field is dropped.
    const Row rows[] = {
        {"separator directive wins over what the rows suggest",
         "#separator:comma\na;b,c;d\n",
         false,
         {{"a;b", "c;d"}}},
        {"separator directive by name in capitals", "#separator:Semicolon\na,b;c\n", false, {{"a,b", "c"}}},
        {"separator directive written as the character", "#separator:|\na|b\n", false, {{"a", "b"}}},
        {"an unknown separator name is ignored and the separator found",
         "#separator:wave\na\tb\n",
         false,
         {{"a", "b"}}},
        {"semicolon wins over the commas inside texts",
         "Haus;house, home\nBaum;tree, wood\n",
         false,
         {{"Haus", "house, home"}, {"Baum", "tree, wood"}}},
        {"columns directive names the fields and stops a CSV header row",
         "#columns:Land,Hauptstadt\nFrankreich,Paris\n",
         true,
         {{"Frankreich", "Paris"}},
         "Land",
         "Hauptstadt"},
        {"comments and empty lines before the first record",
         "# Vokabeln Lektion 3\n\n#html:true\n#deck:Englisch\nred\trot\n",
         false,
         {{"red", "rot"}}},
        {"a # line after the first record is a record", "a\tb\n#c\td\n", false, {{"a", "b"}, {"#c", "d"}}},
        {"on a tie the separator whose quotes make sense wins", "x,\"a\tb\",\"c\td\"\n", false, {{"x", "a\tb"}}},
        {"further columns are ignored", "a;b;c;d\n", false, {{"a", "b"}}},
        {"rows with both fields empty are skipped", "a;b\n;\n  ;  ;x\n\nc;d\n", false, {{"a", "b"}, {"c", "d"}}},
        {"a row with an empty field is left out, a quoted empty text is kept",
         "a;\n;b\n\"\";c\nd;\"  \"\n",
         false,
         {{"", "c"}, {"d", "  "}}},
        {"a lone CR ends a row as old spreadsheets wrote them", "a;b\rc;d\r", false, {{"a", "b"}, {"c", "d"}}},
        {"a CR LF inside quotes becomes one blank", "\"a\r\nb\";c\r\n", false, {{"a b", "c"}}},
        {"a quote inside an unquoted field is a character",
         "5\" Diskette;floppy\n",
         false,
         {{"5\" Diskette", "floppy"}}},
        {"empty header cells get the default names", ";\nx;y\n", true, {{"x", "y"}}},
        {"a one-field header names field 1 only", "Wort\nx;y\n", true, {{"x", "y"}}, "Wort", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // With header set, the first row is used up as definitions unless a #columns directive has
        // already named the fields. This is why "Frankreich" remains a record although the flag is
        // true.
        const TableContents table = readTableBytes(row.bytes, row.header);
        EXPECT_EQ(recordsOf(table), row.records);
        // Empty header cells come back as empty strings. After the one-field header "Wort",
        // definition2 stays empty and the rows below are still read as two fields.
        EXPECT_EQ(table.definition1, row.definition1);
        EXPECT_EQ(table.definition2, row.definition2);
    }
}

// A byte-order mark settles the encoding even if the bytes behind it are damaged. Without a mark,
// valid UTF-8 is taken as UTF-8 and other bytes as code page 1252, but a NUL byte means no text at
// all.
TEST(TableFormat, TheEncodingIsDecidedByMarkThenUtf8ThenCodePage)
{
    struct Row {
        const char* name;
        std::string bytes;
        // No value means that the bytes are refused as text.
        std::optional<TextEncoding> encoding;
        std::string utf8;
    };
    // Texts with NUL bytes are given with their length, since a plain literal would end at the
    // first NUL. Some literals are split after an escape because a following "a" would be read as
    // another hex digit. In the big-endian case 00FC is ü, and the pair D83D DE00 joins into one
    // character of four UTF-8 bytes. The lone D800 becomes the replacement character EF BF BD. The
    // expected texts no longer contain the mark.
    const Row rows[] = {
        {"UTF-8 without mark", "gr\xC3\xBCn", TextEncoding::Utf8, "grün"},
        {"UTF-8 with mark", "\xEF\xBB\xBFgr\xC3\xBCn", TextEncoding::Utf8WithBom, "grün"},
        {"broken UTF-8 behind a mark is repaired",
         "\xEF\xBB\xBF"
         "a\xFFz",
         TextEncoding::Utf8WithBom, "a\xEF\xBF\xBDz"},
        {"UTF-16 big endian", std::string("\xFE\xFF\x00\xFC\xD8\x3D\xDE\x00", 8), TextEncoding::Utf16Be,
         "ü\xF0\x9F\x98\x80"},
        {"UTF-16 with a lone surrogate",
         std::string("\xFF\xFE\x00\xD8"
                     "a\x00",
                     6),
         TextEncoding::Utf16Le,
         "\xEF\xBF\xBD"
         "a"},
        {"code page 1252: ä and the euro sign", "\xE4\x80", TextEncoding::Cp1252, "ä€"},
        {"code page 1252 keeps its undefined bytes", "\x81", TextEncoding::Cp1252, "\xC2\x81"},
        {"overlong UTF-8 is code page 1252", "\xC0\xAF", TextEncoding::Cp1252, "À¯"},
        {"a NUL byte is no text", std::string("a\0b", 3), std::nullopt, ""},
        {"UTF-16 without a mark is no text", std::string("a\0b\0", 4), std::nullopt, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<DecodedText> decoded = decodeTableText(row.bytes);
        ASSERT_EQ(decoded.has_value(), row.encoding.has_value());
        // A refused text has no encoding or content to compare, and reading the empty optional
        // would be undefined.
        if (!decoded) continue;
        EXPECT_EQ(decoded->encoding, *row.encoding);
        EXPECT_EQ(decoded->utf8, row.utf8);
    }
}

TEST(TableFormat, SixHundredRowsKeepTheFirstFiveHundredAndSayHowManyWereLeftOut)
{
    std::string bytes = "Wort,Übersetzung\n";
    // The 600 rows hold "w1", "t1" up to "w600", "t600", so the last text kept shows exactly where
    // the reading stopped.
    for (int i = 1; i <= 600; ++i)
        bytes.append("w").append(std::to_string(i)).append(",t").append(std::to_string(i)).append("\n");
    // These two rows come after the limit has been reached but lack a second field, so they count
    // as one-field rows and not as rows over the limit.
    bytes += "allein\nnoch eins\n";
    const TableContents table = readTableBytes(bytes, true);
    ASSERT_EQ(table.records.size(), 500u);
    EXPECT_EQ(table.records.front().text1, "w1");
    EXPECT_EQ(table.records.back().text1, "w500");
    EXPECT_EQ(table.rowsOverLimit, 100);
    EXPECT_EQ(table.oneFieldRows, 2);
    // The total is 100 rows over the limit plus 2 with one field. The header row is in neither
    // count.
    EXPECT_EQ(rowsLeftOut(table), 102);
    TextTables texts;
    fillTexts(texts);
    // The sentences of the notice are joined by "|", and each appears only if its count is not
    // zero.
    EXPECT_EQ(leftOutNotice(texts, table.rowsOverLimit, table.oneFieldRows),
              "Nur die ersten 500 Zeilen wurden übernommen:|100 weitere Zeilen wurden weggelassen."
              "|2 Zeilen mit nur einem Feld wurden weggelassen.");

    // A count of one needs the singular, "1 Zeile ... wurde" in place of "2 Zeilen ... wurden",
    // and the sentences about the limit are absent.
    const TableContents one = readTableBytes("a;b\nallein\n", false);
    EXPECT_EQ(leftOutNotice(texts, one.rowsOverLimit, one.oneFieldRows),
              "1 Zeile mit nur einem Feld wurde weggelassen.");
}

TEST(TableFormat, AnOverlongFieldIsCutBetweenCharacters)
{
    // One byte of "a;x" before the two-byte letters puts the cut in the middle of one.
    std::string bytes = "a;x";
    // The field gets longer than the limit by a few bytes: one for the "x" and two for each ä.
    // With a limit of 10 it would have 13 bytes, and a cut at 10 would keep the "x", four whole
    // letters and half of the fifth.
    for (std::size_t i = 0; i < kMaxLineBytes / 2 + 1; ++i) bytes += "ä";
    const TableContents table = readTableBytes(bytes, false);
    ASSERT_EQ(table.records.size(), 1u);
    // The cut moves back to the start of the split letter, which leaves one byte less than the
    // limit; in the example with 10 that is 9 bytes.
    EXPECT_EQ(table.records[0].text2.size(), kMaxLineBytes - 1) << "no half of an ä is left at the end";
}

// "Haus;" has two fields of which one is empty, while "Haus" has no separator and only one field,
// so they go into different counters. An unquoted blank counts as empty.
TEST(TableFormat, WhatIsLeftOutOrCutIsCounted)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::size_t records;
        int emptyCellRows;
        int oneFieldRows;
        int textsCut;
    };
    const Row rows[] = {
        {"an empty answer", "Haus;\nBaum;tree\n", 1, 1, 0, 0},
        {"an empty question", ";house\nBaum;tree\n", 1, 1, 0, 0},
        {"blanks are no text", "Haus; \nBaum;tree\n", 1, 1, 0, 0},
        {"a row of one field is counted apart", "Haus\nBaum;tree\n", 1, 0, 1, 0},
        {"a text longer than a learning file's line", "Haus;" + std::string(kMaxLineBytes + 10, 'x') + "\n", 1, 0,
         0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TableContents table = readTableBytes(row.bytes, false);
        EXPECT_EQ(table.records.size(), row.records);
        EXPECT_EQ(table.emptyCellRows, row.emptyCellRows);
        EXPECT_EQ(table.oneFieldRows, row.oneFieldRows);
        EXPECT_EQ(table.textsCut, row.textsCut);
        // A text that was cut still gives a record, so textsCut does not add to the rows left out.
        // No case here exceeds the row limit, which would add as well.
        EXPECT_EQ(rowsLeftOut(table), row.emptyCellRows + row.oneFieldRows);
    }
}

// After an opening quote, separators and line ends belong to the text, so an unclosed one swallows
// the rest of the file. The table is refused as a whole instead of returning rows that may be
// wrong.
TEST(TableFormat, AQuoteNeverClosedRefusesTheTableAndNamesItsLine)
{
    struct Row {
        const char* name;
        std::string bytes;
        bool header;
        int line;
    };
    const Row rows[] = {
        {"in the third row", "a;b\nc;d\ne;\"f\ng;h\ni;j\n", false, 3},
        {"after directives and a header row", "#separator:semicolon\n# Lektion 3\nDeutsch;Englisch\nx;\"y\n", true,
         4},
        {"after a quoted line break that is closed", "\"a\nb\";c\nd;\"e\n", false, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TableContents table = readTableBytes(row.bytes, row.header);
        EXPECT_EQ(table.status, TableStatus::UnclosedQuote);
        // Rows read before the open quote are dropped too, such as a;b and c;d in the first case.
        EXPECT_TRUE(table.records.empty());
        EXPECT_EQ(table.unclosedQuoteLine, row.line);
    }
}

// hasMore reports content that would be lost if only the two fields and their definitions were
// saved again.
TEST(TableFormat, ColumnsCommentsAndDirectivesTheRecordsDoNotKeepAreNoticed)
{
    const auto store = storeOf("Deutsch", "Englisch", {{"Haus", "house"}});
    struct Row {
        const char* name;
        std::string bytes;
        bool header;
        bool hasMore;
    };
    // The program's own directives for separator, html and columns do not count as more, or its
    // own tab tables would be reported. Empty extra cells hold nothing to lose, but a third name
    // in the header row counts even if no record uses that column.
    const Row rows[] = {
        {"two columns", "Haus;house\n", false, false},
        {"the program's own tab table", writeTsvBytes(*store, 1, 1), false, false},
        {"the program's own CSV table", writeCsvBytes(*store, 1, 1), true, false},
        {"empty cells beyond the two", "Haus;house;;\n", false, false},
        {"a third column", "Haus;house;das Haus\n", false, true},
        {"a third column in the header row only", "Deutsch;Englisch;Notiz\nHaus;house\n", true, true},
        {"a comment", "# von Frau Meier\nHaus;house\n", false, true},
        {"a directive of another program", "#deck:Englisch\nHaus\thouse\n", false, true},
        {"a column of another program", "#guid column:1\nabc\tHaus\thouse\n", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readTableBytes(row.bytes, row.header).hasMore, row.hasMore);
    }
}
