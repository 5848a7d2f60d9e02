/*
 * Prints learning files through scripted dialogs and compares the recorded pages with exact
 * positions, texts and fonts. A test fills the store, queues the answers for the order question,
 * the printer dialog and the font dialog, and then runs printLearnFile, which uses them up in that
 * order. The recorded alerts and journal show how far a run got when it printed nothing. The
 * application also remembers the last font between printouts, so the tests on fonts run several
 * printouts on one TestApp.
 */
#include "core/PrintLearnFile.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

void fillStore(App& app, const std::string& definition1, const std::string& definition2, const Records& records,
               const std::string& fileName = "basis.LQO")
{
    // The file name becomes the name of the print job and the start of the title; an empty one
    // makes the date take its place.
    app.store.currentFileName = fileName;
    ::fillStore(app.store, definition1, definition2, records);
}

// The height is in points, as the font dialog gives it. Printing turns it into dots as points *
// dpi / 72, so 12 points become 50 at 300 dpi.
FontRequest pointFont(int points)
{
    FontRequest font;
    font.face = "DejaVu Serif";
    font.height = points;
    return font;
}

// Prints with order 1..3, an accepted printer of the given resolution and a
// 12-point font; returns the one document printed.
PrintedDocument printOnce(TestApp& t, int order, int dpi = 360)
{
    // The answers must be queued before the call, since printLearnFile asks its questions while it
    // runs.
    t.services.answerAlerts({order});
    t.services.answerPrinterDialog(true, dpi);
    t.services.answerFontDialog(pointFont(12));
    printLearnFile(t.app);
    EXPECT_EQ(t.services.documents().size(), 1u);
    // The check above does not stop the test, so an empty document is returned here rather than
    // calling back() on an empty list.
    return t.services.documents().empty() ? PrintedDocument{} : t.services.documents().back();
}

// Keeps height and text in printing order; x and font are left out and checked separately where
// they matter.
std::vector<std::pair<int, std::string>> placed(const std::vector<PrintedText>& page)
{
    std::vector<std::pair<int, std::string>> out;
    for (const auto& text : page) out.emplace_back(text.y, text.text);
    return out;
}

}  // namespace

TEST(PrintLearnFile, WithoutFirstDefinitionNothingIsPrinted)
{
    TestApp t;
    fillStore(t.app, "", "Englisch", numberedRecords(3));
    // The printer would be accepted, so an empty document list can only come from the missing
    // definition.
    t.services.answerPrinterDialog(true);
    printLearnFile(t.app);
    ASSERT_EQ(t.services.alerts().size(), 1u);
    EXPECT_EQ(t.services.alerts()[0].icon, 1);
    EXPECT_EQ(t.services.alerts()[0].message, "Bitte erst eine Datei laden !");
    EXPECT_EQ(t.services.alerts()[0].buttons, "    OK    ");
    EXPECT_TRUE(t.services.documents().empty());
}

TEST(PrintLearnFile, CancelInOrderQuestionOrPrintDialogPrintsNothing)
{
    TestApp t;
    fillStore(t.app, "Deutsch", "Englisch", numberedRecords(3));
    // Answers are button numbers counted from 1, and 4 is "Abbruch".
    t.services.answerAlerts({4});
    printLearnFile(t.app);
    ASSERT_EQ(t.services.alerts().size(), 1u);
    EXPECT_EQ(t.services.alerts()[0].icon, 2);
    EXPECT_EQ(t.services.alerts()[0].message, "Sortier-Richtung beim Drucken ?");
    EXPECT_EQ(t.services.alerts()[0].buttons, "Orginal|Feld 1|Feld 2|Abbruch");

    t.services.answerAlerts({1});
    t.services.answerPrinterDialog(false);
    printLearnFile(t.app);
    EXPECT_TRUE(t.services.documents().empty());
    const auto& journal = t.services.journal();
    // The journal covers both runs. Its one printer dialog belongs to the second, so the first
    // ended at the order question. The font dialog comes after an accepted printer and is
    // therefore never reached.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "printer-dialog:basis.LQO"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "font-dialog"), 0);
}

