/*
 * Holds the drawing and input steps that screens share: the background, the shortened status line,
 * the snapshot and the filtering of presses and repeats. A ViewInput or withoutRepeats puts an
 * empty event in place of a refused one, so the later steps, pressBeganAfterPause and
 * scrollRowsOf, find nothing to act on.
 */
#include "core/ScreenKit.h"

#include "base/Utf8.h"

void drawScreenBackground(App& app, Colour pattern)
{
    app.services.elements().beginScreen();
    Canvas& c = app.canvas;
    c.setPenWidth(1);
    c.setFill(FillStyle::CheckerFill);
    c.setForeground(pattern);
    c.setBackground(Palette::White);
    c.filledRectangle(0, 0, 637, 419);
    c.setFill(FillStyle::Solid);
    c.setForeground(Palette::Black);
    c.rectangleOutline(0, 0, 637, 419);
}

std::string fitWithEllipsis(Canvas& canvas, const std::string& text, int maxWidth)
{
    if (canvas.textWidth(text) <= maxWidth) return text;
    const std::string ellipsis = "…";
    std::string_view cut = text;
    // Drops whole characters, not bytes, so a UTF-8 sequence is never split. The loop also ends
    // when nothing is left, and then the ellipsis alone is returned.
    while (!cut.empty() && canvas.textWidth(std::string(cut) + ellipsis) > maxWidth)
        cut = withoutLastCharacter(cut);
    return std::string(cut) + ellipsis;
}

std::string fileStatusText(App& app, int maxWidth)
{
    return fileStatusText(app, maxWidth, std::to_string(app.store.recordCount));
}

std::string fileStatusText(App& app, int maxWidth, const std::string& countText)
{
    const std::string head = app.message(67);
    const std::string tail = app.message(68) + countText + app.message(65);
    // Only the file name gives way: with maxWidth 600, a head of 150 and a tail of 130 pixels, it
    // gets 320.
    const int room = maxWidth - app.canvas.textWidth(head) - app.canvas.textWidth(tail);
    return head + fitWithEllipsis(app.canvas, app.store.currentFileName, room) + tail;
}

bool pressBeganAfterPause(App& app, const Event& event)
{
    // Read even when no press began: a quick press latched with an event of
    // this pass is answered here and cannot read as held later.
    app.services.mouseButtons();
    if (event.pressed == 0) return false;
    app.services.pause(app.pauseTicks);
    return true;
}

void putSnapshotBack(App& app)
{
    if (app.screenSnapshot) app.canvas.putImage(0, 0, app.screenSnapshot);
}

void putSnapshotBackDisabled(App& app)
{
    app.services.disableWindow();
    putSnapshotBack(app);
    app.services.enableWindow();
}

int scrollRowsOf(const Event& event, int pageRows)
{
    if (event.kind == EventKind::Wheel) return event.wheelSteps;
    if (event.kind != EventKind::Key) return 0;
    switch (event.key) {
        case KeyCode::Up:
            return -event.keyPresses;
        case KeyCode::Down:
            return event.keyPresses;
        case KeyCode::PageUp:
            // Negative rows scroll up: with pageRows 10, two presses of Page Up give -20.
            return -pageRows * event.keyPresses;
        case KeyCode::PageDown:
            return pageRows * event.keyPresses;
        default:
            return 0;
    }
}

namespace {

Event ignored(App& app)
{
    // Reading the buttons takes a latched press away with the refused event.
    app.services.mouseButtons();
    return {};
}

}  // namespace

Event ViewInput::take(App& app, const Event& event)
{
    return admits(event) ? event : ignored(app);
}

Event withoutRepeats(App& app, const Event& event)
{
    return goesOnFromEarlierPress(event) ? ignored(app) : event;
}

bool ViewInput::admits(const Event& event)
{
    if (event.kind == EventKind::Key) {
        // One bit per key, so the KeyCode values must stay below 32.
        const std::uint32_t bit = 1U << static_cast<unsigned>(event.key);
        // A repeat never sets the bit: a key held since an earlier view stays refused until it is
        // pressed anew.
        if (event.autoRepeat) return (keysTaken_ & bit) != 0;
        keysTaken_ |= bit;
        return true;
    }
    if (event.pressed == 0) return true;
    if (event.doubleClick) return tookPress_;
    tookPress_ = true;
    return true;
}
