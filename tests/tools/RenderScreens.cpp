// Renders screens of the program through the scripted outside world and saves
// each canvas as a PNG. The end-to-end check compares the real window's
// client pixels with these images: the same screen must give the same pixels.
//
//     lernquirl_render_screens OUTDIR LEARNFILE
//
// writes OUTDIR/EINS.LQO (a learning file of one record, which the check
// loads in the real program too) and one OUTDIR/<name>.png per screen below.

#include "ScriptedServices.h"
#include "TestApp.h"

#include "app/StartUp.h"
#include "core/App.h"
#include "core/LearnFile.h"
#include "core/Progress.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Client positions of the buttons the journeys press.
constexpr int kStartLearnX = 100, kStartLearnY = 267;      // "Datei lernen"
constexpr int kStartQuizX = 100, kStartQuizY = 297;        // "Datei abfragen"
constexpr int kStartEditX = 100, kStartEditY = 327;        // "Datei editieren"
constexpr int kStartEndX = 100, kStartEndY = 402;          // "Ende"
constexpr int kQuizLoadX = 50, kQuizLoadY = 57;            // "Laden"
constexpr int kQuizRestartX = 50, kQuizRestartY = 132;     // "Neustart"
constexpr int kQuizFirstRowX = 300, kQuizFirstRowY = 146;  // first row of the answer table

// Thrown when the program waits for input the script no longer holds: the
// screen is at rest, and its canvas is the picture. Not a std::exception, so
// the program's own last-resort handler lets it pass. The start screen polls
// without end; its first poll after the last step counts too, so the picture
// is taken before the emblem's animation has moved on.
struct ScreenAtRest {};

class CapturingServices : public ScriptedServices {
protected:
    Event waitInput() override
    {
        if (scriptDone()) throw ScreenAtRest{};
        return ScriptedServices::waitInput();
    }
    Event pollInput() override
    {
        if (scriptDone()) throw ScreenAtRest{};
        return ScriptedServices::pollInput();
    }
};

struct Paths {
    std::filesystem::path outDir;
    std::string oneRecordFile;
    std::string learnFile;
};

// Equal pixels in the window and here prove little if both show the wrong
// screen, so each journey checks that it got where it meant to go. An empty
// answer means it did.
using Check = std::function<std::string(const CapturingServices&, const App&, const Paths&)>;

struct Journey {
    const char* name;
    std::function<void(CapturingServices&, App&, const Paths&)> prepare;
    Check check;
};

std::string namesFile(const CapturingServices& services, const std::string& path)
{
    const std::string name = fileNameOf(path);
    const bool named =
        std::any_of(services.textsDrawn().begin(), services.textsDrawn().end(),
                    [&](const DrawnText& drawn) { return drawn.text.find(name) != std::string::npos; });
    return named ? std::string() : "the screen does not name the file " + name;
}

std::string inMode(const App& app, int mode)
{
    return app.activeMode == mode ? std::string() : "the program is not in mode " + std::to_string(mode);
}

std::string isStart(const CapturingServices&, const App& app, const Paths&)
{
    return inMode(app, 0);
}
std::string isEmptyQuiz(const CapturingServices&, const App& app, const Paths&)
{
    return inMode(app, 1);
}
std::string isEmptyLearn(const CapturingServices&, const App& app, const Paths&)
{
    return inMode(app, 2);
}
std::string isEmptyEdit(const CapturingServices&, const App& app, const Paths&)
{
    return inMode(app, 3);
}

std::string isLoadedQuiz(const CapturingServices& services, const App& app, const Paths& paths)
{
    if (auto problem = inMode(app, 1); !problem.empty()) return problem;
    if (app.store.recordCount != 1) return "the one-record file is not loaded";
    return namesFile(services, paths.oneRecordFile);
}

std::string isLearnFile(const CapturingServices& services, const App& app, const Paths& paths)
{
    if (auto problem = inMode(app, 2); !problem.empty()) return problem;
    return namesFile(services, paths.learnFile);
}

// The question of the one-record file with the given view shown and the
// given number of directions done.
Check asks(int shownView, int done)
{
    return [=](const CapturingServices& services, const App& app, const Paths& paths) -> std::string {
        if (auto problem = isLoadedQuiz(services, app, paths); !problem.empty()) return problem;
        if (app.quiz.questionPos != 1 || app.quiz.shownView != shownView) return "another question is asked";
        if (app.quiz.doneCount != done) return "another count of directions is done";
        return {};
    };
}

