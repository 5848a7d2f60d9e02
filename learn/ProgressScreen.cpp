/*
 * Gathers the progress of the loaded file once into a ProgressPicture, draws it section by
 * section, and then handles events until the back button is pressed. The drawing functions only
 * read that picture, so its numbers stay fixed while the screen is open. A snapshot of the
 * finished canvas answers redraws and is put back before printing, because printing grabs whatever
 * the canvas shows.
 */
#include "learn/ProgressScreen.h"

#include "core/App.h"
#include "core/Progress.h"
#include "core/ScreenKit.h"
#include "core/ScreenLifecycle.h"
#include "progress/DayNumber.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int kLeft = 20;
constexpr int kRight = 617;
constexpr int kTitleY = 20;
constexpr int kCountsY = 50;
constexpr int kStackY1 = 68, kStackY2 = 82;
constexpr int kForecastY = 94;
constexpr int kBarBase = 214, kBarMaxHeight = 90;
// Fourteen bars must fit between kLeft and kRight: the last starts at 28 + 13 * 42 = 574 and ends
// at 601. A wider pitch or more forecast days would run past 617.
constexpr int kBarPitch = 42, kBarWidth = 28;
constexpr int kCalendarY = 246;
// Twelve columns end at 50 + 11 * 16 + 12 = 238, well left of the missed list at 330, and seven
// rows end at 266 + 6 * 16 + 12 = 374, inside the panel that ends at 410.
constexpr int kCellTop = 266, kCellLeft = 50, kCellPitch = 16, kCellSize = 13;
constexpr int kWeeks = 12;
constexpr int kMissedX = 330;
constexpr int kMissedTop = 266, kMissedPitch = 13, kMissedShown = 10;

ScreenButton printButton(const App& app)
{
    return {430, 520, 14, 39, app.message(26)};
}
ScreenButton backButton(const App& app)
{
    return {527, 617, 14, 39, app.message(22)};
}

// Selects its own font, colour and background mode, so callers need not prepare the canvas, but
// the font stays selected afterwards. The width and line height registered with the elements are
// measured in that font.
void text(App& app, int x, int y, const std::string& s, const FontRequest& font, Colour colour)
{
    Canvas& c = app.canvas;
    c.selectFont(font);
    c.setBackgroundMode(BackgroundMode::Transparent);
    c.setForeground(colour);
    c.drawText(x, y, s);
    // Every text of the picture reads to a screen reader where it stands.
    app.services.elements().text(x, x + c.textWidth(s), y, y + c.lineHeight() - 1, s);
}

void box(Canvas& c, int x1, int y1, int x2, int y2, Colour fill)
{
    c.setPenWidth(1);
    c.setFill(FillStyle::Solid);
    c.setForeground(fill);
    c.filledRectangle(x1, y1, x2, y2);
    // The outline comes after the fill, so that its black lies over the edge of the coloured area.
    c.setForeground(Palette::Black);
    c.rectangleOutline(x1, y1, x2, y2);
}

// The counts, and one bar split in their proportions.
void drawCounts(App& app, const FileProgress& p)
{
    const std::string line = app.text(Text::ProgressNew) + std::to_string(p.newCount) + "      " +
                             app.text(Text::ProgressLearning) + std::to_string(p.learningCount) + "      " +
                             app.text(Text::ProgressKnown) + std::to_string(p.knownCount);
    text(app, kLeft, kCountsY, line, app.textFont, Palette::Black);
    Canvas& c = app.canvas;
    box(c, kLeft, kStackY1, kRight, kStackY2, Palette::White);
    const int total = p.newCount + p.learningCount + p.knownCount;
    // A file without records keeps the empty white bar, and the divisions below never see zero.
    if (total == 0) return;
    const int inner = kRight - kLeft - 1;
    // Multiplying before dividing keeps the proportion in whole numbers. With 10 new, 20 learning
    // and 10 known, inner is 596, so newEnd is 21 + 149 = 170 and learningEnd is 21 + 447 = 468.
    const int learningEnd = kLeft + 1 + inner * (p.newCount + p.learningCount) / total;
    const int newEnd = kLeft + 1 + inner * p.newCount / total;
    // The new part is the white box already drawn. Neighbouring parts share their border column,
    // and a learning share too small for one pixel is left out.
    if (learningEnd > newEnd) box(c, newEnd, kStackY1, learningEnd, kStackY2, Palette::Yellow);
    if (kRight > learningEnd && p.knownCount > 0) box(c, learningEnd, kStackY1, kRight, kStackY2, Palette::Green);
}

