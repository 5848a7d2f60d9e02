/*
 * Shows the loaded file as a list of ten records at a time, two text lines each, in file order or
 * sorted by either field. runFileOverview builds the screen and then waits for events; input
 * changes the scroll position and the order in App, and drawOverviewList turns these into rows.
 * Both values outlive the screen, and nothing here resets them on opening. A step may push
 * overviewTop past either end, so a change to it must be followed by drawOverviewList, which pulls
 * it back into range.
 */
#include "learn/FileOverview.h"

#include "base/PaddedNumber.h"
#include "core/App.h"
#include "core/LearnFile.h"
#include "core/ScreenKit.h"
#include "core/ScreenLifecycle.h"
#include "learn/LearnWidgets.h"

#include <algorithm>
#include <array>

namespace {

constexpr LabelledButton kPanel{9, 627, 10, 410, -1};
constexpr ArrowButton kScrollUp{15, 84, 120, 155, 50, 129, ArrowDirection::Up, Text::ScrollUp};
constexpr ArrowButton kScrollDown{15, 84, 155, 190, 50, 181, ArrowDirection::Down, Text::ScrollDown};
constexpr LabelledButton kBack{15, 84, 250, 275, 31};
constexpr LabelledButton kLoad{15, 84, 40, 65, 28};

// One table pairs each button with its order. Drawing, the pressed look and the hit test all walk
// it, so a further order needs an entry here and a case in rowLines.
struct OrderButton {
    LabelledButton button;
    OverviewOrder order;
};
constexpr std::array<OrderButton, 3> kOrderButtons{{
    {{15, 84, 325, 350, 76}, OverviewOrder::FileOrder},
    {{15, 84, 350, 375, 77}, OverviewOrder::Field1},
    {{15, 84, 375, 400, 78}, OverviewOrder::Field2},
}};

constexpr EmblemSettings kEmblem{35, 207, Palette::LightGrey};

// Tied to the 36-pixel row pitch in drawOverviewList and to the height of the list box; change
// them together.
constexpr int kRows = 10;
constexpr int kRowX = 95;
constexpr int kListX = 90, kListY = 40, kListWidth = 525, kListHeight = 357;
constexpr std::size_t kRowBlanks = 180;
constexpr std::size_t kEmptyRowBlanks = 250;

// The file line stands above the list box and ends with it.
constexpr int kFileLineX = 100, kFileLineY = 18;
constexpr int kFileLineRight = 617;

constexpr int kButtonsX1 = 15, kButtonsX2 = 84;

enum class Outcome { Stay, Back };

// The canvas gets the line padded with blanks, the element list the bare text over the same area.
void drawFileLine(App& app)
{
    Canvas& c = app.canvas;
    c.selectFont(app.textFont);
    c.setForeground(Palette::DarkRed);
    c.setBackground(Palette::LightGrey);
    c.setBackgroundMode(BackgroundMode::Opaque);
    // A line drawn again after a load wipes the tail of the longer line before.
    c.setClip(kFileLineX, kFileLineY, kFileLineRight - kFileLineX + 1, c.lineHeight());
    const std::string line = fileStatusText(app, kFileLineRight - kFileLineX);
    c.drawText(kFileLineX, kFileLineY, padToEdge(c, line, kFileLineX, kFileLineRight, 0));
    c.clearClip();
    app.services.elements().text(kFileLineX, kFileLineRight, kFileLineY, kFileLineY + c.lineHeight() - 1, line);
}

void buildOverview(App& app)
{
    // The overview covers the screen it was opened from, buttons and all.
    app.services.elements().beginScreen();
    app.services.setCursorShape(CursorShape::Hourglass);
    keepWindowOnScreen(app);

    drawButton(app, kPanel.on(app));
    drawButton(app, kScrollUp);
    drawButton(app, kScrollDown);
    drawButton(app, kBack.on(app));
    drawButton(app, kLoad.on(app));
    drawOrderButtons(app);
    drawTextBox(app, 90, 40, 617, 400);
    app.emblem = kEmblem;
    drawEmblemCalm(app);
    drawFileLine(app);

    app.services.setCursorShape(CursorShape::Arrow);
    drawOverviewList(app);
}

// The count is fixed, not measured: the blanks only have to reach past the list's clip, which cuts
// the surplus. Drawn opaque, they wipe what a longer row left there.
std::string withBlanks(const std::string& text, std::size_t blanks)
{
    return text + std::string(blanks, ' ');
}

struct RowLines {
    std::string upper;
    std::string lower;
};

// Field 1 always stands on the upper line; the field that gives the order
// starts at the left edge and the other is indented.
RowLines rowLines(const App& app, int k)
{
    const RecordStore& store = app.store;
    // Rows past the last record are drawn as pure blanks, so that a shorter file leaves no old
    // text behind. With 4 records, rows 5 to 10 come out blank.
    if (k > store.recordCount) return {std::string(kEmptyRowBlanks, ' '), std::string(kEmptyRowBlanks, ' ')};
    switch (app.overviewOrder) {
        case OverviewOrder::FileOrder:
            return {withBlanks(PaddedNumber(k, 3, 0) + "  " + store.record(k).text1, kRowBlanks),
                    withBlanks(std::string(8, ' ') + store.record(k).text2, kRowBlanks)};
        // Here k is a place in the sorted view, not a record number. otherPos leads from an entry
        // to its partner's place in the other view, so the two views must stem from the same
        // rebuildIndex.
        case OverviewOrder::Field1:
            return {withBlanks(store.view1[k].text, kRowBlanks),
                    withBlanks(std::string(6, ' ') + store.view2[store.view1[k].otherPos].text, kRowBlanks)};
        case OverviewOrder::Field2:
            return {withBlanks(std::string(6, ' ') + store.view1[store.view2[k].otherPos].text, kRowBlanks),
                    withBlanks(store.view2[k].text, kRowBlanks)};
    }
    return {};
}

// The scroll position stays, so the same rows then show other records. The event loop redraws the
// list itself.
void selectOrder(App& app, OverviewOrder order)
{
    if (order == app.overviewOrder) return;
    app.overviewOrder = order;
    drawOrderButtons(app);
}

// The sorted views must be rebuilt before the list is drawn again, or the field orders would still
// show the earlier index. With an empty chosenPath the index is left as it is.
void loadIntoOverview(App& app)
{
    loadLearnFile(app);
    if (app.store.chosenPath.empty()) return;
    app.store.rebuildIndex();
}

// The step is applied unchecked; the redraw at the end of the event loop limits it.
void scroll(App& app, const ArrowButton& button, int step)
{
    pressArrowButton(app, button, [&] { app.overviewTop += step; });
}

Outcome actOnClick(App& app, const ClickPosition& click)
{
    if (kLoad.hit(click)) {
        pressButton(app, kLoad.on(app), [&] { loadIntoOverview(app); });
        if (!app.store.chosenPath.empty()) drawFileLine(app);
    } else if (kScrollUp.hit(click)) {
        scroll(app, kScrollUp, -1);
    } else if (kScrollDown.hit(click)) {
        scroll(app, kScrollDown, +1);
    } else if (kBack.hit(click)) {
        pressButton(app, kBack.on(app), [] { return AfterPress::LeaveScreen; });
        return Outcome::Back;
    } else {
        // A click on the border between two order buttons selects nothing new.
        for (const OrderButton& o : kOrderButtons)
            if (o.button.hit(click)) selectOrder(app, o.order);
    }
    return Outcome::Stay;
}

// Needed on a redraw because the panel covers only x 9 to 627 and y 10 to 410, which leaves a
// margin around it.
void clearClientArea(App& app)
{
    Canvas& c = app.canvas;
    c.setPenWidth(1);
    c.setFill(FillStyle::Solid);
    c.setForeground(Palette::White);
    c.filledRectangle(0, 0, 637, 419);
}

}  // namespace

