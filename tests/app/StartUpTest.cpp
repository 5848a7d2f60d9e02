/*
 * Runs the program's start against scripted services and reads back the exit status, the alerts,
 * the window frame and the loaded records. Tests that go through runProgram queue the close
 * request and the alert answers first, because the call returns only when the program has ended.
 * The others call one start-up step directly on a prepared TestApp. The last test swaps in
 * services whose window fails to open, to see that a thrown failure still becomes a message and a
 * status.
 */
#include "app/StartUp.h"

#include "TestApp.h"

#include "base/ErrorTrap.h"
#include "core/LearnFile.h"
#include "core/ScreenLifecycle.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
    bool refused;
};

}  // namespace

TEST(StartUp, RefusesScreensSmallerThan640x450)
{
    // Exactly 640 x 450 passes, so both limits are inclusive. Each refused row fails in one
    // dimension only, 639 x 480 in width and 800 x 449 in height, which tests the two halves of
    // the check separately.
    const ScreenCase cases[] = {
        {"exactly 640 x 450", 640, 450, false},
        {"639 wide", 639, 480, true},
        {"449 high", 800, 449, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ScriptedServices services;
        services.setScreenSize(row.width, row.height);
        App app(services);
        // An accepted screen leads into the main loop, which needs a close request and a "Ja" to
        // end with status 0. A refused one must end before that and gets only its one alert.
        if (!row.refused) {
            services.closeRequest();
            services.answerAlerts({1});  // "Ja"
        }
        const int status = runProgram(app);
        if (row.refused) {
            EXPECT_EQ(status, 1);
            EXPECT_FALSE(services.windowOpen());
            ASSERT_EQ(services.alerts().size(), 1u);
            EXPECT_EQ(services.alerts()[0].icon, 1);
            EXPECT_NE(services.alerts()[0].message.find("640"), std::string::npos);
            EXPECT_EQ(services.alerts()[0].buttons, "    OK    ");
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(services.windowTitle(), "Lernquirl");
            EXPECT_EQ(services.currentFrame().width, 640);
            EXPECT_EQ(services.currentFrame().height, 441);
        }
    }
}

TEST(StartUp, KeepWindowOnScreenPullsBackAWindowDraggedOff)
{
    TestApp t;
    t.app.screenWidth = 1024;
    t.app.screenHeight = 768;
    // The right edge would lie at 900 + 640 = 1540, beyond 1024, so left becomes 384; the top of
    // -20 rises to 0.
    t.services.setWindowFrame({900, -20, 640, 441});
    keepWindowOnScreen(t.app);
    EXPECT_EQ(t.services.currentFrame().left, 1024 - 640);
    EXPECT_EQ(t.services.currentFrame().top, 0);

    // Now the two opposite edges: left goes from -5 to 0, and 500 + 441 = 941 exceeds 768, so top
    // becomes 327.
    t.services.setWindowFrame({-5, 500, 640, 441});
    keepWindowOnScreen(t.app);
    EXPECT_EQ(t.services.currentFrame().left, 0);
    EXPECT_EQ(t.services.currentFrame().top, 768 - 441);
}

TEST(StartUp, SnapshotMemoryFailureEndsTheProgramAfterTheMessage)
{
    TestApp t;
    t.services.setMemoryAvailable(false);
    t.app.screenSnapshot = t.canvas().grabImage(0, 0, 10, 10);
    try {
        checkSnapshotMemory(t.app);
        // FAIL leaves the test at once, so the checks below run only after a ProgramExit was
        // caught.
        FAIL() << "the program went on without memory";
    } catch (const ProgramExit& exit) {
        EXPECT_NE(exit.status, 0);
    }
    ASSERT_EQ(t.services.alerts().size(), 1u);
    EXPECT_EQ(t.services.alerts()[0].message, t.app.message(2));
    EXPECT_FALSE(t.app.screenSnapshot);
    EXPECT_FALSE(t.services.windowOpen());
}

TEST(StartUp, AFileNamedAtStartOpensLikeALoad)
{
    const CurrentFolderGuard guard;
    TempDir dir;
    const std::string good = dir.write("basis.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(3)));
    // The broken file stops after its second line, with no records behind it.
    const std::string bad = dir.write("kaputt.LQO", "Lernquirl       \r\n3\r\n");
    std::filesystem::create_directories(dir.path("Łódź/Русский"));
    const std::string foreign =
        dir.write("Łódź/Русский/Słówka.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(3)));
    struct Case {
        const char* name;
        std::string path;
        int count;
        std::size_t alerts;
    };
    const Case cases[] = {{"readable file", good, 3, 0},
                          {"broken file", bad, 0, 1},
                          {"in Polish and Russian folders", foreign, 3, 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ScriptedServices services;
        App app(services);
        app.startFile = row.path;
        services.closeRequest();
        services.answerAlerts({1});  // the usual alert, if any, then "Ja" to quit
        if (row.alerts) services.answerAlerts({1});
        // Start somewhere else in each round; otherwise the folder check below could pass on what
        // the previous row left behind.
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        EXPECT_EQ(runProgram(app), 0);
        // As after choosing it in the file selector: a bare name proposed for
        // saving ("C-Datei") lands beside the file.
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(row.path).parent_path());
        EXPECT_EQ(app.store.recordCount, row.count);
        EXPECT_EQ(app.store.currentFileName, fileNameOf(row.path));
        // The quit question adds one alert to those of the row, and the assertion also protects
        // the index below.
        ASSERT_GE(services.alerts().size(), row.alerts + 1);
        if (row.alerts) {
            EXPECT_EQ(services.alerts()[0].message, app.message(62));
        }
        if (row.count) {
            EXPECT_EQ(app.learnPos, 1);
            EXPECT_EQ(app.store.view1[1].text, "Wort001");
        }
    }
}

TEST(StartUp, ARelativePathWithAFolderPartOpensTheFileItNames)
{
    // The folder of the file becomes current only after the path was
    // resolved from where the program was started.
    const CurrentFolderGuard guard;
    TempDir dir;
    std::filesystem::create_directories(dir.path("rel/rel"));
    dir.write("rel/x.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(3)));
    // A decoy: resolving "rel/x.LQO" again from inside "rel" would find this file and give 7
    // records instead of 3.
    dir.write("rel/rel/x.LQO", learnFileBytes("Falsch", "Falsch", numberedRecords(7)));
    std::filesystem::create_directories(dir.path("cases"));
    dir.write("cases/sheet.csv", "Deutsch;Englisch\r\nHaus;house\r\nBaum;tree\r\n");
    struct Case {
        const char* name;
        std::string path;
        int count;
    };
    const Case cases[] = {{"a learning file beside a folder of the same name", "rel/x.LQO", 3},
                          {"a table in a folder", "cases/sheet.csv", 2}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The previous run moved the current folder to that of its file, so the relative path
        // needs its starting point back.
        std::filesystem::current_path(dir.path(""));
        ScriptedServices services;
        App app(services);
        app.startFile = row.path;
        services.closeRequest();
        services.answerAlerts({1});
        EXPECT_EQ(runProgram(app), 0);
        EXPECT_EQ(app.store.recordCount, row.count);
        EXPECT_TRUE(isSameFile(app.file.recordsFilePath, dir.path(row.path))) << app.file.recordsFilePath;
        EXPECT_TRUE(services.alerts().size() == 1U) << "a notice besides the quit question";
    }
}

namespace {

// A world whose window cannot be opened, failing the way the test asks.
template <class Failure>
class FailingWindowServices : public ScriptedServices {
public:
    void openWindow(int, int, int, int) override { throw Failure(); }
};

struct TrapFailure53 : TrapFailure {
    TrapFailure53() : TrapFailure(53) {}
};

// Not a TrapFailure, so it brings no number of its own and must be reported under
// kFailureInternal.
struct LogicFailure : std::logic_error {
    LogicFailure() : std::logic_error("kaputt") {}
};

// Status 2 sets a failure apart from a refused screen, which gives 1, and from a normal end, which
// gives 0.
template <class Failure>
void expectOrderlyEnd(const std::string& number)
{
    FailingWindowServices<Failure> services;
    App app(services);
    EXPECT_EQ(runProgram(app), 2);
    ASSERT_EQ(services.alerts().size(), 1u);
    EXPECT_NE(services.alerts()[0].message.find("Nr. " + number), std::string::npos)
        << services.alerts()[0].message;
    EXPECT_EQ(services.alerts()[0].buttons, "    OK    ");
}

}  // namespace

TEST(StartUp, AnUntrappedFailureEndsWithAMessageAndItsNumber)
{
    expectOrderlyEnd<TrapFailure53>("53");
    expectOrderlyEnd<LogicFailure>(std::to_string(kFailureInternal));
}
