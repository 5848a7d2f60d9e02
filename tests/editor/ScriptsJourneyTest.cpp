// One learning file with Russian, Greek, Polish, Czech, Turkish and Japanese
// texts through every mode: it is shown, quizzed, sorted, edited, merged
// with a code page 1252 file, split, swapped and saved, and what is saved
// comes back byte for byte.

#include "TestApp.h"
#include "base/TextFile.h"
#include "core/LearnFile.h"
#include "editor/EditScreen.h"
#include "editor/RecordEditor.h"
#include "editor/SplitDialog.h"
#include "learn/FileOverview.h"
#include "learn/LearnScreen.h"
#include "quiz/QuizRules.h"
#include "store/LearnFileFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kYesX = 75;
constexpr int rowY(int row)
{
    return 39 + 32 * (row - 1);
}

// The fixture's texts of field 1 in the order of the sorted view: code page
// 1252 texts first, then by code point: Latin Extended, Greek, Cyrillic, CJK.
const std::vector<std::string> kSortedField1 = {"ağaç",  "café",    "Člověk",  "ışık", "łódź",   "řeka",
                                                "Şehir", "Ωκεανός", "θάλασσα", "дом",  "日本語", "猫"};

std::string fixture(const std::string& name)
{
    return readFileBytes(testDataPath(name), kMaxFileBytes);
}

bool drawn(const TestApp& t, const std::string& text)
{
    const auto& texts = t.services.textsDrawn();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const DrawnText& d) { return d.text.find(text) != std::string::npos; });
}

std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> out;
    LineReader reader(bytes);
    while (!reader.atEnd()) out.push_back(reader.readLine());
    return out;
}

class MixedScriptsJourney : public ::testing::Test {
protected:
    TempDir dir;
    const std::string original = fixture("Schriften.LQO");
    const std::string path = dir.write("Schriften.LQO", original);
};

}  // namespace

TEST_F(MixedScriptsJourney, SortsAndQuizzesInEveryScript)
{
    TestApp t;
    ASSERT_TRUE(loadLearnFileFrom(t.app, path));
    RecordStore& store = t.app.store;
    store.rebuildIndex();
    std::vector<std::string> view1;
    for (int p = 1; p <= store.recordCount; ++p) view1.push_back(store.view1[p].text);
    EXPECT_EQ(view1, kSortedField1);

    t.app.quiz.helpAfter = 0;
    resetQuiz(t.app);
    const int asked = 10;  // "дом"
    t.services.scriptRandom({1, asked});
    chooseQuestion(t.app);
    ASSERT_EQ(t.app.quiz.shownView, 1);
    EXPECT_TRUE(drawn(t, "дом"));
    const int right = store.view1[asked].otherPos;
    EXPECT_EQ(store.view2[right].text, "Haus");

    t.services.scriptRandom({1, 11});  // next: "日本語"
    judgeAnswer(t.app, right);
    EXPECT_FALSE(t.app.quiz.lastAnswerWrong);
    EXPECT_EQ(t.app.quiz.doneCount, 1);
    EXPECT_TRUE(drawn(t, "日本語"));

    const int wrong = store.view1[12].otherPos;  // "Katze", the answer to "猫"
    judgeAnswer(t.app, wrong);
    EXPECT_TRUE(t.app.quiz.lastAnswerWrong);
    EXPECT_EQ(t.app.quiz.missTotal, 2);  // the asked and the clicked record
    ASSERT_FALSE(t.services.tones().empty());
    EXPECT_EQ(t.services.tones()[0].frequency, 700);
}

