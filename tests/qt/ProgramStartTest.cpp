// The real program started where no window system can be opened: it says so
// in German and ends with status 1, never with Qt's abort.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Setting {
    const char* variable;
    const char* value;  // nullptr: unset
};

// The defaults stand for a run that did not end by itself: status stays -1, which fails the check
// for 1, and the errors text tells why.
struct ProgramRun {
    int status = -1;
    bool crashed = false;
    QString errors;
};

// Runs the program once with the test's own environment, less the four variables that choose a
// display, plus the given settings. The removal has to come first, or it would take away what a
// row sets.
ProgramRun runProgram(const std::vector<Setting>& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(variable));
    // As in a desktop session: without it the Wayland library says more.
    QTemporaryDir runtime;
    // The new folder is empty, so a Wayland socket looked up by name in it is not found, even on a
    // machine with a running Wayland session. The folder is deleted when the function returns,
    // after the program has ended.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const Setting& setting : settings)
        if (setting.value)
            environment.insert(QString::fromLatin1(setting.variable), QString::fromUtf8(setting.value));
    QProcess program;
    program.setProcessEnvironment(environment);
    // The macro has to be a string literal with the path of the built program, since
    // QStringLiteral accepts nothing else.
    program.start(QStringLiteral(LERNQUIRL_PROGRAM), {});
    ProgramRun run;
    // A start without a display should end at once, so 20 seconds is a generous limit. The second
    // wait lets the killed process end before the QProcess is destroyed.
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        run.errors = QStringLiteral("(still running)");
        return run;
    }
    // Qt gives a meaningful exit code only after a normal exit, so a crash is kept apart from the
    // status and checked first.
    run.crashed = program.exitStatus() == QProcess::CrashExit;
    run.status = program.exitCode();
    run.errors = QString::fromUtf8(program.readAllStandardError());
    return run;
}

}  // namespace

TEST(ProgramStart, WithoutAUsableDisplayItSaysSoAndEndsWithStatusOne)
{
    // The settings a row leaves out are missing from the program's environment: the row with no
    // settings runs without any of the four display variables.
    struct Row {
        const char* name;
        std::vector<Setting> settings;
        const char* named;  // the display the message names
    };
    // The message is expected to name what was tried with its value. With two displays set, both
    // appear in one text, the X display first: "DISPLAY=:4711, WAYLAND_DISPLAY=lernquirl-none".
    const Row rows[] = {
        {"no display at all", {}, "DISPLAY ist nicht gesetzt"},
        {"an X display that is not there", {{"DISPLAY", ":4711"}}, "DISPLAY=:4711"},
        {"an X display of no valid form", {{"DISPLAY", "garbage"}}, "DISPLAY=garbage"},
        {"a Wayland socket that is not there",
         {{"WAYLAND_DISPLAY", "lernquirl-none"}},
         "WAYLAND_DISPLAY=lernquirl-none"},
        {"a Wayland session whose socket is not there",
         {{"WAYLAND_DISPLAY", "lernquirl-none"}, {"XDG_SESSION_TYPE", "wayland"}},
         "WAYLAND_DISPLAY=lernquirl-none"},
        {"neither display there",
         {{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", "lernquirl-none"}},
         "DISPLAY=:4711, WAYLAND_DISPLAY=lernquirl-none"},
        {"a platform the user named that Qt does not have",
         {{"QT_QPA_PLATFORM", "lernquirl-none"}},
         "QT_QPA_PLATFORM=lernquirl-none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts a fresh process, so no setting carries over from the row before.
        const ProgramRun run = runProgram(row.settings);
        EXPECT_FALSE(run.crashed) << run.errors.toStdString();
        EXPECT_EQ(run.status, 1) << run.errors.toStdString();
        // The message must be the very first output. A warning written ahead of it would fail
        // here, even one that the searches for Qt's own words below do not know.
        EXPECT_TRUE(run.errors.startsWith(QString::fromUtf8("Lernquirl braucht eine grafische Oberfläche:")))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(row.named))) << run.errors.toStdString();
        // Only the German message: nothing of Qt's own.
        EXPECT_FALSE(run.errors.contains(QStringLiteral("qt."))) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("Reinstalling"))) << run.errors.toStdString();
    }
}
