/*
 * Answers questions about the machine, such as screen size, date, free disk space and memory, and
 * draws random numbers from the generator in Impl.
 */
#include "ui/qt/QtServicesImpl.h"

#include "base/TextFile.h"

#include <QDate>
#include <QScreen>

#include <new>

ScreenSize QtServices::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect r = screen->geometry();
    return {r.width(), r.height()};
}

int QtServices::randomInt(int n)
{
    // The distribution needs a range that is not reversed, and n = 0 would ask for 0 to -1. With n
    // = 6 the results run from 0 to 5.
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(impl_->random);
}

std::string QtServices::todayText()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

std::optional<std::uint64_t> QtServices::freeDiskBytes(const std::string& folder)
{
    return freeBytesIn(folder);
}

bool QtServices::canAllocate(std::size_t bytes)
{
    // A real trial, freed at once: nothing else tells whether this much can be had.
    const std::unique_ptr<std::byte[]> trial(new (std::nothrow) std::byte[bytes]);
    return trial != nullptr;
}
