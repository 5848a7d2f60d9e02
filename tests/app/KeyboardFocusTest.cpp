// Every screen from the keyboard alone: Tab and Shift+Tab move a dotted mark
// through the buttons and the answer table in reading order, Enter and Space
// press the focused button exactly as a click does, and a mouse user never
// sees the mark. Journeys through the program without the mouse.

#include "app/MainLoop.h"
#include "app/StartUp.h"
#include "base/ErrorTrap.h"
#include "core/App.h"
#include "editor/EditScreen.h"
#include "editor/SplitDialog.h"
#include "learn/LearnScreen.h"
#include "quiz/QuizScreen.h"

#include "ScriptedServices.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// The scripted world that notes the element under the keyboard focus each
// time the program waits for input, when it changed.
class FocusWatch : public ScriptedServices {
public:
    std::vector<std::string> focusNames;

protected:
    Event waitInput() override
    {
        note();
        return ScriptedServices::waitInput();
    }
    Event pollInput() override
    {
        note();
        return ScriptedServices::pollInput();
    }

private:
    void note()
    {
        const int focus = elements().focus();
        if (!keyboardFocusShown() || focus < 0) return;
        const std::string& name = elements().all()[static_cast<std::size_t>(focus)].name;
        if (focusNames.empty() || focusNames.back() != name || focus != lastFocus_) focusNames.push_back(name);
        lastFocus_ = focus;
    }
    int lastFocus_ = -1;
};

struct KeyboardWorld {
    FocusWatch services;
    App app{services};

    explicit KeyboardWorld(int mode = 0)
    {
        prepareApp(app);
        services.openWindow(0, 0, 640, 441);
        app.activeMode = mode;
    }
    void load(const std::vector<std::pair<std::string, std::string>>& records)
    {
        app.store.currentFileName = "basis.LQO";
        fillStore(app.store, "Deutsch", "Englisch", records);
    }
    void tabs(int n, KeyCode key = KeyCode::Tab)
    {
        for (int i = 0; i < n; ++i) services.key(key);
    }
    void run()
    {
        try {
            runMainLoop(app);
            ADD_FAILURE() << "the program ended before the script";
        } catch (const ScriptExhausted&) {
        }
        EXPECT_TRUE(services.scriptDone()) << "unconsumed script steps";
    }
};

std::vector<std::pair<std::string, std::string>> animals()
{
    return {{"Hund", "dog"}, {"Katze", "cat"}, {"Maus", "mouse"}, {"Pferd", "horse"}, {"Kuh", "cow"}};
}

}  // namespace

