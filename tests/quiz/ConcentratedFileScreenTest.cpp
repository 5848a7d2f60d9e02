// The concentrated file made from the quiz screen: what it keeps, its
// proposed name, and when it is offered.

#include "QuizScreenPoints.h"

#include <gtest/gtest.h>

#include <string>

TEST(QuizScreen, ConcentratedFileKeepsWhatIsNotMastered)
{
    TestApp t;
    TempDir dir;
    fillStore(t.app, 5);
    t.app.quiz.questionPos = 1;
    RecordStore& s = t.app.store;
    // 1: mastered both ways. 2: never asked with field 2 shown. 3: both ways
    // but missed once. 4: never asked. 5: mastered both ways.
    for (int i : {1, 2, 3, 5}) s.record(i).askedShown1 = true;
    for (int i : {1, 3, 5}) s.record(i).askedShown2 = true;
    s.record(3).missCount = 1;
    t.services.answerFileSelector(dir.path("out.LQC"));
    click(t, kConcentrate);
    t.runUntilScriptEnds(runQuizMode);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Wort002", "word002"}, {"Wort003", "word003"}, {"Wort004", "word004"}};
    EXPECT_EQ(recordsOf(dir.read("out.LQC")), expected);
    ASSERT_EQ(s.recordCount, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(s.record(i).text1, expected[static_cast<std::size_t>(i - 1)].first);
        EXPECT_EQ(s.view(2)[i].text, expected[static_cast<std::size_t>(i - 1)].second) << "views rebuilt";
        EXPECT_EQ(s.record(i).missCount, 0);
    }
    EXPECT_EQ(s.definition1, "Deutsch");
    EXPECT_EQ(rtrim(textAt(t, 100, 20)),
              std::string("Aktuell geladene Datei:  out.LQC  mit       3 Datensätzen."));
}

TEST(QuizScreen, ConcentratedFileOfferedName)
{
    struct Row {
        const char* name;
        const char* current;
        const char* offered;
    };
    const Row rows[] = {{"learning file", "basis.LQO", "basis.LQC"},
                        {"concentrated again", "basis.LQC", "basis.LQC"},
                        {"no current file", "", "*.LQC"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, 2, row.current);
        t.services.answerFileSelector("");  // the save is cancelled: practice goes on with the set
        click(t, kConcentrate);
        t.runUntilScriptEnds(runQuizMode);
        ASSERT_EQ(t.services.fileSelectorCalls().size(), 1u);
        EXPECT_EQ(t.services.fileSelectorCalls()[0], std::string(row.offered) + "|");
        EXPECT_EQ(t.app.store.recordCount, 2) << "nothing asked yet: every record is kept";
    }
}

TEST(QuizScreen, ConcentratedFileAsksBeforeReplacingTheLoadedFile)
{
    TempDir dir;
    TestApp t;
    fillStore(t.app, 2, "basis.LQC");
    const std::string bytes = learnFileBytes("Deutsch", "Englisch", numberedRecords(2));
    const std::string loaded = dir.write("basis.LQC", bytes);
    t.app.file.recordsFilePath = loaded;
    t.services.answerFileSelector(loaded);
    click(t, kConcentrate);
    t.runUntilScriptEnds(runQuizMode);
    ASSERT_EQ(t.services.alerts().size(), 1u);
    EXPECT_EQ(t.services.alerts()[0].message,
              std::string("Die Datei basis.LQC gibt es schon.|Soll sie überschrieben werden?"));
    EXPECT_EQ(dir.read("basis.LQC"), bytes) << "\"Nein\" by default: nothing is written";
}

TEST(QuizScreen, ConcentratedFileOnlyWithRandomDirection)
{
    TestApp t;
    fillStore(t.app, 3);
    t.app.quiz.directionOption = 2;
    click(t, kConcentrate);
    t.runUntilScriptEnds(runQuizMode);
    ASSERT_EQ(t.services.alerts().size(), 1u);
    EXPECT_EQ(t.services.alerts()[0].icon, 2);
    EXPECT_EQ(t.services.alerts()[0].message, std::string("Funktion nur sinnvoll bei <Fragerichtung zufällig> !"));
    EXPECT_EQ(t.services.alerts()[0].buttons, "   OK   ");
    EXPECT_TRUE(t.services.fileSelectorCalls().empty());
    EXPECT_EQ(t.app.store.recordCount, 3);
}

// Input that must leave the screen exactly as it was: the pixels, the state
// and, where nothing is redrawn, the texts drawn.
