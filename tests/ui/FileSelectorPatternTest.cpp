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
    EXPECT_EQ(caseBlindWildcard("*.LQ*"), "*.[lL][qQ]*");
    EXPECT_EQ(caseBlindWildcard("a?1.x"), "[aA]?1.[xX]");
    EXPECT_EQ(caseBlindWildcard("*.*"), "*");
}