TEST(KeyboardFocus, TabStepsThroughEveryScreenInReadingOrderAndRoundAgain)
{
    struct Row {
        const char* name;
        int mode;
        std::vector<std::string> stops;
    };
    KeyboardWorld texts;
    const App& a = texts.app;
    const std::string ja = a.message(59);
    const std::array rows = {
        Row{"start", 0, {a.message(3), a.message(4), a.message(5), a.message(6)}},
        Row{"quiz",
            1,
            {a.message(26), a.message(28), a.message(29), a.message(75), a.message(83),
             a.text(Text::AnswerTableName), a.message(17), a.message(18), a.message(85), a.message(20),
             a.message(21), a.message(19), a.message(3), a.message(5), a.message(22), a.text(Text::AskDueButton),
             a.text(Text::ProgressButton)}},
        Row{"learn",
            2,
            {a.message(26), a.message(28), a.message(75), a.message(30), a.text(Text::PreviousCard),
             a.text(Text::NextCard), a.message(33), a.message(4), a.message(5), a.message(22),
             a.text(Text::StepDueButton), a.text(Text::ProgressButton)}},
        Row{"edit", 3, {ja, ja, ja, ja, ja, ja, a.message(4), a.message(3), a.message(22)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeyboardWorld w(row.mode);
        w.load(animals());
        const int count = static_cast<int>(row.stops.size());
        // Once round and one further, then back by Shift+Tab past the first.
        w.tabs(count + 1);
        w.tabs(2, KeyCode::BackTab);
        w.run();
        std::vector<std::string> expected = row.stops;
        expected.push_back(row.stops[0]);
        expected.push_back(row.stops[static_cast<std::size_t>(count - 1)]);
        expected.push_back(row.stops[static_cast<std::size_t>(count - 2)]);
        EXPECT_EQ(w.services.focusNames, expected);
    }
}

TEST(KeyboardFocus, EnterAndSpacePressTheFocusedButtonExactlyAsAClick)
{
    struct Row {
        const char* name;
        int mode;
        int tabs;  // negative: Shift+Tab
        KeyCode key;
        int x, y;  // the click it stands for
        // What the person does in the dialog the press opens, in both runs.
        std::function<void(ScriptedServices&)> then = [](ScriptedServices&) {};
        // How the journal begins the entry that shows the press acted, if any.
        std::string opened = {};
    };
    const auto cancelSelector = [](ScriptedServices& s) { s.answerFileSelector(""); };
    const std::array rows = {
        Row{"start: Datei abfragen", 0, 2, KeyCode::Enter, 110, 297},
        Row{"start: Ende, declined", 0, -1, KeyCode::Space, 110, 402},
        Row{"quiz: Neustart", 1, 5, KeyCode::Enter, 50, 132},
        Row{"quiz: Hilfe nach 1 Versuch", 1, 7, KeyCode::Space, 540, 286},
        Row{"quiz: Zurück", 1, 15, KeyCode::Enter, 100, 372},
        Row{"learn: next card", 2, 6, KeyCode::Enter, 50, 167},
        Row{"learn: Richtung", 2, 4, KeyCode::Space, 50, 107},
        Row{"learn: Datei editieren", 2, 9, KeyCode::Enter, 100, 327},
        Row{"edit: Datei abfragen", 3, 7, KeyCode::Enter, 100, 297},
        Row{"edit: Datei lernen", 3, -2, KeyCode::Space, 100, 327},
        Row{"edit: merge, declined at its notice", 3, 4, KeyCode::Enter, 75, 135, [](ScriptedServices&) {},
            "alert:"},
        Row{"edit: split, the dialog cancelled", 3, 5, KeyCode::Space, 75, 167,
            [](ScriptedServices& s) { s.command(kSplitCancelButton); }, "dialog-open:2"},
        Row{"edit: swap, the saving cancelled", 3, 6, KeyCode::Enter, 75, 199, cancelSelector, "save-selector:"},
        Row{"quiz: Drucken, the printer dialog cancelled", 1, 1, KeyCode::Enter, 50, 32},
        Row{"learn: Drucken, the printer dialog cancelled", 2, 1, KeyCode::Space, 50, 32},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeyboardWorld keyed(row.mode);
        KeyboardWorld clicked(row.mode);
        for (KeyboardWorld* w : {&keyed, &clicked}) {
            w->load(animals());
            w->services.scriptRandom({1, 2, 1, 3, 1, 4});
            w->services.answerAlerts({2});
        }
        keyed.tabs(row.tabs < 0 ? -row.tabs : row.tabs, row.tabs < 0 ? KeyCode::BackTab : KeyCode::Tab);
        keyed.services.key(row.key);
        // The click's release, as a move: both scripts end at the same moment.
        keyed.services.after(ScriptedServices::kClickHoldMs).moveTo(row.x, row.y);
        // The same moments on the clock: the keys' steps, then the click.
        clicked.services.after(ScriptedServices::kDefaultStepMs * ((row.tabs < 0 ? -row.tabs : row.tabs) + 1));
        clicked.services.click(row.x, row.y);
        row.then(keyed.services);
        row.then(clicked.services);
        keyed.run();
        clicked.run();
        if (!row.opened.empty()) {
            const auto& journal = keyed.services.journal();
            EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [&](const std::string& e) {
                return e.rfind(row.opened, 0) == 0;
            })) << "the press opened what the click opens";
        }
        EXPECT_EQ(keyed.app.activeMode, clicked.app.activeMode);
        EXPECT_EQ(keyed.services.journal(), clicked.services.journal()) << "the same pauses, tones and boxes";
        ASSERT_EQ(keyed.services.textsDrawn().size(), clicked.services.textsDrawn().size());
        for (std::size_t i = 0; i < keyed.services.textsDrawn().size(); ++i) {
            EXPECT_EQ(keyed.services.textsDrawn()[i].text, clicked.services.textsDrawn()[i].text);
            EXPECT_EQ(keyed.services.textsDrawn()[i].x, clicked.services.textsDrawn()[i].x);
        }
        EXPECT_EQ(keyed.app.quiz.questionPos, clicked.app.quiz.questionPos);
        EXPECT_EQ(keyed.app.learnPos, clicked.app.learnPos);
        EXPECT_EQ(keyed.app.learnDirection, clicked.app.learnDirection);
        EXPECT_EQ(keyed.app.quiz.helpAfter, clicked.app.quiz.helpAfter);
        EXPECT_EQ(keyed.app.store.record(1).text1, clicked.app.store.record(1).text1);
    }
}

