// The progress picture against a golden image of a scripted history, its
// way back and its printout.

#include "ScriptedServices.h"
#include "TestApp.h"

#include "core/Progress.h"
#include "learn/ProgressScreen.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The golden test both reads this file and, in its writing mode, replaces it, so both go through
// this one path.
const std::string kGolden = std::string(LERNQUIRL_TEST_DATA) + "/lernstand.png";

// Twelve records over five weeks: some right all along, some missed, some
// never asked, answered on scattered days; today is 20 March 2024.
void scriptedHistory(TestApp& t)
{
    // The position in this list is the record number used below: 1 is Haus, 3 is Hund, 8 is Fisch
    // and 10 is Schaf.
    fillStore(t.app.store, "Deutsch", "Englisch",
              {{"Haus", "house"},
               {"Baum", "tree"},
               {"Hund", "dog"},
               {"Katze", "cat"},
               {"Maus", "mouse"},
               {"Pferd", "horse"},
               {"Vogel", "bird"},
               {"Fisch", "fish"},
               {"Kuh", "cow"},
               {"Schaf", "sheep"},
               {"Ziege", "goat"},
               {"Ente", "duck"}});
    t.app.store.currentFileName = "TIERE.LQO";
    t.services.setToday("14.02.2024");
    ReviewHistory& history = reviewHistory(t.app);
    // Taken before the clock moves on, so that the days below count from 14 February.
    const int start = todayNumber(t.app);
    // One row of the history: day is an offset from start, and record counts from 1.
    struct Answer {
        int day;
        int record;
        bool right;
    };
    // Rows run in day order, so a record's answers reach the history oldest first. Day 35 is the
    // final today.
    const Answer answers[] = {
        {0, 1, true},   {0, 2, true},   {0, 3, false}, {0, 4, true},  {1, 3, false},  {1, 5, true},
        {2, 1, true},   {2, 2, true},   {2, 3, true},  {2, 6, false}, {5, 6, false},  {5, 7, true},
        {9, 3, false},  {9, 4, true},   {13, 1, true}, {13, 2, true}, {13, 6, true},  {20, 3, true},
        {20, 8, false}, {27, 8, false}, {27, 9, true}, {34, 1, true}, {34, 3, false}, {35, 8, true},
    };
    for (const Answer& a : answers) {
        // Each row is answered in both directions and so counts twice: Hund is wrong on days 0, 1,
        // 9 and 34, which makes 8 misses.
        for (int direction = 1; direction <= 2; ++direction) {
            const RecordKey key = keyOfRecord(t.app, a.record);
            history.answer(key, direction, start + a.day, a.right ? Grade::Good : Grade::Again, 2500);
        }
    }
    // Schaf is shown on day 16 in one direction but never answered, so it must still count as new.
    history.seen(keyOfRecord(t.app, 10), 1, start + 16);
    t.services.advanceDays(35);
}

bool samePixels(const Canvas& canvas, const QImage& golden, int& differing)
{
    // A picture of another size returns false with the count still 0, so a failure reporting 0
    // differing pixels means the sizes differ.
    differing = 0;
    if (golden.width() != Canvas::kWidth || golden.height() != Canvas::kHeight) return false;
    for (int y = 0; y < Canvas::kHeight; ++y)
        for (int x = 0; x < Canvas::kWidth; ++x)
            differing += (golden.pixel(x, y) & 0xFFFFFFu) != canvas.pixel(x, y) ? 1 : 0;
    return differing == 0;
}

TEST(ProgressScreen, MatchesTheGoldenImageOfAScriptedHistory)
{
    TestApp t;
    scriptedHistory(t);
    const ProgressPicture picture = gatherProgress(t.app);
    EXPECT_EQ(picture.counts.newCount, 3) << "Schaf was only seen; Ziege and Ente never met";
    EXPECT_EQ(picture.counts.newCount + picture.counts.learningCount + picture.counts.knownCount, 12);
    ASSERT_FALSE(picture.missed.empty());
    EXPECT_EQ(picture.missed.front(), (std::pair<std::string, int>{"Hund \xE2\x80\x93 dog", 8}));
    drawProgressPicture(t.app, picture, Palette::Green);

    const Canvas& canvas = t.canvas();
    // Setting the variable to any value, even an empty one, rewrites the golden file. The
    // comparison below then reads back what was just written, so such a run proves nothing about
    // the drawing.
    if (std::getenv("LERNQUIRL_WRITE_GOLDEN") != nullptr) {
        // The image wraps the canvas memory without copying it, four bytes to a pixel, so the
        // canvas must outlive the save.
        const QImage image(reinterpret_cast<const uchar*>(canvas.bits()), Canvas::kWidth, Canvas::kHeight,
                           Canvas::kWidth * 4, QImage::Format_RGB32);
        ASSERT_TRUE(image.save(QString::fromStdString(kGolden), "PNG"));
    }
    const QImage golden(QString::fromStdString(kGolden));
    ASSERT_FALSE(golden.isNull()) << kGolden;
    int differing = 0;
    EXPECT_TRUE(samePixels(canvas, golden, differing)) << differing << " pixels differ from " << kGolden;
}

TEST(ProgressScreen, PrintsThePictureAndGoesBack)
{
    TestApp t;
    scriptedHistory(t);
    // The dialog's answer and both clicks are queued before the screen runs, because
    // runProgressScreen returns only after the way back is taken.
    t.services.answerPrinterDialog(true, 600);
    t.services.click(475, 26);  // "Drucken"
    t.services.click(572, 26);  // "Zurück"
    runProgressScreen(t.app, Palette::Red);

    ASSERT_EQ(t.services.documents().size(), 1u);
    const PrintedDocument& doc = t.services.documents()[0];
    EXPECT_EQ(doc.name, "Lernstand TIERE.LQO");
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pictures.size(), 1u);
    const PrintedPicture& printed = doc.pictures[0];
    // 600 * 67 / 10 is 4020 dots, or 6.7 inches at 600 dots per inch.
    EXPECT_EQ(printed.width, 600 * 67 / 10) << "about 17 cm at the printer's resolution";
    ASSERT_EQ(printed.picture.width, Canvas::kWidth);
    ASSERT_EQ(printed.picture.height, Canvas::kHeight);
    // The printout is the picture as drawn, without the pressed button.
    EXPECT_EQ(printed.picture.pixels[static_cast<std::size_t>(26 * Canvas::kWidth + 475)], Palette::LightGrey);
    // Pixels lie row by row, so y * width + x finds a point; this one is on the left edge at y =
    // 100.
    EXPECT_EQ(printed.picture.pixels[static_cast<std::size_t>(100 * Canvas::kWidth + 0)], Palette::Black);
}

TEST(ProgressScreen, WithoutThePrintingSupportTheUserIsToldAndTheScreenStays)
{
    TestApp t;
    scriptedHistory(t);
    // The dialog's answer stays scripted as in the test above, so the missing support is what
    // makes the outcome differ.
    t.services.setPrintingAvailable(false);
    t.services.answerPrinterDialog(true, 600);
    t.services.click(475, 26);  // "Drucken"
    t.services.click(572, 26);  // "Zurück"
    runProgressScreen(t.app, Palette::Red);

    EXPECT_TRUE(t.services.documents().empty());
    ASSERT_EQ(t.services.alerts().size(), 1u);
    EXPECT_EQ(t.services.alerts()[0].message,
              "Drucken ist nicht möglich: Die Druckunterstützung des Programms fehlt.|Bitte installieren Sie Lernquirl neu.");
}

}  // namespace