// After both directions were answered right: the "Bravo" message, and the
// quiz goes on asking the record in the view the last coin did not choose.
Check mastered(int shownView)
{
    return [=](const CapturingServices& services, const App& app, const Paths& paths) -> std::string {
        if (auto problem = asks(shownView, 2)(services, app, paths); !problem.empty()) return problem;
        const auto& alerts = services.alerts();
        if (alerts.empty() || alerts.back().message.find("Bravo") != 0) return "no \"Bravo\" message";
        return {};
    };
}

// The learning file in the learn mode, showing its card number card.
Check shows(int card)
{
    return [=](const CapturingServices& services, const App& app, const Paths& paths) -> std::string {
        if (auto problem = isLearnFile(services, app, paths); !problem.empty()) return problem;
        return app.learnPos == card ? std::string() : "another card is shown";
    };
}

void loadOneRecordFile(CapturingServices& s, const Paths& paths)
{
    s.answerFileSelector(paths.oneRecordFile);
    s.click(kStartQuizX, kStartQuizY).click(kQuizLoadX, kQuizLoadY);
}

// "Neustart" with the direction coin scripted: an odd draw shows view 1, an
// even one view 2; the record drawn is the only one.
void restartShowing(CapturingServices& s, int shownView)
{
    s.scriptRandom({shownView == 1 ? 1 : 0, 1});
    s.click(kQuizRestartX, kQuizRestartY);
}

// The right answer of the one-record file: the only row of the table. With
// one direction left the next question asks it, whatever the coin says; with
// none left, the view the coin did not choose.
void answerRight(CapturingServices& s, int coin = 1)
{
    s.scriptRandom({coin, 1});
    s.click(kQuizFirstRowX, kQuizFirstRowY);
}

const std::array<Journey, 19> kJourneys{{
    {"start", [](CapturingServices&, App&, const Paths&) {}, isStart},
    // "Ende" answered with the quit question's default button, "Nein".
    {"start-after-no", [](CapturingServices& s, App&, const Paths&) { s.click(kStartEndX, kStartEndY); }, isStart},
    {"quiz", [](CapturingServices& s, App&, const Paths&) { s.click(kStartQuizX, kStartQuizY); }, isEmptyQuiz},
    // "Laden" redrawn after the cancelled selector covers the top edge of the
    // button below it.
    {"quiz-load-cancelled",
     [](CapturingServices& s, App&, const Paths&) {
         s.answerFileSelector("");
         s.click(kStartQuizX, kStartQuizY).click(kQuizLoadX, kQuizLoadY);
     },
     isEmptyQuiz},
    {"learn-empty", [](CapturingServices& s, App&, const Paths&) { s.click(kStartLearnX, kStartLearnY); },
     isEmptyLearn},
    {"edit-empty", [](CapturingServices& s, App&, const Paths&) { s.click(kStartEditX, kStartEditY); },
     isEmptyEdit},
    {"quiz-loaded", [](CapturingServices& s, App&, const Paths& paths) { loadOneRecordFile(s, paths); },
     isLoadedQuiz},
    // The next start after one right answer: the other direction is due.
    {"quiz-loaded-due",
     [](CapturingServices& s, App& app, const Paths& paths) {
         reviewHistory(app).answer(recordKey("Haus", "house"), 1, todayNumber(app), Grade::Good, 1000);
         loadOneRecordFile(s, paths);
     },
     isLoadedQuiz},
    {"question-shows1",
     [](CapturingServices& s, App&, const Paths& paths) {
         loadOneRecordFile(s, paths);
         restartShowing(s, 1);
     },
     asks(1, 0)},
    {"question-shows2",
     [](CapturingServices& s, App&, const Paths& paths) {
         loadOneRecordFile(s, paths);
         restartShowing(s, 2);
     },
     asks(2, 0)},
    {"answered-shows2",
     [](CapturingServices& s, App&, const Paths& paths) {
         loadOneRecordFile(s, paths);
         restartShowing(s, 1);
         answerRight(s);
     },
     asks(2, 1)},
    {"answered-shows1",
     [](CapturingServices& s, App&, const Paths& paths) {
         loadOneRecordFile(s, paths);
         restartShowing(s, 2);
         answerRight(s);
     },
     asks(1, 1)},
    {"mastered-shows1",
     [](CapturingServices& s, App&, const Paths& paths) {
         loadOneRecordFile(s, paths);
         restartShowing(s, 1);
         answerRight(s);
         answerRight(s, 0);
     },
     mastered(1)},
    {"mastered-shows2",
     [](CapturingServices& s, App&, const Paths& paths) {
         loadOneRecordFile(s, paths);
         restartShowing(s, 1);
         answerRight(s);
         answerRight(s, 1);
     },
     mastered(2)},
    {"learn", [](CapturingServices&, App& app, const Paths& paths) { app.startFile = paths.learnFile; },
     isLearnFile},
    {"learn-next",
     [](CapturingServices& s, App& app, const Paths& paths) {
         app.startFile = paths.learnFile;
         s.key(KeyCode::Right);
     },
     shows(2)},
    // The same steps the end-to-end check takes, in its order: a pressed
    // arrow button redrawn covers an edge of its neighbour.
    {"learn-back",
     [](CapturingServices& s, App& app, const Paths& paths) {
         app.startFile = paths.learnFile;
         s.key(KeyCode::Right).key(KeyCode::Left);
     },
     shows(1)},
    {"learn-wheel-next",
     [](CapturingServices& s, App& app, const Paths& paths) {
         app.startFile = paths.learnFile;
         s.key(KeyCode::Right).key(KeyCode::Left).wheel(1);
     },
     shows(2)},
    {"learn-wheel-back",
     [](CapturingServices& s, App& app, const Paths& paths) {
         app.startFile = paths.learnFile;
         s.key(KeyCode::Right).key(KeyCode::Left).wheel(1).wheel(-1);
     },
     shows(1)},
}};

