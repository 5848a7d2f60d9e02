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

#include "app/App.h"
#include "app/StartUp.h"
#include "store/LearnFile.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Client positions of the buttons the journeys press.
constexpr int kStartQuizX = 100, kStartQuizY = 297;  // "Datei abfragen"
constexpr int kQuizLoadX = 50, kQuizLoadY = 57;      // "Laden"

// The start screen polls without end; here the first poll after the last
// scripted step counts as running out of input, so the picture is taken
// before the emblem's animation has moved on.
class CapturingServices : public ScriptedServices {
public:
    Event pollEvent() override
    {
        if (scriptDone()) throw ScriptExhausted("captured");
        return ScriptedServices::pollEvent();
    }
};

struct Paths {
    std::filesystem::path outDir;
    std::string oneRecordFile;
    std::string learnFile;
};

struct Journey {
    const char* name;
    std::function<void(CapturingServices&, App&, const Paths&)> prepare;
    // A file whose name the screen must show once it rests; empty for none.
    std::string Paths::*shownFile = nullptr;
};

const std::array<Journey, 4> kJourneys{{
    {"start", [](CapturingServices&, App&, const Paths&) {}},
    {"quiz", [](CapturingServices& s, App&, const Paths&) { s.click(kStartQuizX, kStartQuizY); }},
    {"quiz-loaded",
     [](CapturingServices& s, App&, const Paths& paths) {
         s.answerFileSelector(paths.oneRecordFile);
         s.click(kStartQuizX, kStartQuizY).click(kQuizLoadX, kQuizLoadY);
     },
     &Paths::oneRecordFile},
    {"learn", [](CapturingServices&, App& app, const Paths& paths) { app.startFile = paths.learnFile; },
     &Paths::learnFile},
}};

// Equal pixels in the window and here prove little if both show the wrong
// screen: a screen with a file loaded must name the file.
bool showsFileName(const CapturingServices& services, const std::string& path)
{
    const std::string name = fileNameOf(path);
    return std::any_of(services.textsDrawn().begin(), services.textsDrawn().end(),
                       [&](const DrawnText& drawn) { return drawn.text.find(name) != std::string::npos; });
}

// Runs the whole program from its start until the script has run out, the
// way the real program starts, and returns whether it got that far.
bool runUntilIdle(const Journey& journey, CapturingServices& services, App& app, const Paths& paths)
{
    journey.prepare(services, app, paths);
    try {
        const int status = runProgram(app);
        std::fprintf(stderr, "%s: the program ended with status %d before the script ran out\n", journey.name,
                     status);
        return false;
    } catch (const ScriptExhausted&) {
        return services.scriptDone();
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
    if (journey.shownFile && !showsFileName(services, paths.*journey.shownFile)) {
        std::fprintf(stderr, "%s: the screen does not name the file %s\n", journey.name,
                     fileNameOf(paths.*journey.shownFile).c_str());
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
