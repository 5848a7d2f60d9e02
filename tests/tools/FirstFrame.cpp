// Measures how long the program takes from its start to the first frame on
// the screen: starts it, watches a patch of the screen where the background
// pattern of the start screen (or of the learn screen, for a file named on
// the command line) shows until the pattern is there, then ends the program. Runs on the display it is given (the
// measuring script's virtual one, without a window manager, where the window opens at the top left corner).
//
//     lernquirl_first_frame RUNS [--learn-screen] PROGRAM [ARGUMENT...]
//
// prints one line per run: the milliseconds to the first frame, or with
// --learn-screen to the first frame of the complete learn screen (its panel
// drawn, not only its background), which a file named on the command line
// shows once it has been read.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A patch of the screens' background, clear of their panels and buttons.
constexpr int kPatchX = 400, kPatchY = 380, kPatchSize = 8;
constexpr QRgb kPatternBackground = qRgb(255, 255, 255);
constexpr qint64 kGiveUpMs = 10000;
// A patch inside the learn screen's upper panel, between its lines of text:
// plain panel grey once the panel is drawn.
constexpr int kPanelX = 300, kPanelY = 150;
constexpr QRgb kPanelGrey = qRgb(192, 192, 192);

bool showsPanel(const QImage& patch)
{
    for (int y = 0; y < patch.height(); ++y)
        for (int x = 0; x < patch.width(); ++x)
            if ((patch.pixel(x, y) | 0xFF000000u) != kPanelGrey) return false;
    return true;
}

// The checker pattern, white and one colour alternating pixel by pixel: grey
// on the start screen, green on the learn screen that a file named on the
// command line opens. With greenOnly, the grey pattern of a start screen
// drawn while a file is still being read does not count.
bool showsPattern(const QImage& patch, bool greenOnly)
{
    const QRgb foreground =
        (patch.pixel(0, 0) | 0xFF000000u) == kPatternBackground ? patch.pixel(1, 0) : patch.pixel(0, 0);
    for (int y = 0; y < patch.height(); ++y) {
        for (int x = 0; x < patch.width(); ++x) {
            const QRgb pixel = patch.pixel(x, y) | 0xFF000000u;
            if (pixel != (foreground | 0xFF000000u) && pixel != kPatternBackground) return false;
            if (x > 0 && pixel == (patch.pixel(x - 1, y) | 0xFF000000u)) return false;
        }
    }
    if (greenOnly && !(qGreen(foreground) > qRed(foreground) + 64 && qGreen(foreground) > qBlue(foreground) + 64))
        return false;
    return (foreground | 0xFF000000u) != kPatternBackground;
}

// Milliseconds from the start of the program to the pattern, or -1.
qint64 measureOnce(QScreen& screen, const QString& program, const QStringList& arguments, bool greenOnly)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted()) return -1;
    qint64 shownAfter = -1;
    while (clock.elapsed() < kGiveUpMs) {
        const QImage patch = screen.grabWindow(0, kPatchX, kPatchY, kPatchSize, kPatchSize).toImage();
        const bool complete =
            !greenOnly || showsPanel(screen.grabWindow(0, kPanelX, kPanelY, kPatchSize, kPatchSize).toImage());
        if (showsPattern(patch, greenOnly) && complete) {
            shownAfter = clock.elapsed();
            break;
        }
        if (process.state() == QProcess::NotRunning) break;
        QThread::usleep(500);
    }
    process.terminate();
    if (!process.waitForFinished(3000)) process.kill();
    process.waitForFinished(3000);
    return shownAfter;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool greenOnly = argc > 2 && std::strcmp(argv[2], "--learn-screen") == 0;
    const int first = greenOnly ? 3 : 2;
    if (argc <= first || std::atoi(argv[1]) < 1) {
        std::fputs("usage: lernquirl_first_frame RUNS [--learn-screen] PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fputs("no screen\n", stderr);
        return 1;
    }
    const int runs = std::atoi(argv[1]);
    const QString program = QString::fromLocal8Bit(argv[first]);
    QStringList arguments;
    for (int i = first + 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    for (int run = 0; run < runs; ++run) {
        const qint64 ms = measureOnce(*screen, program, arguments, greenOnly);
        if (ms < 0) {
            std::fputs("the first frame did not appear\n", stderr);
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(ms));
        std::fflush(stdout);
    }
    return 0;
}