TEST(KeyboardFocus, TheMarkShowsFromTheFirstTabAndTheNextClickTakesItAway)
{
    // Three runs with steps at the same moments, so that the emblem's
    // animation is alike: a mouse user's, one that pressed Tab, and one that
    // pressed Tab and then clicked on nothing.
    KeyboardWorld mouse;
    mouse.services.after(1000).moveTo(400, 380);
    mouse.services.after(1000).click(400, 380);
    mouse.services.after(1000).moveTo(401, 380);
    mouse.run();
    KeyboardWorld tabbed;
    tabbed.services.after(1000).key(KeyCode::Tab);
    tabbed.run();
    KeyboardWorld clicked;
    clicked.services.after(1000).key(KeyCode::Tab);
    clicked.services.after(1000).click(400, 380);
    clicked.services.after(1000).moveTo(401, 380);
    clicked.run();

    // The dots lie four pixels inside "Datei lernen" (20..200, 255..280), on its grey face.
    EXPECT_EQ(tabbed.services.canvas().pixel(25, 259), kFocusMarkColour);
    EXPECT_EQ(tabbed.services.canvas().pixel(26, 259), Palette::LightGrey);
    EXPECT_EQ(tabbed.services.canvas().pixel(196, 276), kFocusMarkColour);
    EXPECT_EQ(mouse.services.canvas().pixel(25, 259), Palette::LightGrey);
    EXPECT_EQ(clicked.services.canvas().grabImage(0, 0, 637, 419)->pixels,
              mouse.services.canvas().grabImage(0, 0, 637, 419)->pixels)
        << "after the click the screen is as a mouse user sees it";
}

TEST(KeyboardFocus, AMouseUserSeesNoMarkAndEnterAndSpaceKeepTheirMeaning)
{
    // Without a Tab, Space turns the card as before and Enter does nothing.
    KeyboardWorld w(2);
    w.load(animals());
    const ImageHandle before = [&] {
        KeyboardWorld idle(2);
        idle.load(animals());
        idle.services.moveTo(300, 300);
        idle.run();
        return idle.services.canvas().grabImage(0, 0, 637, 419);
    }();
    w.services.key(KeyCode::Enter);
    w.run();
    EXPECT_EQ(w.services.canvas().grabImage(0, 0, 637, 419)->pixels, before->pixels);
    EXPECT_TRUE(w.services.focusNames.empty());

    KeyboardWorld turned(2);
    turned.load(animals());
    turned.services.key(KeyCode::Space);
    turned.run();
    EXPECT_EQ(turned.app.learnDirection, LearnDirection::Field2);
}

