// Type to find in the answer table: letters jump to the first row that
// begins with them, case aside; Up and Down move the focus row; Enter and
// Space answer with it as a click on it would; Backspace or a pause of a
// second starts a new search; the keys 1 to 4 keep their rows.

#include "quiz/AnswerSearch.h"
#include "quiz/QuizScreen.h"

#include "QuizWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// Field 2, the answers, sorted: apple 1, banana 2, bread 3, butter 4,
// cheese 5, egg 6, pear 7, vinegar 8.
const std::vector<std::pair<std::string, std::string>> kFood = {
    {"Apfel", "apple"}, {"Banane", "banana"}, {"Brot", "bread"}, {"Butter", "butter"},
    {"Käse", "cheese"}, {"Ei", "egg"},        {"Birne", "pear"}, {"Essig", "vinegar"},
};

// A quiz whose script already starts with the click on "Neustart". What a test adds is queued
// behind that click, so keys and clicks meet the question "Apfel", with "apple" at position 1 as
// its right answer.
struct QuizKeys : QuizWorld {
    QuizKeys()
    {
        load(kFood);
        app.activeMode = 1;
        quiz.directionOption = 2;  // field 1 asked, field 2 answers
        // "Neustart" asks "Apfel".
        services.scriptRandom({1, positionOf(1, 1)});
        services.click(50, 132);
    }
    // Plays the script to its end. The quiz loop has no reason to stop here, so running out of
    // input is the expected way out and a normal return is a failure.
    void run()
    {
        try {
            runQuizMode(app);
            ADD_FAILURE() << "the quiz ended before the script";
        } catch (const ScriptExhausted&) {
        }
        // Makes sure that the loop took all the queued input before the state is examined.
        EXPECT_TRUE(services.scriptDone());
    }
};

}  // namespace

