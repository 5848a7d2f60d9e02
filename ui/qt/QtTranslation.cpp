#include "ui/qt/QtTranslation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void useGermanQtTexts()
{
    static const bool installed = [] {
        // Lives as long as the application, which keeps only a pointer to it.
        static QTranslator translator;
        if (!translator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                             QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return false;
        return QApplication::installTranslator(&translator);
    }();
    (void)installed;
}
