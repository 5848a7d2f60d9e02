// Measures how long the program takes from its start to the first frame on
// the screen: starts it, watches a patch of the screen where the background
// pattern of the start screen (or of the learn screen, for a file named on
// the command line) shows until the pattern is there, then ends the program. Runs on the display it is given (the
// measuring script's virtual one, without a window manager, where the window opens at the top left corner).
//
//     lernquirl_first_frame RUNS PROGRAM [ARGUMENT...]
//
// prints one line per run: the milliseconds to the first frame.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

// A patch of the screens' background, clear of their panels and buttons.
constexpr int kPatchX = 400, kPatchY = 380, kPatchSize = 8;
constexpr QRgb kPatternBackground = qRgb(255, 255, 255);
constexpr qint64 kGiveUpMs = 10000;

// The checker pattern, white and one colour alternating pixel by pixel: grey
// on the start screen, green on the learn screen that a file named on the
// command line opens.
bool showsPattern(const QImage& patch)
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
    return (foreground | 0xFF000000u) != kPatternBackground;
}

// Milliseconds from the start of the program to the pattern, or -1.
qint64 measureOnce(QScreen& screen, const QString& program, const QStringList& arguments)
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
        if (showsPattern(patch)) {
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
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fputs("usage: lernquirl_first_frame RUNS PROGRAM [ARGUMENT...]\n", stderr);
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
    const QString program = QString::fromLocal8Bit(argv[2]);
    QStringList arguments;
    for (int i = 3; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    for (int run = 0; run < runs; ++run) {
        const qint64 ms = measureOnce(*screen, program, arguments);
        if (ms < 0) {
            std::fputs("the first frame did not appear\n", stderr);
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(ms));
        std::fflush(stdout);
    }
    return 0;
}
