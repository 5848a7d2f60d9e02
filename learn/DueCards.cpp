/*
 * Limits the learning screen to cards that are new or due, and handles the corner with the switch
 * for it and the progress button. Switching on fills app.learnDueRecords, a flag per record
 * number, and moves app.learnPos onto a due card. Stepping and random jumps then work on the list
 * of due positions, which is built afresh from those flags on each call. Positions belong to the
 * sorted view of the current learning direction, so a position must go through termView before it
 * names a record. The flags describe one loaded file, so dueCardsAfterLoad has to run after
 * another is loaded.
 */
#include "learn/DueCards.h"

#include "core/App.h"
#include "core/Progress.h"
#include "core/ScreenKit.h"
#include "learn/ProgressScreen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

ScreenButton dueSwitch(const App& app)
{
    return {kLearnCorner.x1, kLearnCorner.x2, kCornerButton1Y1, kCornerButton1Y2, app.text(Text::StepDueButton)};
}

ScreenButton progressButton(const App& app)
{
    return {kLearnCorner.x1, kLearnCorner.x2, kCornerButton2Y1, kCornerButton2Y2, app.text(Text::ProgressButton)};
}

bool hits(const ScreenButton& b, const ClickPosition& click)
{
    return inside(click.x, click.y, b.x1, b.x2, b.y1, b.y2);
}

const SortedView& termView(const App& app)
{
    return app.learnDirection == LearnDirection::Field1 ? app.store.view1 : app.store.view2;
}

bool isDueAt(const App& app, int position)
{
    // Positions start at 1. The size check below also covers flags that were never filled or are
    // shorter than the store: such records count as not due.
    if (position < 1 || position > app.store.recordCount) return false;
    const int record = termView(app)[position].record;
    const std::vector<bool>& due = app.learnDueRecords;
    return record > 0 && static_cast<std::size_t>(record) < due.size() && due[static_cast<std::size_t>(record)];
}

// The positions come out in ascending order, which the binary searches in the callers rely on.
std::vector<int> duePositions(const App& app)
{
    std::vector<int> positions;
    for (int p = 1; p <= app.store.recordCount; ++p) {
        if (isDueAt(app, p)) positions.push_back(p);
    }
    return positions;
}

// Finds the due cards of the loaded file; false, with a notice, when there are none.
bool takeDueCards(App& app)
{
    app.learnDueRecords = newOrDueRecords(app);
    if (std::any_of(app.learnDueRecords.begin(), app.learnDueRecords.end(), [](bool b) { return b; })) return true;
    // With nothing due the mode is switched off here, so no caller is left in it with an empty
    // list.
    app.learnDueOnly = false;
    app.services.showNotice(app.text(Text::NothingDue));
    return false;
}

// A card that is not due gives way to the next due one, or the first.
void moveOntoADueCard(App& app)
{
    if (isDueAt(app, app.learnPos)) return;
    const std::vector<int> positions = duePositions(app);
    if (positions.empty()) return;
    // With due positions 2, 5 and 9, a card at 6 gives way to 9, and one at 10 wraps round to 2.
    const auto next = std::upper_bound(positions.begin(), positions.end(), app.learnPos);
    app.learnPos = next != positions.end() ? *next : positions.front();
}

void switchDueCards(App& app)
{
    if (app.learnDueOnly) {
        // Switching off keeps the current card; it is part of the full list anyway.
        app.learnDueOnly = false;
        return;
    }
    if (app.store.recordCount <= 0 || !takeDueCards(app)) return;
    app.learnDueOnly = true;
    // The screen draws the card when the press is over.
    moveOntoADueCard(app);
    // Must follow the move, since it records whichever card learnPos names.
    noteCardSeen(app);
}

}  // namespace

void drawLearnProgressCorner(App& app)
{
    drawButton(app, kLearnCorner.x1, kLearnCorner.x2, kDueFieldY1, kDueFieldY2, "");
    drawButton(app, dueSwitch(app));
    drawButton(app, progressButton(app));
}

void drawLearnDueState(App& app, bool fresh)
{
    // The switch stays drawn pressed for as long as the mode is on.
    if (app.learnDueOnly) {
        drawButtonPressed(app, dueSwitch(app));
    } else {
        drawButton(app, dueSwitch(app));
    }
    drawDueField(app, kLearnCorner, fresh);
}

LearnCornerClick clickLearnProgressCorner(App& app, const ClickPosition& click)
{
    if (hits(dueSwitch(app), click)) {
        pressButton(app, dueSwitch(app), [&] { switchDueCards(app); });
        return LearnCornerClick::Handled;
    }
    if (hits(progressButton(app), click)) {
        pressButton(app, progressButton(app), [&] {
            runProgressScreen(app, Palette::Green);
            // The snapshot is released once the progress screen has ended, and the Rebuild result
            // tells the caller that this screen has to be set up again.
            Canvas::releaseImage(app.screenSnapshot);
            return AfterPress::LeaveScreen;
        });
        return LearnCornerClick::Rebuild;
    }
    return LearnCornerClick::Missed;
}

// Takes abs(cards) steps, backward when cards is negative. At either end it beeps and stays on the
// last due card reached, without wrapping.
void stepDueCards(App& app, int cards)
{
    const std::vector<int> positions = duePositions(app);
    for (int i = 0; i < std::abs(cards); ++i) {
        if (cards < 0) {
            // lower_bound finds the first due position not before the current one, so the entry
            // ahead of it is the previous due card even if the current card is not due. With 2, 5
            // and 9, both 5 and 4 step back to 2, and 6 steps back to 5.
            const auto before = std::lower_bound(positions.begin(), positions.end(), app.learnPos);
            if (before == positions.begin()) return app.services.beep();
            app.learnPos = *(before - 1);
        } else {
            const auto after = std::upper_bound(positions.begin(), positions.end(), app.learnPos);
            if (after == positions.end()) return app.services.beep();
            app.learnPos = *after;
        }
    }
}

void jumpToRandomDueCard(App& app)
{
    const std::vector<int> positions = duePositions(app);
    const int count = static_cast<int>(positions.size());
    if (count == 0) return;
    // A draw of 0 is repeated, since drawn counts from 1; a single due card needs no draw.
    int drawn = count == 1 ? 1 : 0;
    while (drawn <= 0) drawn = app.services.randomInt(count + 1);
    app.learnPos = positions[static_cast<std::size_t>(drawn - 1)];
}

void dueCardsAfterLoad(App& app)
{
    if (!app.learnDueOnly) return;
    // The old flags belong to the previous file's record numbers, so they are found anew before
    // the position is checked. When nothing is due, the mode ends and learnPos stays.
    if (takeDueCards(app)) moveOntoADueCard(app);
}

void noteCardSeen(App& app)
{
    const int position = app.learnPos;
    if (position < 1 || position > app.store.recordCount) return;
    // The last argument is the side being learnt, 1 or 2, so each direction is recorded
    // separately.
    recordCardSeen(app, termView(app)[position].record, app.learnDirection == LearnDirection::Field1 ? 1 : 2);
}
