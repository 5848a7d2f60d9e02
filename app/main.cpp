// Lernquirl: start-up of the real program over Qt.

#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "core/App.h"
#include "core/FileReports.h"
#include "core/Progress.h"
#include "core/TextTables.h"
#include "ui/qt/QtServices.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Without any display Qt would abort with an English message about plugins;
// say plainly what is missing instead.
bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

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
    if (!displayAvailable()) {
        TextTables texts;
        fillTexts(texts);
        std::fputs(texts.text(Text::NoDisplay).c_str(), stderr);
        return 1;
    }
    // Whole-number scale factors keep the pixel drawing crisp on high-DPI screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Qt reads options of its own from the command line; the program takes
    // nothing from it but the name of a learning file.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Lernquirl"));

    // Qt's own dialogs (file, print, font) speak German like the rest of the program.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QtServices services;
    auto app = std::make_unique<App>(services);
    if (!line.file.empty()) app->startFile = line.file;
    app->progress.file = historyFile();
    app->progress.desiredRetention = line.retentionPercent / 100.0;
    return runProgram(*app);
}