TEST(KeyboardFocus, JourneyStartLearnQuizToBravoEditAndQuitWithoutTheMouse)
{
    KeyboardWorld w;
    w.load(animals());
    ScriptedServices& s = w.services;
    // A new screen puts the focus on its first button; the first Tab of the
    // start screen does.
    // Start screen: "Datei lernen".
    w.tabs(1);
    s.key(KeyCode::Enter);
    // Learn mode: the next card, twice, then "Datei abfragen".
    w.tabs(5);
    s.key(KeyCode::Space);
    s.key(KeyCode::Space);
    w.tabs(2);
    s.key(KeyCode::Enter);
    // Quiz: always field 1 asked ("Immer Fragerichtung 2"), then "Neustart".
    w.tabs(10);
    s.key(KeyCode::Space);
    w.tabs(6, KeyCode::BackTab);
    s.key(KeyCode::Enter);
    // The answers to Hund, Katze, Kuh, Maus and Pferd.
    for (const char* answer : {"d", "ca", "co", "m", "h"}) {
        s.type(answer);
        s.key(KeyCode::Enter);
    }
    // From the answer table on to "Datei editieren".
    w.tabs(8);
    s.key(KeyCode::Enter);
    // Edit screen: back to the start ("Zurück" is its last button), then "Ende", confirmed.
    w.tabs(1, KeyCode::BackTab);
    s.key(KeyCode::Enter);
    w.tabs(1, KeyCode::BackTab);
    s.key(KeyCode::Enter);
    s.answerAlerts({1, 1});
    // Field 1 positions in its sorted view: Hund 1, Katze 2, Kuh 3, Maus 4,
    // Pferd 5. The option asks a question, then "Neustart" asks Hund.
    s.scriptRandom({0, 3, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5});
    try {
        runMainLoop(w.app);
        ADD_FAILURE() << "the program did not end";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_TRUE(s.scriptDone());
    ASSERT_FALSE(s.alerts().empty());
    bool bravo = false;
    for (const RecordedAlert& alert : s.alerts()) bravo = bravo || alert.message == w.app.message(84);
    EXPECT_TRUE(bravo) << "the quiz was mastered";
    EXPECT_EQ(w.app.quiz.missTotal, 0);
    EXPECT_EQ(w.app.learnPos, 3);
}

TEST(ScreenReaderTexts, EveryScreenNamesItsTextsAndTheQuizItsTableAndJudgement)
{
    struct Row {
        const char* name;
        int mode;
        std::function<void(KeyboardWorld&)> steps;
        std::vector<std::string> texts;  // static texts, alerts and list items the screen holds
    };
    KeyboardWorld words;
    const App& a = words.app;
    const std::array rows = {
        Row{"start: title and hint", 0, [](KeyboardWorld&) {}, {a.message(7), a.message(51)}},
        Row{"learn: the card and the file line",
            2,
            [](KeyboardWorld&) {},
            {"Deutsch", "Hund", "Englisch", "dog", "Aktuell geladene Datei:  basis.LQO  mit 5 Datensätzen."}},
        Row{"quiz: question, counters, rows and the judgement",
            1,
            [](KeyboardWorld& w) {
                w.app.quiz.directionOption = 2;
                w.services.scriptRandom({0, 1});
                w.services.click(50, 132);        // "Neustart": Hund
                w.services.key(KeyCode::Digit2);  // "cow": wrong
            },
            {"Hund", "Anzahl Fragen: 5", "Fehlversuche: 2", "cat", "cow", "dog", "horse", "falsch"}},
        Row{"file overview: each record with both fields",
            2,
            [](KeyboardWorld& w) { w.services.click(50, 82); },
            {"1  Hund – dog", "5  Kuh – cow"}},
        Row{"progress picture: title and headings",
            2,
            [](KeyboardWorld& w) {
                w.services.key(KeyCode::Tab);
                w.services.key(KeyCode::BackTab);  // "Lernstand", the last button
                w.services.key(KeyCode::Enter);
            },
            {a.text(Text::ProgressTitle) + "basis.LQO", a.text(Text::ProgressForecast),
             a.text(Text::ProgressCalendar)}},
        Row{"edit: the status line",
            3,
            [](KeyboardWorld&) {},
            {"Aktuell geladene Datei:  basis.LQO  mit 5 Datensätzen."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeyboardWorld w(row.mode);
        w.load(animals());
        row.steps(w);
        w.services.moveTo(5, 5);
        w.run();
        std::vector<std::string> held;
        for (const ScreenElement& e : w.services.elements().all())
            if (e.role != ElementRole::Button && e.role != ElementRole::List) held.push_back(e.name);
        for (const std::string& text : row.texts)
            EXPECT_NE(std::find(held.begin(), held.end(), text), held.end()) << text;
    }
}
