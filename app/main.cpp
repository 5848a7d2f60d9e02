// Lernquirl: start-up of the real program over Qt.

#include "app/StartUp.h"
#include "core/App.h"
#include "store/FileConversion.h"
#include "ui/Cp1252.h"
#include "ui/qt/QtServices.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// Without any display Qt would abort with an English message about plugins;
// say plainly what is missing instead.
bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

constexpr const char* kHelp =
    "Aufruf: lernquirl [DATEI]\n"
    "        lernquirl --convert EINGABE AUSGABE\n"
    "\n"
    "Ohne Angabe zeigt Lernquirl den Startbildschirm; eine Lernquirl-Datei oder\n"
    "Tabelle (.csv, .tsv, .txt) als DATEI \xC3\xB6"
    "ffnet Lernquirl gleich im Lernmodus.\n"
    "\n"
    "  --convert EINGABE AUSGABE  wandelt ohne Fenster zwischen Lernquirl-Datei,\n"
    "                             Tabelle mit Tabulatoren (.tsv, .txt) und\n"
    "                             Tabelle CSV (.csv); die Endung von AUSGABE\n"
    "                             bestimmt das Format\n"
    "  --help                     zeigt diese Hilfe\n";

// A path from the command line as the file functions take it: a program text.
std::string programPath(const char* argument)
{
    // A name the code page cannot hold cannot be opened, and reading reports that.
    const auto path = fromQString(QString::fromLocal8Bit(argument));
    return path ? *path : std::string(argument);
}

// Converts without any window, so it runs where no display exists.
int convertFromCommandLine(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("Aufruf: lernquirl --convert EINGABE AUSGABE\n", stderr);
        return 2;
    }
    std::random_device seed;
    std::uniform_int_distribution<int> number(0, 99);
    CountMasks masks;
    masks.k1 = number(seed);
    masks.k2 = number(seed);
    masks.k3 = number(seed);
    const ConversionResult result = convertFile(programPath(argv[2]), programPath(argv[3]), masks);
    std::fputs((result.message + "\n").c_str(), result.ok ? stdout : stderr);
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--convert") == 0) return convertFromCommandLine(argc, argv);
    if (!displayAvailable()) {
        std::fputs(
            "Lernquirl braucht eine grafische Oberfl\xC3\xA4"
            "che: kein Bildschirm gefunden "
            "(DISPLAY ist nicht gesetzt).\n"
            "Auf einem virtuellen Bildschirm: xvfb-run -s '-screen 0 1024x768x24' lernquirl\n",
            stderr);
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
    if (argc >= 2) app->startFile = programPath(argv[1]);
    return runProgram(*app);
}
