// Lernquirl: start-up of the real program over Qt.

#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "app/WindowSystem.h"
#include "core/App.h"
#include "core/FileReports.h"
#include "core/Progress.h"
#include "core/TextTables.h"
#include "ui/qt/QtServices.h"

#include <QApplication>
#include <QLocale>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Qt ends the program with abort() when it cannot open any window system: a
// display that is named but not there, or a Wayland socket without Qt's
// Wayland plugin. While the application object is built, Qt's messages are
// held back; if it fails, the user reads the German message instead of Qt's
// and the program ends with status 1, and if it succeeds they go out as usual.
// Qt's message handler is a plain function, so what it needs lives in one
// place of its own for that time.
class WindowSystemStart {
public:
    explicit WindowSystemStart(std::string failureText)
    {
        State& s = state();
        s.failureText = std::move(failureText);
        s.previous = qInstallMessageHandler(&WindowSystemStart::hold);
    }
    ~WindowSystemStart()
    {
        State& s = state();
        qInstallMessageHandler(s.previous);
        for (const Held& held : s.held) {
            const QMessageLogContext context(held.file.c_str(), held.line, held.function.c_str(),
                                             held.category.c_str());
            qt_message_output(held.type, context, held.text);
        }
        s.held.clear();
    }
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string file;
        int line;
        std::string function;
        std::string category;
        QString text;
    };
    struct State {
        std::string failureText;
        QtMessageHandler previous = nullptr;
        std::vector<Held> held;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        State& s = state();
        if (type == QtFatalMsg) {
            std::fputs(s.failureText.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(1);
        }
        s.held.push_back({type, context.file ? context.file : "", context.line,
                          context.function ? context.function : "", context.category ? context.category : "",
                          text});
    }
};

// The examples are installed beside the program: PREFIX/share/lernquirl/beispiele
// for PREFIX/bin/lernquirl.
std::string examplesFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "/usr/share/lernquirl/beispiele";
    return (program.parent_path().parent_path() / "share" / "lernquirl" / "beispiele").string();
}

// Converts without any window, so it runs where no display exists.
int convertFromCommandLine(const CommandLine& line)
{
    std::random_device seed;
    std::uniform_int_distribution<int> number(0, 99);
    CountMasks masks;
    masks.k1 = number(seed);
    masks.k2 = number(seed);
    masks.k3 = number(seed);
    const ConversionResult result = convertFile(line.file, line.convertTo, masks);
    std::fputs((result.message + "\n").c_str(), result.ok ? stdout : stderr);
    return result.ok ? 0 : 1;
}

// The review history's file, as the program will use it.
std::string historyFile()
{
    return defaultHistoryFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")).string();
}

}  // namespace

int main(int argc, char* argv[])
{
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(usageText(examplesFolder(), historyFile()).c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::fputs(versionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Misuse:
            std::fprintf(stderr, "lernquirl: %s\n\n%s", line.problem.c_str(),
                         usageText(examplesFolder(), historyFile()).c_str());
            return 2;
        case CommandLine::Action::Convert:
            return convertFromCommandLine(line);
        case CommandLine::Action::Run:
            break;
    }
    const DisplayEnvironment environment{std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                         std::getenv("WAYLAND_DISPLAY")};
    TextTables texts;
    fillTexts(texts);
    if (noDisplayNamed(environment)) {
        std::fputs(texts.text(Text::NoDisplay).c_str(), stderr);
        return 1;
    }
    if (const std::string platform = chosenPlatform(environment); !platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    // Whole-number scale factors keep the pixel drawing crisp on high-DPI screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Qt reads options of its own from the command line; the program takes
    // nothing from it but the name of a learning file.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::optional<WindowSystemStart> start(std::in_place,
                                           fillIn(texts.text(Text::DisplayUnusable), {namedDisplay(environment)}));
    QApplication application(qtArgc, qtArgv);
    start.reset();
    QApplication::setApplicationName(QStringLiteral("Lernquirl"));
    // The desktop entry's name: on Wayland the app id, which ties the window
    // to its entry, icon and listing.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.lernquirl.lernquirl"));

    // Qt's own dialogs (file, print, font) speak German like the rest of the
    // program; their translation is loaded when the first of them opens.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QtServices services;
    auto app = std::make_unique<App>(services);
    if (!line.file.empty()) app->startFile = line.file;
    app->progress.file = historyFile();
    app->progress.desiredRetention = line.retentionPercent / 100.0;
    const int status = runProgram(*app);
    // The review history and every file are closed with the App.
    app.reset();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Qt 6.4's Wayland teardown has been seen to wait forever for its
        // event thread, which waits in wl_display_read_events: the window
        // stays frozen and the process never ends. Everything of the
        // program's own is closed by now; should Qt's teardown not be done in
        // a few seconds, the process ends without it.
        std::thread([status] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::fflush(nullptr);
            std::_Exit(status);
        }).detach();
    }
    return status;
}
