// Lernquirl: start-up of the real program over Qt.

#include "app/App.h"
#include "app/StartUp.h"
#include "ui/qt/QtServices.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

// Without any display Qt would abort with an English message about plugins;
// say plainly what is missing instead.
bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[])
{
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
    // The name is the file system's own, byte for byte.
    if (argc >= 2) app->startFile = argv[1];
    return runProgram(*app);
}
