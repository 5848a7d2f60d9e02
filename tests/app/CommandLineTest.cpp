/*
 * Feeds argument lists to parseCommandLine and checks the action, file names, percentage and
 * problem text that come back, then the usage and version texts and the path of the history file.
 * All tests but the one on the usage text are tables: each row is one call, and SCOPED_TRACE names
 * the row when a check fails. The tests share no state, so their order does not matter.
 */
#include "app/CommandLine.h"
#include "core/Progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommandLine, ArgumentsGiveTheirAction)
{
    using Action = CommandLine::Action;
    struct Row {
        const char* name;
        std::vector<std::string> args;
        Action action;
        std::string file;
    };
    // The file is compared on misuse too: two files give Misuse but keep the first, a.LQO. Help
    // wins over a file given before it, and after -- even --help is a file name.
    const Row rows[] = {
        {"nothing", {}, Action::Run, ""},
        {"a file", {"Verben.LQO"}, Action::Run, "Verben.LQO"},
        {"a file named like an option after --", {"--", "--help"}, Action::Run, "--help"},
        {"a lone dash is a file", {"-"}, Action::Run, "-"},
        {"help", {"--help"}, Action::Help, ""},
        {"short help wins over a file", {"a.LQO", "-h"}, Action::Help, "a.LQO"},
        {"version", {"--version"}, Action::Version, ""},
        {"unknown option", {"--vollbild"}, Action::Misuse, ""},
        {"two files", {"a.LQO", "b.LQO"}, Action::Misuse, "a.LQO"},
        {"convert", {"--convert", "a.csv", "a.LQO"}, Action::Convert, "a.csv"},
        {"convert without its output", {"--convert", "a.csv"}, Action::Misuse, "a.csv"},
        {"convert with a third file", {"--convert", "a.csv", "a.LQO", "b.LQO"}, Action::Misuse, "a.csv"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine line = parseCommandLine(row.args);
        EXPECT_EQ(line.action, row.action);
        EXPECT_EQ(line.file, row.file);
        // A problem text goes with Misuse and nothing else, so this checks both ways: a good line
        // leaves it empty, a bad one fills it.
        EXPECT_EQ(line.problem.empty(), row.action != Action::Misuse);
        if (row.action == Action::Convert) {
            EXPECT_EQ(line.convertTo, "a.LQO");
        }
    }
}

TEST(CommandLine, ConvertWritesOnlyTheKindsOfFileItKnows)
{
    struct Row {
        const char* out;
        bool known;
    };
    // The whole extension has to match, whatever its case: .lqm and .TXT pass, while .LQ and .LQOO
    // fail although they differ from .LQO by one letter.
    const Row rows[] = {
        {"a.LQO", true},   {"a.LQC", true}, {"a.lqm", true},   {"Ordner/a.tsv", true},
        {"a.TXT", true},   {"a.csv", true}, {"a.xlsx", false}, {"a.LQ", false},
        {"a.LQOO", false}, {"a", false},    {"a.doc", false},  {"a.lq.", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.out);
        const CommandLine line = parseCommandLine({"--convert", "a.csv", row.out});
        EXPECT_EQ(line.action, row.known ? CommandLine::Action::Convert : CommandLine::Action::Misuse);
        if (!row.known) {
            EXPECT_NE(line.problem.find("Unbekannte Dateiendung"), std::string::npos) << line.problem;
            EXPECT_NE(line.problem.find(".LQO"), std::string::npos);
            EXPECT_NE(line.problem.find(".csv"), std::string::npos);
        }
    }
}

TEST(CommandLine, UsageNamesTheFileTheKeysAndTheExamples)
{
    const std::string usage =
        usageText("/opt/lq/share/lernquirl/beispiele", "/home/lea/.local/share/lernquirl/lernverlauf.sqlite");
    EXPECT_NE(usage.find("lernquirl [DATEI]"), std::string::npos);
    for (const char* kind : {".LQO", ".tsv", ".csv", ".kvtml", ".pau.gz", ".cards", ".apkg", ".colpkg"})
        EXPECT_NE(usage.find(kind), std::string::npos) << kind;
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("Escape"), std::string::npos);
    // The line break in the searched text makes sure that the path ends its line.
    EXPECT_NE(usage.find("Beispieldateien: /opt/lq/share/lernquirl/beispiele\n"), std::string::npos);
    // rfind from position 0 can match at the start alone, so this tests a prefix and leaves the
    // rest of the version open.
    EXPECT_EQ(versionText().rfind("Lernquirl 1.", 0), 0u);
    // Where the review history lives, that it stays here, and how to delete it.
    EXPECT_NE(usage.find("/home/lea/.local/share/lernquirl/lernverlauf.sqlite\n"), std::string::npos);
    EXPECT_NE(usage.find("nur auf diesem Rechner"), std::string::npos);
    EXPECT_NE(usage.find("Löschen der Datei"), std::string::npos);
}

TEST(CommandLine, RetentionIsAWholePercentageInItsRange)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;
        CommandLine::Action action;
        int percent;
    };
    // 90 is the value without the option, and a refused value must leave it so: 69 and 100 give
    // Misuse and 90. Both ends, 70 and 97, belong to the range.
    const Row rows[] = {
        {"not given", {"a.LQO"}, CommandLine::Action::Run, 90},
        {"given with a file", {"--behalten=85", "a.LQO"}, CommandLine::Action::Run, 85},
        {"lowest", {"--behalten=70"}, CommandLine::Action::Run, 70},
        {"highest", {"--behalten=97"}, CommandLine::Action::Run, 97},
        {"too low", {"--behalten=69"}, CommandLine::Action::Misuse, 90},
        {"too high", {"--behalten=100"}, CommandLine::Action::Misuse, 90},
        {"a fraction", {"--behalten=0.9"}, CommandLine::Action::Misuse, 90},
        {"empty", {"--behalten="}, CommandLine::Action::Misuse, 90},
        {"after --, a file name", {"--", "--behalten=85"}, CommandLine::Action::Run, 90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine line = parseCommandLine(row.args);
        EXPECT_EQ(line.action, row.action);
        EXPECT_EQ(line.retentionPercent, row.percent);
        if (row.action == CommandLine::Action::Misuse) {
            EXPECT_NE(line.problem.find("--behalten"), std::string::npos);
        }
    }
}

TEST(CommandLine, TheHistoryLivesUnderTheUsersDataFolder)
{
    struct Row {
        const char* name;
        const char* xdgDataHome;
        const char* home;
        const char* file;
    };
    // A null pointer stands for a variable that is not set. An absolute data folder wins; an
    // unset, empty or relative one falls back to .local/share below home. With neither, the result
    // is an empty path, which callers must expect.
    const Row rows[] = {
        {"the data folder named", "/daten", "/home/lea", "/daten/lernquirl/lernverlauf.sqlite"},
        {"the default below home", nullptr, "/home/lea", "/home/lea/.local/share/lernquirl/lernverlauf.sqlite"},
        {"a relative data folder does not count", "daten", "/home/lea",
         "/home/lea/.local/share/lernquirl/lernverlauf.sqlite"},
        {"an empty one neither", "", "/home/lea", "/home/lea/.local/share/lernquirl/lernverlauf.sqlite"},
        {"no place at all", nullptr, nullptr, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(defaultHistoryFile(row.xdgDataHome, row.home).string(), row.file);
    }
}