TEST(PrintLearnFile, WithoutThePrintingSupportTheUserIsToldBeforeAnyQuestion)
{
    TestApp t;
    fillStore(t.app, "Deutsch", "Englisch", numberedRecords(3));
    t.services.setPrintingAvailable(false);
    t.services.answerPrinterDialog(true);
    printLearnFile(t.app);
    // The order question is an alert too, so a single alert shows that it was not asked.
    ASSERT_EQ(t.services.alerts().size(), 1u);
    EXPECT_EQ(t.services.alerts()[0].message,
              "Drucken ist nicht möglich: Die Druckunterstützung des Programms fehlt.|Bitte installieren Sie Lernquirl neu.");
    EXPECT_TRUE(t.services.documents().empty());
    const auto& journal = t.services.journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "printer-dialog:basis.LQO"), 0);
}

TEST(PrintLearnFile, FirstPageInFileOrder)
{
    TestApp t;
    fillStore(t.app, "Deutsch", "Englisch", {{"Haus", "house"}, {"Baum", "tree"}});
    const PrintedDocument doc = printOnce(t, 1, 300);
    EXPECT_EQ(doc.name, "basis.LQO");
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 1u);
    // Entry n stands at 190 + 130 * n with its partner 50 below: entry 1 at 320 and 370, entry 2
    // at 450 and 500.
    const std::vector<std::pair<int, std::string>> expected = {{100, std::string("basis.LQO  mit 2 Datensätzen.")},
                                                               {100, "05.03.1994"},
                                                               {180, "Deutsch"},
                                                               {230, "Englisch"},
                                                               {320, "Haus"},
                                                               {370, "house"},
                                                               {450, "Baum"},
                                                               {500, "tree"}};
    EXPECT_EQ(placed(doc.pages[0]), expected);
    for (const auto& text : doc.pages[0]) {
        SCOPED_TRACE(text.text);
        // The date shares the title's line at y 100 and is set apart only by its x.
        EXPECT_EQ(text.x, text.text == "05.03.1994" ? 2000 : 200);
        EXPECT_EQ(text.font.height, 12 * 300 / 72);
        EXPECT_EQ(text.font.face, "DejaVu Serif");
    }
}

TEST(PrintLearnFile, SortedOrdersIndentThePartner)
{
    // The three orders all differ: the file begins with Haus, field 1 with Baum, and field 2 with
    // awning, the partner of Zelt.
    const Records records = {{"Haus", "house"}, {"Baum", "tree"}, {"Zelt", "awning"}};
    struct Row {
        const char* name;
        int order;
        std::vector<std::pair<int, std::string>> expected;
    };
    // Sorting by field 2 also swaps the two definitions in the head. In both sorted orders the
    // partner gets three spaces in front, which file order does not add.
    const Row rows[] = {
        {"Feld 1",
         2,
         {{180, "Deutsch"},
          {230, "Englisch"},
          {320, "Baum"},
          {370, "   tree"},
          {450, "Haus"},
          {500, "   house"},
          {580, "Zelt"},
          {630, "   awning"}}},
        {"Feld 2",
         3,
         {{180, "Englisch"},
          {230, "Deutsch"},
          {320, "awning"},
          {370, "   Zelt"},
          {450, "house"},
          {500, "   Haus"},
          {580, "tree"},
          {630, "   Baum"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, "Deutsch", "Englisch", records);
        // This prints at 360 dpi, yet the heights match those of the 300 dpi page above: positions
        // do not scale with the resolution, only the font does.
        const PrintedDocument doc = printOnce(t, row.order);
        ASSERT_EQ(doc.pages.size(), 1u);
        auto lines = placed(doc.pages[0]);
        lines.erase(lines.begin(), lines.begin() + 2);  // title and date
        EXPECT_EQ(lines, row.expected);
    }
}

TEST(PrintLearnFile, PageBreaks)
{
    struct Row {
        const char* name;
        int records;
        std::vector<std::size_t> textsPerPage;  // two per entry, four more for the head of page 1
        std::string lastEntry;
        int lastEntryY;
    };
    // Page 1 holds 25 entries below its head, 4 + 2 * 25 = 54 texts; later pages have no head and
    // hold 27, again 54 texts. There entry n stands at 130 * n, so the first partner is at 180. A
    // page that fills up starts the next one at once, which is why 25 and 52 records end with an
    // empty page.
    const Row rows[] = {
        {"no records", 0, {4}, "Englisch", 230},
        {"one full page ends with an empty one", 25, {54, 0}, "word025", 190 + 25 * 130 + 50},
        {"26th entry on top of page 2", 26, {54, 2}, "word026", 180},
        {"second page holds 27", 52, {54, 54, 0}, "word052", 27 * 130 + 50},
        {"53rd entry on page 3", 53, {54, 54, 2}, "word053", 180},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, "Deutsch", "Englisch", numberedRecords(row.records));
        const PrintedDocument doc = printOnce(t, 1);
        std::vector<std::size_t> sizes;
        for (const auto& page : doc.pages) sizes.push_back(page.size());
        EXPECT_EQ(sizes, row.textsPerPage);
        // The last page may be empty, so the last entry is looked for on the last page that has
        // texts.
        const std::vector<PrintedText>* last = nullptr;
        for (const auto& page : doc.pages) {
            if (!page.empty()) last = &page;
        }
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->back().text, row.lastEntry);
        EXPECT_EQ(last->back().y, row.lastEntryY);
        if (row.records == 0) {
            EXPECT_EQ(doc.pages[0][0].text, std::string("basis.LQO  mit 0 Datensätzen."));
        }
    }
}