TEST_F(MixedScriptsJourney, LearnCardAndOverviewShowTheTexts)
{
    TestApp learn;
    ASSERT_TRUE(loadLearnFileFrom(learn.app, path));
    learn.app.store.rebuildIndex();
    learn.app.learnPos = 8;
    learn.runUntilScriptEnds(runLearnMode);
    EXPECT_TRUE(drawn(learn, "Ωκεανός"));
    EXPECT_TRUE(drawn(learn, "Ozean"));

    TestApp overview;
    ASSERT_TRUE(loadLearnFileFrom(overview.app, path));
    overview.app.store.rebuildIndex();
    overview.runUntilScriptEnds(runFileOverview);
    for (const char* text : {"ağaç", "Člověk", "łódź", "řeka", "Şehir", "θάλασσα", "дом", "猫", "Katze"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(drawn(overview, text));
    }
}

TEST_F(MixedScriptsJourney, EditMergeSplitSwapAndSaveByteForByte)
{
    // Edit: step through the records, add one in Greek, save under a name as
    // long as the fixture's with its random numbers: the fixture's bytes
    // with the new record added.
    {
        TestApp t;
        ScriptedServices& s = t.services;
        s.answerFileSelector(path);
        s.click(kYesX, rowY(2));
        s.click(kYesX, rowY(3));
        s.command(kForwardButton);
        s.command(kForwardButton);
        s.command(kNewRecordButton);
        s.typeInto(kRecordEditorDialog, kEditField1, "Ελλάδα");
        s.typeInto(kRecordEditorDialog, kEditField2, "Griechenland");
        s.command(kDoneButton);
        s.scriptRandom({5, 61, 30});
        s.answerFileSelector(dir.path("Bearbeitet.LQ"));
        t.runUntilScriptEnds(runEditMode);
        EXPECT_EQ(s.beeps(), 0);
    }
    std::vector<std::string> expected = lines(original.substr(3));
    expected[1] = "13";
    expected[2] = std::to_string(13 + 17 * 5 - 11 * 30);
    expected.push_back("Ελλάδα");
    expected.push_back("Griechenland");
    EXPECT_EQ(dir.read("Bearbeitet.LQ"), std::string(kUtf8ByteOrderMark) + joinCrLf(expected));

    // Merge with a code page 1252 file: its umlauts join the UTF-8 file.
    const std::string haushalt = dir.write("Haushalt.LQO", fixture("Haushalt.LQO"));
    {
        TestApp t;
        ScriptedServices& s = t.services;
        s.answerFileSelector(dir.path("Bearbeitet.LQ"));
        s.click(kYesX, rowY(2));
        s.answerFileSelector(haushalt);
        s.answerFileSelector(dir.path("gemischt.LQM"));
        s.click(kYesX, rowY(4));
        t.runUntilScriptEnds(runEditMode);
        EXPECT_EQ(t.app.store.recordCount, 16);
    }
    const std::string merged = dir.read("gemischt.LQM");
    ASSERT_TRUE(merged.starts_with(kUtf8ByteOrderMark));
    const std::vector<std::string> mergedLines = lines(merged.substr(3));
    EXPECT_NE(std::find(mergedLines.begin(), mergedLines.end(), "Küche"), mergedLines.end());
    EXPECT_NE(std::find(mergedLines.begin(), mergedLines.end(), "日本語"), mergedLines.end());

    // Split after the thirteen records of mixed scripts. Both parts keep the
    // header lines, whose Cyrillic and Japanese need UTF-8.
    {
        TestApp t;
        ScriptedServices& s = t.services;
        s.answerFileSelector(dir.path("gemischt.LQM"));
        s.click(kYesX, rowY(2));
        s.answerFileSelector(dir.path("vorne.LQM"));
        s.answerFileSelector(dir.path("hinten.LQM"));
        s.click(kYesX, rowY(5));
        s.typeInto(kSplitDialog, kSplitNumberField, "13");
        s.command(kSplitContinueButton);
        t.runUntilScriptEnds(runEditMode);
    }
    EXPECT_EQ(lines(dir.read("vorne.LQM").substr(3)).size(), 18u + 2 * 13);
    const std::string back = dir.read("hinten.LQM");
    ASSERT_TRUE(back.starts_with(kUtf8ByteOrderMark));
    const std::vector<std::string> backLines = lines(back.substr(3));
    ASSERT_EQ(backLines.size(), 18u + 2 * 3);
    EXPECT_EQ(std::vector<std::string>(backLines.end() - 6, backLines.end()),
              std::vector<std::string>(mergedLines.end() - 6, mergedLines.end()));
    EXPECT_NE(std::find(backLines.begin(), backLines.end(), "Küche"), backLines.end());

    // Swap the front twice with the same random numbers, reload and compare.
    {
        TestApp t;
        ScriptedServices& s = t.services;
        s.answerFileSelector(dir.path("vorne.LQM"));
        s.click(kYesX, rowY(2));
        s.scriptRandom({11, 22, 33, 11, 22, 33});
        s.answerFileSelector(dir.path("tausch.LQM"));
        s.answerFileSelector(dir.path("zurck.LQM"));
        s.click(kYesX, rowY(6));
        s.click(kYesX, rowY(6));
        t.runUntilScriptEnds(runEditMode);
    }
    const std::vector<std::string> swapped = lines(dir.read("tausch.LQM").substr(3));
    EXPECT_EQ(swapped[16], "Deutsch");
    EXPECT_EQ(swapped[18], "Haus");
    EXPECT_EQ(swapped[19], "дом");
    {
        TestApp t;
        ScriptedServices& s = t.services;
        s.answerFileSelector(dir.path("vorne.LQM"));
        s.click(kYesX, rowY(2));
        s.scriptRandom({11, 22, 33});
        s.answerFileSelector(dir.path("wiede.LQM"));
        s.click(kYesX, rowY(3));
        s.command(kDoneButton);
        t.runUntilScriptEnds(runEditMode);
    }
    EXPECT_EQ(dir.read("zurck.LQM"), dir.read("wiede.LQM"));
    EXPECT_EQ(lines(dir.read("wiede.LQM").substr(3)).at(18), "дом");
}