void runFileOverview(App& app)
{
    ScreenServices& s = app.services;
    buildOverview(app);
    ClickPosition click;
    // A view of its own: the second click of the double click on "Übersicht"
    // does not act here.
    ViewInput view;
    for (;;) {
        const Event event = view.take(app, s.waitEvent());
        click.record(app, event);
        if (event.kind == EventKind::CloseRequest) confirmQuit(app);
        if (event.kind == EventKind::Redraw) {
            // The overview keeps no image of itself: it is built anew.
            clearClientArea(app);
            buildOverview(app);
            continue;
        }
        if (const int entries = scrollRowsOf(event, kRows); entries != 0) {
            // The list keeps within the same limits as with the arrow buttons.
            app.overviewTop += entries;
            drawOverviewList(app);
            continue;
        }
        if (event.kind == EventKind::Key && event.key == KeyCode::Escape) {
            if (event.autoRepeat) continue;
            s.pause(app.pauseTicks);
            pressButton(app, kBack.on(app), [] { return AfterPress::LeaveScreen; });
            return;
        }
        if (!pressBeganAfterPause(app, event)) continue;
        // Only the arrows step with every click.
        if (event.doubleClick && !kScrollUp.hit(click) && !kScrollDown.hit(click)) continue;
        // Both bounds are exclusive, so only x from 16 to 83 reaches the buttons. A click
        // elsewhere still redraws the list below.
        if (kButtonsX1 < click.x && click.x < kButtonsX2 && actOnClick(app, click) == Outcome::Back) return;
        s.setCursorShape(CursorShape::Arrow);
        drawOverviewList(app);
    }
}

// Neighbouring buttons share an edge, at y 350 and 375. The pressed one is drawn last so that no
// raised neighbour paints over its edge.
void drawOrderButtons(App& app)
{
    for (const OrderButton& o : kOrderButtons) drawButton(app, o.button.on(app));
    for (const OrderButton& o : kOrderButtons)
        if (o.order == app.overviewOrder) drawButtonPressed(app, o.button.on(app));
}

void drawOverviewList(App& app)
{
    Canvas& c = app.canvas;
    c.setClip(kListX, kListY, kListWidth, kListHeight);
    c.selectFont(app.textFont);
    c.setForeground(Palette::Black);
    c.setBackground(Palette::White);
    c.setBackgroundMode(BackgroundMode::Opaque);

    if (app.overviewTop < 0) {
        app.overviewTop = 0;
        app.services.beep();
    }
    // The highest top puts the last record in the bottom row: with 25 records a top of 16 exceeds
    // 25 - 10 = 15 and becomes 15, which shows records 16 to 25. The max keeps the top from going
    // negative in a file shorter than ten.
    if (app.store.recordCount - kRows < app.overviewTop) {
        app.overviewTop = std::max(app.store.recordCount - kRows, 0);
        app.services.beep();
    }

    for (int i = 1; i <= kRows; ++i) {
        const RowLines lines = rowLines(app, app.overviewTop + i);
        // Row 1 has its lines at y 43 and 59, row 10 at 367 and 383, within the clip's 40 to 396.
        c.drawText(kRowX, 36 * i + 7, lines.upper);
        c.drawText(kRowX, 36 * i + 23, lines.lower);
    }
    c.clearClip();
}