// Fourteen bars, today's red, each with its count above and its day below.
void drawForecast(App& app, const ProgressPicture& picture)
{
    text(app, kLeft, kForecastY, app.text(Text::ProgressForecast), app.textFont, Palette::DarkRed);
    const auto& days = picture.counts.forecast;
    // The highest count fills kBarMaxHeight; the floor of 1 prevents a division by zero when
    // nothing comes due.
    const int most = std::max(1, *std::max_element(days.begin(), days.end()));
    Canvas& c = app.canvas;
    c.setForeground(Palette::Black);
    c.setPenWidth(1);
    c.line(kLeft, kBarBase, kRight + 1, kBarBase);
    const std::string weekdays = app.text(Text::WeekdayInitials);
    for (int i = 0; i < kForecastDays; ++i) {
        const int count = days[static_cast<std::size_t>(i)];
        const int x = kLeft + 8 + i * kBarPitch;
        // With a highest count of 6, a count of 4 gives 4 * 90 / 6 = 60 pixels. A small count
        // beside a very large one can round to 0 and then shows as a flat line on the base.
        const int height = count * kBarMaxHeight / most;
        if (count > 0)
            box(c, x, kBarBase - height, x + kBarWidth - 1, kBarBase, i == 0 ? Palette::Red : Palette::Blue);
        const std::string number = std::to_string(count);
        // The number is measured for centring before text() selects any font, so the small font
        // must be chosen here.
        c.selectFont(app.smallFont);
        text(app, x + (kBarWidth - c.textWidth(number)) / 2, kBarBase - height - 13, number, app.smallFont,
             Palette::Black);
        // The weekday text holds three bytes for each day, Monday first, of which two are shown:
        // Wednesday is 2 and starts at byte 6.
        const int wd = weekday(picture.today + i);
        const std::string label =
            i == 0 ? app.text(Text::ProgressToday) : weekdays.substr(static_cast<std::size_t>(wd) * 3, 2);
        // Measuring the label relies on the small font that the call for the number left selected.
        text(app, x + (kBarWidth - c.textWidth(label)) / 2, kBarBase + 3, label, app.smallFont, Palette::Black);
    }
}

// Twelve columns of weeks, Monday at the top; a practised day is green.
void drawCalendar(App& app, const ProgressPicture& picture)
{
    text(app, kLeft, kCalendarY, app.text(Text::ProgressCalendar), app.textFont, Palette::DarkRed);
    const std::string weekdays = app.text(Text::WeekdayInitials);
    for (int row = 0; row < 7; ++row)
        text(app, kLeft, kCellTop + row * kCellPitch, weekdays.substr(static_cast<std::size_t>(row) * 3, 2),
             app.smallFont, Palette::Black);
    // Steps back to this week's Monday and then eleven weeks more, so that today falls in the last
    // column. For day 20000, a Friday (4), this gives 20000 - 4 - 77 = 19919; column 11 starts at
    // 19996 and today stands in row 4.
    const int firstMonday = picture.today - weekday(picture.today) - (kWeeks - 1) * 7;
    Canvas& c = app.canvas;
    for (int week = 0; week < kWeeks; ++week) {
        for (int row = 0; row < 7; ++row) {
            const int day = firstMonday + week * 7 + row;
            // The rest of the current week has no squares yet.
            if (day > picture.today) continue;
            const bool practised =
                std::binary_search(picture.practisedDays.begin(), picture.practisedDays.end(), day);
            const int x = kCellLeft + week * kCellPitch;
            const int y = kCellTop + row * kCellPitch;
            box(c, x, y, x + kCellSize - 1, y + kCellSize - 1, practised ? Palette::Green : Palette::White);
            if (day == picture.today) {
                c.setForeground(Palette::Red);
                // The red frame lies one pixel outside the square, within the three-pixel gap
                // between squares, so it touches no neighbour.
                c.rectangleOutline(x - 1, y - 1, x + kCellSize, y + kCellSize);
            }
        }
    }
}

void drawMissed(App& app, const ProgressPicture& picture)
{
    text(app, kMissedX, kCalendarY, app.text(Text::ProgressMissed), app.textFont, Palette::DarkRed);
    Canvas& c = app.canvas;
    // Long records are cut off at the right edge of the panel. The clip must be cleared again at
    // the end, or later drawing outside this area, such as the buttons, would be lost.
    c.setClip(kMissedX, kMissedTop, kRight - kMissedX, kMissedShown * kMissedPitch);
    if (picture.missed.empty())
        text(app, kMissedX, kMissedTop, app.text(Text::ProgressNoMisses), app.smallFont, Palette::Black);
    for (std::size_t i = 0; i < picture.missed.size(); ++i) {
        const auto& [record, misses] = picture.missed[i];
        const int y = kMissedTop + static_cast<int>(i) * kMissedPitch;
        text(app, kMissedX, y, std::to_string(misses) + app.text(Text::ProgressTimes), app.smallFont,
             Palette::Red);
        text(app, kMissedX + 30, y, record, app.smallFont, Palette::Black);
    }
    c.clearClip();
}