TEST(PrintLearnFile, WithoutFileNameTheDateNamesJobAndTitle)
{
    TestApp t;
    fillStore(t.app, "Deutsch", "Englisch", numberedRecords(1), "");
    t.services.setToday("17.11.2026");
    const PrintedDocument doc = printOnce(t, 1);
    EXPECT_EQ(doc.name, "17.11.2026");
    ASSERT_FALSE(doc.pages.empty());
    // The wording keeps its plural even for a single record.
    EXPECT_EQ(doc.pages[0][0].text, std::string("17.11.2026  mit 1 Datensätzen."));
}

// A cancelled font dialog used to print with the height already converted
// for the last printout, converting it a second time.
TEST(PrintLearnFile, CancelledFontDialogNeverConvertsTwice)
{
    TestApp t;
    fillStore(t.app, "Deutsch", "Englisch", numberedRecords(1));
    // All calls share one TestApp, so the remembered font carries over and the documents pile up;
    // the newest is the last. An empty font stands for a cancelled font dialog.
    auto printWithFont = [&](std::optional<FontRequest> font, int dpi) {
        t.services.answerAlerts({1});
        t.services.answerPrinterDialog(true, dpi);
        t.services.answerFontDialog(std::move(font));
        printLearnFile(t.app);
        return t.services.documents().back().pages.at(0).at(0).font;
    };

    const FontRequest plain = printWithFont(std::nullopt, 300);
    // Integer division rounds down: 3000 / 72 gives 41.
    EXPECT_EQ(plain.height, 10 * 300 / 72) << "before any printout a plain 10-point sans";
    EXPECT_NE(plain.face.find("Sans"), std::string::npos);

    EXPECT_EQ(printWithFont(pointFont(14), 600).height, 14 * 600 / 72);
    const FontRequest again = printWithFont(std::nullopt, 600);
    // 14 points at 600 dpi give 116 dots. Converting those 116 again would give 966.
    EXPECT_EQ(again.height, 14 * 600 / 72);
    EXPECT_EQ(again.face, "DejaVu Serif");
    EXPECT_EQ(printWithFont(std::nullopt, 300).height, 14 * 300 / 72) << "the choice is kept in points";
    ASSERT_TRUE(t.app.lastPrintFont);
    // Still 14 after printouts at two resolutions: the conversion works on a copy and leaves the
    // remembered font in points.
    EXPECT_EQ(t.app.lastPrintFont->height, 14);
}