// Runs the whole program from its start until the script has run out, the
// way the real program starts, and returns whether it got that far.
bool runUntilIdle(const Journey& journey, CapturingServices& services, App& app, const Paths& paths)
{
    journey.prepare(services, app, paths);
    try {
        const int status = runProgram(app);
        const std::string lastAlert = services.alerts().empty() ? "" : services.alerts().back().message;
        std::fprintf(stderr, "%s: the program ended with status %d before the script ran out (last message: %s)\n",
                     journey.name, status, lastAlert.c_str());
        return false;
    } catch (const ScreenAtRest&) {
        return true;
    }
}

bool savePng(const Canvas& canvas, const std::filesystem::path& file)
{
    const QImage image(reinterpret_cast<const uchar*>(canvas.bits()), Canvas::kWidth, Canvas::kHeight,
                       Canvas::kWidth * 4, QImage::Format_RGB32);
    return image.save(QString::fromStdString(file.string()), "PNG");
}

bool render(const Journey& journey, const Paths& paths)
{
    CapturingServices services;
    App app(services);
    if (!runUntilIdle(journey, services, app, paths)) {
        std::fprintf(stderr, "%s: the screen did not come to rest with its script done\n", journey.name);
        return false;
    }
    if (const std::string problem = journey.check(services, app, paths); !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", journey.name, problem.c_str());
        return false;
    }
    if (!savePng(services.canvas(), paths.outDir / (std::string(journey.name) + ".png"))) {
        std::fprintf(stderr, "%s: cannot write the image\n", journey.name);
        return false;
    }
    return true;
}

bool writeOneRecordFile(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << learnFileBytes("Deutsch", "Englisch", {{"Haus", "house"}});
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: lernquirl_render_screens OUTDIR LEARNFILE\n", stderr);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);

    Paths paths;
    paths.outDir = argv[1];
    paths.oneRecordFile = (paths.outDir / "EINS.LQO").string();
    paths.learnFile = argv[2];
    std::error_code error;
    std::filesystem::create_directories(paths.outDir, error);
    if (!writeOneRecordFile(paths.oneRecordFile)) {
        std::fprintf(stderr, "cannot write %s\n", paths.oneRecordFile.c_str());
        return 1;
    }
    bool ok = true;
    for (const Journey& journey : kJourneys) ok = render(journey, paths) && ok;
    return ok ? 0 : 1;
}