// Prints the canvas as it stands at the call, so the caller must first restore the finished
// picture. Without a printer from the dialog nothing is grabbed or printed.
void printPicture(App& app, const std::string& fileName)
{
    if (!app.services.printingAvailable()) {
        app.services.showNotice(app.text(Text::PrintingUnavailable));
        return;
    }
    const std::string name = app.text(Text::ProgressPrintTitle) + fileName;
    std::unique_ptr<Printer> printer = app.services.printerDialog(name);
    if (!printer) return;
    const ImageHandle picture = app.canvas.grabImage(0, 0, Canvas::kWidth - 1, Canvas::kHeight - 1);
    // About 17 cm wide at the printer's resolution, two centimetres in from the left.
    const int dpi = printer->deviceVerticalDpi();
    // At 300 dots per inch the picture stands 240 dots in and is 2010 dots wide.
    printer->startDocument(name);
    printer->drawPicture(dpi * 8 / 10, dpi * 8 / 10, dpi * 67 / 10, *picture);
    printer->newPage();
    printer->endDocument();
}

}  // namespace

ProgressPicture gatherProgress(App& app)
{
    ProgressPicture picture;
    picture.fileName = app.store.currentFileName;
    picture.today = todayNumber(app);
    const std::vector<StoredRecord> records = loadedFileMemory(app, true);
    picture.counts = summarize(records, reviewHistory(app).model(), picture.today);
    std::vector<RecordKey> keys;
    // The store counts its records from 1 to recordCount inclusive.
    for (int i = 1; i <= app.store.recordCount; ++i) keys.push_back(keyOfRecord(app, i));
    // The oldest square of the calendar lies at most 77 + 6 = 83 days back, so a start 84 days
    // back covers them all.
    picture.practisedDays = reviewHistory(app).practisedDays(keys, picture.today - kWeeks * 7);
    for (const int i : mostMissed(records, kMissedShown)) {
        // mostMissed returns indices into records, which start at 0, while the store starts at 1:
        // index 0 pairs records[0] with record(1).
        const LearnRecord& r = app.store.record(i + 1);
        const StoredRecord& m = records[static_cast<std::size_t>(i)];
        // Misses of both directions are added, the same sum by which mostMissed ranks.
        picture.missed.emplace_back(r.text1 + " \xE2\x80\x93 " + r.text2, m.memory[0].misses + m.memory[1].misses);
    }
    return picture;
}

void drawProgressPicture(App& app, const ProgressPicture& picture, Colour pattern)
{
    drawScreenBackground(app, pattern);
    drawButton(app, 9, 627, 8, 410, "");
    Canvas& c = app.canvas;
    // A long file name is cut off six pixels before the print button: 430 - 20 - 6 leaves 404
    // pixels.
    c.setClip(kLeft, kTitleY, printButton(app).x1 - kLeft - 6, 16);
    text(app, kLeft, kTitleY, app.text(Text::ProgressTitle) + picture.fileName, app.textFont, Palette::DarkRed);
    c.clearClip();
    drawCounts(app, picture.counts);
    drawForecast(app, picture);
    drawCalendar(app, picture);
    drawMissed(app, picture);
    drawButton(app, printButton(app));
    drawButton(app, backButton(app));
}

void runProgressScreen(App& app, Colour pattern)
{
    app.services.setCursorShape(CursorShape::Hourglass);
    const ProgressPicture picture = gatherProgress(app);
    drawProgressPicture(app, picture, pattern);
    checkSnapshotMemory(app);
    // Must follow the complete drawing, since redraws and the printout both come from this image.
    ImageHandle snapshot = app.canvas.grabImage(0, 0, Canvas::kWidth - 1, Canvas::kHeight - 1);
    app.services.setCursorShape(CursorShape::Arrow);
    ClickPosition click;
    for (;;) {
        const Event event = app.services.waitEvent();
        click.record(app, event);
        if (event.kind == EventKind::CloseRequest) confirmQuit(app);
        if (event.kind == EventKind::Redraw) {
            app.canvas.putImage(0, 0, snapshot);
            continue;
        }
        std::optional<ClickPosition> at;
        if (event.kind == EventKind::Key && event.key == KeyCode::Escape) {
            // Escape becomes a click in the middle of the back button and so takes the same path
            // as a real press; other keys leave the position empty and are ignored.
            at = middleOf(backButton(app));
        } else if (event.kind != EventKind::Key && pressBeganAfterPause(app, event)) {
            at = click;
        }
        if (!at) continue;
        const ScreenButton print = printButton(app);
        const ScreenButton back = backButton(app);
        if (inside(at->x, at->y, print.x1, print.x2, print.y1, print.y2)) {
            pressButton(app, print, [&] {
                // The picture goes to paper as it stands, without the pressed button.
                app.canvas.putImage(0, 0, snapshot);
                printPicture(app, picture.fileName);
            });
        } else if (inside(at->x, at->y, back.x1, back.x2, back.y1, back.y2)) {
            pressButton(app, back, [] { return AfterPress::LeaveScreen; });
            return;
        }
    }
}
