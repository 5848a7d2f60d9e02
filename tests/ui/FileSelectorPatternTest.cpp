/*
 * Checks the text rules behind the file dialogs. splitFileSelectorPattern divides a path into
 * folder, pattern and name; openPatterns and saveTypesFor turn the pattern into the choices for
 * opening and saving; savePathFor and withExtension settle the extension of the final path. These
 * functions work on strings alone, so the paths used here need not exist.
 */
#include "ui/FileSelectorPattern.h"

#include <gtest/gtest.h>

#include <array>

TEST(FileSelectorPattern, SplitsFolderPatternAndName)
{
    struct Row {
        const char* name;
        const char* pathAndPattern;
        const char* defaultName;
        FileSelectorRequest expected;
    };
    // The part after the last "/" decides. With "*" or "?" it is a pattern, and the default name
    // is kept, cut to 19 characters. Otherwise it is a proposed name: it replaces the default
    // name, is not cut, and its extension becomes the pattern, so "basis.LQC" gives "*.LQC". An
    // empty part or a bare ".txt" falls back to "*.*". The root folder keeps its slash, since
    // without it the folder would be empty.
    const std::array rows = {
        Row{"folder and pattern", "/home/anna/lernen/*.LQ*", "", {"/home/anna/lernen", "*.LQ*", "", false}},
        Row{"bare pattern", "*.LQ*", "", {"", "*.LQ*", "", false}},
        Row{"empty pattern", "", "", {"", "*.*", "", false}},
        Row{"empty pattern after folder", "/tmp/", "", {"/tmp", "*.*", "", false}},
        Row{"pattern starting with a dot", ".txt", "", {"", "*.*", "", false}},
        Row{"root folder", "/*.LQM", "", {"/", "*.LQM", "", false}},
        // Only "/" separates folders: backslash and colon belong to the name.
        Row{"backslashes are no separators", "daten\\alt\\*.LQO", "", {"", "daten\\alt\\*.LQO", "", false}},
        Row{"colon is no drive letter", "C:*.LQ*", "", {"", "C:*.LQ*", "", false}},
        Row{"colon in a proposed name",
            "/home/anna/Lektion 3:Verben.LQO",
            "",
            {"/home/anna", "*.LQO", "Lektion 3:Verben.LQO", true}},
        Row{"backslash in a proposed name", "Haus\\Garten.LQO", "", {"", "*.LQO", "Haus\\Garten.LQO", true}},
        Row{"default name kept", "*.LQO", "basis", {"", "*.LQO", "basis", false}},
        Row{"default name cut to 19",
            "*.LQO",
            "abcdefghijklmnopqrstuvwxyz",
            {"", "*.LQO", "abcdefghijklmnopqrs", false}},
        Row{"proposed name", "basis.LQC", "", {"", "*.LQC", "basis.LQC", true}},
        Row{"proposed full path",
            "/home/anna/eine sehr lange datei.LQO",
            "x",
            {"/home/anna", "*.LQO", "eine sehr lange datei.LQO", true}},
        Row{"proposed name without extension", "notizen", "", {"", "*.*", "notizen", true}},
        Row{"question mark is a wildcard", "/tmp/a?.LQO", "neu", {"/tmp", "a?.LQO", "neu", false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const FileSelectorRequest r = splitFileSelectorPattern(row.pathAndPattern, row.defaultName);
        EXPECT_EQ(r.folder, row.expected.folder);
        EXPECT_EQ(r.pattern, row.expected.pattern);
        EXPECT_EQ(r.fileName, row.expected.fileName);
        EXPECT_EQ(r.proposedName, row.expected.proposedName);
    }
}

TEST(FileSelectorPattern, WildcardIgnoresCase)
{
    // Each letter becomes a set of both cases; digits, dots and wildcards pass through unchanged.
    EXPECT_EQ(caseBlindWildcard("*.LQ*"), "*.[lL][qQ]*");
    EXPECT_EQ(caseBlindWildcard("a?1.x"), "[aA]?1.[xX]");
    // Shortened to "*", because "*.*" taken literally would miss names without a dot.
    EXPECT_EQ(caseBlindWildcard("*.*"), "*");
}

TEST(FileSelectorPattern, OpeningListsTablesBesideLearningFiles)
{
    EXPECT_EQ(openPatterns("*.LQ*"),
              (std::vector<std::string>{"*.LQ*", "*.csv", "*.tsv", "*.txt", "*.kvtml", "*.pau", "*.pau.gz",
                                        "*.xml.gz", "*.cards", "*.apkg", "*.colpkg"}));
    // A pattern for one kind of learning file gets no table patterns added.
    EXPECT_EQ(openPatterns("*.LQM"), std::vector<std::string>{"*.LQM"});
}

TEST(FileSelectorPattern, SavingOffersTheLearningFileKindAndBothTables)
{
    struct Row {
        const char* name;
        const char* pattern;
        const char* learnFile;
    };
    const Row rows[] = {
        {"new file", "*.LQO", "Lernquirl-Datei (*.LQO)"},
        {"concentrated file", "*.LQC", "Lernquirl-Datei (*.LQC)"},
        {"result of a merge in small letters", "*.lqm", "Lernquirl-Datei (*.LQM)"},
        {"anything else", "*.*", "Lernquirl-Datei (*.LQO)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first type follows the pattern, written in capitals even for "*.lqm", and falls back
        // to LQO when the pattern names no learning file. The two table types come out the same in
        // each row.
        const std::vector<SaveType> types =
            saveTypesFor(row.pattern, {"Lernquirl-Datei", "Tabelle mit Tabulatoren", "Tabelle CSV"});
        ASSERT_EQ(types.size(), 3u);
        EXPECT_EQ(types[0].description, row.learnFile);
        EXPECT_EQ(types[1].description, "Tabelle mit Tabulatoren (*.tsv)");
        EXPECT_EQ(types[2].description, "Tabelle CSV (*.csv)");
        EXPECT_EQ(types[1].extension, ".tsv");
        EXPECT_EQ(types[2].extension, ".csv");
    }
}

TEST(FileSelectorPattern, TheTypedExtensionWinsOverTheChosenType)
{
    const SaveType learnFile{"Lernquirl-Datei (*.LQO)", ".LQO"};
    const SaveType tsv{"Tabelle mit Tabulatoren (*.tsv)", ".tsv"};
    const SaveType csv{"Tabelle CSV (*.csv)", ".csv"};
    struct Row {
        const char* name;
        const char* path;
        // A reference, so the three types above must outlive the rows.
        const SaveType& type;
        const char* result;
    };
    const Row rows[] = {
        {"table type appends its extension", "/home/a/liste", tsv, "/home/a/liste.tsv"},
        {"typed learning-file extension wins", "/home/a/liste.LQO", csv, "/home/a/liste.LQO"},
        {"typed table extension wins in any case", "/home/a/liste.CSV", tsv, "/home/a/liste.CSV"},
        {"txt is a table", "liste.txt", learnFile, "liste.txt"},
        {"unknown extension gets the table's", "liste.v2", csv, "liste.v2.csv"},
        {"learning file keeps the name as typed", "/home/a.b/liste", learnFile, "/home/a.b/liste"},
        {"cancel stays empty", "", csv, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only a table type adds an extension, and only if the typed one is unknown: "liste.v2"
        // becomes "liste.v2.csv", because ".v2" counts as part of the name. An empty path must
        // stay empty, or a cancelled dialog would yield a file called ".csv".
        EXPECT_EQ(savePathFor(row.path, row.type), row.result);
    }
    // Unlike savePathFor, withExtension replaces an extension that is already there.
    EXPECT_EQ(withExtension("basis.LQO", ".tsv"), "basis.tsv");
    EXPECT_EQ(withExtension("basis", ".csv"), "basis.csv");
    // The dot belongs to the folder, so the name has no extension to replace and ".LQO" is
    // appended.
    EXPECT_EQ(withExtension("a.b/basis", ".LQO"), "a.b/basis.LQO");
    EXPECT_EQ(withExtension("", ".csv"), "");
}