TEST(TypeToFind, LettersJumpToTheFirstRowThatBeginsWithThem)
{
    struct Row {
        const char* name;
        std::function<void(ScriptedServices&)> keys;
        int focus;
        int topRow;
        int beeps;
    };
    // Four rows are visible, so with eight answers topRow reaches 5 at most. A match below the
    // table lands in its last row: vinegar, 8, gives topRow 5, and egg, 6, gives 3.
    const std::array rows = {
        Row{"one letter", [](ScriptedServices& s) { s.type("b"); }, 2, 1, 0},
        Row{"more letters narrow it", [](ScriptedServices& s) { s.type("br"); }, 3, 1, 0},
        Row{"capitals find small letters", [](ScriptedServices& s) { s.type("BU"); }, 4, 1, 0},
        Row{"a row below the table comes into view in its last row", [](ScriptedServices& s) { s.type("v"); }, 8,
            5, 0},
        Row{"a pause of over a second starts afresh",
            [](ScriptedServices& s) {
                s.type("b");
                // Had the search gone on, it would look for "be", find nothing and beep with the
                // focus still on 2.
                s.after(1100).type("e");
            },
            6, 3, 0},
        Row{"within the second it goes on",
            [](ScriptedServices& s) {
                s.type("b");
                // Continues the search as "bu", which finds butter; on its own "u" begins no
                // answer.
                s.after(900).type("u");
            },
            4, 1, 0},
        Row{"Backspace starts afresh",
            [](ScriptedServices& s) {
                s.type("b");
                s.after(100).key(KeyCode::Backspace);
                s.after(100).type("e");
            },
            6, 3, 0},
        Row{"nothing begins so: a beep, the focus row stays", [](ScriptedServices& s) { s.type("bz"); }, 2, 1, 1},
        Row{"Up from the last row moves the table up",
            [](ScriptedServices& s) {
                s.type("v");
                // From 8 the first three steps, to 7, 6 and 5, stay within the visible rows 5 to
                // 8; only the fourth, to 4, moves the table up.
                for (int i = 0; i < 4; ++i) s.after(100).key(KeyCode::Up);
            },
            4, 4, 0},
        Row{"Down stops at the last row",
            [](ScriptedServices& s) {
                s.type("p");
                // "p" finds pear, 7. The first Down reaches 8, and the other two change nothing
                // and do not beep.
                for (int i = 0; i < 3; ++i) s.after(100).key(KeyCode::Down);
            },
            8, 5, 0},
        Row{"Page Down moves the focus row by the table's four rows",
            [](ScriptedServices& s) {
                s.type("a");
                // From apple, 1, the focus goes to 5, and the table moves just far enough to show
                // it: topRow 2.
                s.after(100).key(KeyCode::PageDown);
            },
            5, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QuizKeys w;
        row.keys(w.services);
        w.run();
        EXPECT_EQ(w.quiz.answerFocus, row.focus);
        EXPECT_EQ(w.quiz.topRow, row.topRow);
        EXPECT_EQ(w.services.beeps(), row.beeps);
        EXPECT_EQ(w.quiz.doneCount, 0) << "finding answers nothing";
        EXPECT_EQ(w.quiz.missTotal, 0);
        EXPECT_TRUE(w.services.keyboardFocusShown());
    }
}

// Plays the same answer twice, once typed and once clicked, in two separate worlds and compares
// what the two leave behind.
TEST(TypeToFind, EnterAndSpaceAnswerWithTheFocusRowAsAClickOnIt)
{
    struct Row {
        const char* name;
        const char* typed;
        KeyCode key;
        int clickY;  // the click on the same row, once the table stands where typing moved it
        int tableMove;
        int done;
        int misses;  // a miss counts for the asked record and the one answered
    };
    // The rows are 33 pixels apart from y 146. "ap" leaves apple in the top row; "ch" brings
    // cheese, position 5, into the fourth row, at 146 + 3 * 33 = 245.
    const std::array rows = {
        Row{"the right answer", "ap", KeyCode::Enter, 146, 0, 1, 0},
        Row{"a wrong answer", "ch", KeyCode::Space, 245, 1, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QuizKeys keyed;
        keyed.services.type(row.typed);
        // Sent within the second, while the typed search is still open: Space has to answer here
        // and not join the search text.
        keyed.services.after(200).key(row.key);
        keyed.run();

        QuizKeys clicked;
        for (int i = 0; i < row.tableMove; ++i) clicked.services.after(100).key(KeyCode::Down);
        clicked.services.click(300, row.clickY);
        clicked.run();

        EXPECT_EQ(keyed.quiz.doneCount, row.done);
        EXPECT_EQ(keyed.quiz.missTotal, row.misses);
        EXPECT_EQ(clicked.quiz.doneCount, row.done);
        EXPECT_EQ(clicked.quiz.missTotal, row.misses);
        EXPECT_EQ(keyed.services.tones().size(), clicked.services.tones().size());
        EXPECT_EQ(keyed.quiz.questionPos, clicked.quiz.questionPos);
        EXPECT_EQ(keyed.countJournal("pause:1"), clicked.countJournal("pause:1")) << "the click's one-tick pause";
    }
}

TEST(TypeToFind, TheAnswerKeysKeepTheirRows)
{
    QuizKeys w;
    w.services.type("v");  // the table shows cheese, egg, pear, vinegar
    w.services.after(200).key(KeyCode::Digit1);
    w.run();
    // Had the key meant position 1 and not the visible row, "apple" would have been right:
    // doneCount 1 and no misses. Cheese is wrong and charges two records.
    EXPECT_EQ(w.quiz.notMasteredCount, 2) << "row 1 shows cheese, no apple";
    EXPECT_EQ(w.quiz.doneCount, 0);
}

TEST(TypeToFind, TheSearchComparesWholeCharactersCaseAside)
{
    QuizWorld w;
    w.load({{"a", "Öl"}, {"b", "Ohr"}, {"c", "Éclair"}, {"d", "ße"}});
    // No question is put; showing view 1 is enough to make view 2 the one that is searched.
    w.quiz.shownView = 1;
    struct Row {
        const char* name;
        std::u32string typed;
        const char* expected;  // the answer found, "" for none
    };
    // The typed text is held as whole code points, while the answers are byte strings in which "Ö"
    // or "ß" takes more than one byte.
    const std::array rows = {
        Row{"an umlaut is no plain letter", U"o", "Ohr"}, Row{"a small umlaut finds a capital", U"öl", "Öl"},
        Row{"an accented capital", U"é", "Éclair"},       Row{"ß stands for itself", U"ß", "ße"},
        Row{"nothing typed finds nothing", U"", ""},      Row{"longer than the text", U"ohren", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int position = firstAnswerStartingWith(w.app, row.typed);
        // Position 0 means nothing was found, so it is turned into an empty text and not looked up
        // in the view.
        EXPECT_EQ(position == 0 ? std::string() : w.store.view(2)[position].text, row.expected);
    }
}
