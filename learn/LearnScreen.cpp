#include "learn/LearnScreen.h"

#include "core/App.h"
#include "core/LearnFile.h"
#include "core/PrintLearnFile.h"
#include "core/ScreenKit.h"
#include "core/ScreenLifecycle.h"
#include "learn/DueCards.h"
#include "learn/FileOverview.h"
#include "learn/LearnWidgets.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kLearnMode = 2;
constexpr int kStepPauseTicks = 4;

constexpr LabelledButton kPanel{9, 627, 10, 225, -1};
constexpr LabelledButton kPrint{15, 84, 20, 45, 26};
constexpr LabelledButton kLoad{15, 84, 45, 70, 28};
constexpr LabelledButton kOverview{15, 84, 70, 95, 75};
constexpr LabelledButton kDirection{15, 84, 95, 120, 30};
constexpr ArrowButton kPrevious{15, 84, 130, 155, 50, 134, ArrowDirection::Up, Text::PreviousCard};
constexpr ArrowButton kNext{15, 84, 155, 180, 50, 176, ArrowDirection::Down, Text::NextCard};
constexpr LabelledButton kRandom{15, 84, 190, 215, 33};
constexpr LabelledButton kQuiz{9, 200, 285, 310, 4};
constexpr LabelledButton kEditor{9, 200, 315, 340, 5};
constexpr LabelledButton kBack{9, 200, 360, 385, 22};

constexpr EmblemSettings kEmblem{580, 180, Palette::LightGrey};

// The card's drawing area, x 90..614 and y 20..279. The file line shares its
// rows with the emblem, so it ends left of the emblem's box.
constexpr int kCardX = 90, kCardY = 20, kCardWidth = 525, kCardHeight = 260;
constexpr int kCardRight = kCardX + kCardWidth - 1;
constexpr int kFileLineRight = kEmblem.emblemX - 1;
constexpr int kTextX = 100;

enum class Outcome { Stay, Rebuild, Leave };

// A load may leave fewer records than the position shown; the card then
// moves to the last record instead of showing empty texts. A fresh start (0)
// begins with the first record.
void keepLearnPosInFile(App& app)
{
    app.learnPos = std::clamp(app.learnPos, 1, std::max<int>(app.store.recordCount, 1));
}

void buildLearnScreen(App& app)
{
    app.activeMode = kLearnMode;
    keepLearnPosInFile(app);
    app.services.setCursorShape(CursorShape::Hourglass);
    keepWindowOnScreen(app);

    drawScreenBackground(app, Palette::Green);
    drawButton(app, kPanel.on(app));
    drawButton(app, kPrint.on(app));
    drawButton(app, kLoad.on(app));
    drawButton(app, kOverview.on(app));
    drawButton(app, kDirection.on(app));
    drawButton(app, kPrevious);
    drawButton(app, kNext);
    drawButton(app, kRandom.on(app));
    drawTextBox(app, 90, 20, 617, 70);
    drawButton(app, kQuiz.on(app));
    drawButton(app, kEditor.on(app));
    drawButton(app, kBack.on(app));
    drawLearnProgressCorner(app);
    app.emblem = kEmblem;
    drawEmblemCalm(app);

    checkSnapshotMemory(app);
    app.screenSnapshot = app.canvas.grabImage(0, 0, 637, 419);
    app.services.setCursorShape(CursorShape::Arrow);
    drawLearnCard(app);
    drawLearnDueState(app, true);
}

void drawCardText(App& app, int y, const FontRequest& font, Colour foreground, Colour background,
                  const std::string& text, int minBlanks, int rightEdge)
{
    Canvas& c = app.canvas;
    c.selectFont(font);
    c.setForeground(foreground);
    c.setBackground(background);
    c.drawText(kTextX, y, padToEdge(c, text, kTextX, rightEdge, minBlanks));
    app.services.elements().text(kTextX, rightEdge, y, y + c.lineHeight() - 1, text);
}

void turnCard(App& app)
{
    const RecordStore& store = app.store;
    const int position = std::clamp(app.learnPos, 0, kMaxRecords);
    if (app.learnDirection == LearnDirection::Field1) {
        app.learnPos = store.view1[position].otherPos;
        app.learnDirection = LearnDirection::Field2;
    } else {
        app.learnPos = store.view2[position].otherPos;
        app.learnDirection = LearnDirection::Field1;
    }
}

// Steps back (cards < 0) or on; past the first or the last card the step
// stops there with a beep. Presses and notches that came while the screen
// was busy step as one, so the card keeps up with the person.
void stepCards(App& app, int cards)
{
    if (app.learnDueOnly) return stepDueCards(app, cards);
    app.learnPos += cards;
    if (cards < 0 && app.learnPos <= 0) {
        app.learnPos = 1;
        app.services.beep();
    }
    if (cards > 0 && app.learnPos > app.store.recordCount) {
        app.learnPos = app.store.recordCount;
        app.services.beep();
    }
}

// Every record is equally likely, the one shown included.
void jumpToRandomRecord(App& app)
{
    if (app.learnDueOnly) return jumpToRandomDueCard(app);
    const int count = app.store.recordCount;
    if (count <= 1) return;
    int drawn = 0;
    while (drawn <= 0) drawn = app.services.randomInt(count + 1);
    app.learnPos = drawn;
}

// The card changes at once; the pause keeps the pressed look visible.
template <class Change>
void changeCard(App& app, Change&& change)
{
    change(app);
    drawLearnCard(app);
    noteCardSeen(app);
    app.services.pause(kStepPauseTicks);
}

// An arrow pressed for a step of that many cards, back or on.
void stepWithArrow(App& app, int cards)
{
    const ArrowButton& arrow = cards < 0 ? kPrevious : kNext;
    pressArrowButton(app, arrow, [&] { changeCard(app, [cards](App& a) { stepCards(a, cards); }); });
}

void loadIntoLearnScreen(App& app)
{
    loadLearnFile(app);
    if (app.store.chosenPath.empty()) return;
    app.store.rebuildIndex();
    keepLearnPosInFile(app);
    dueCardsAfterLoad(app);
    drawLearnDueState(app, true);
}

Outcome leaveFor(App& app, const LabelledButton& button, int nextMode)
{
    pressButton(app, button.on(app), [&] {
        app.activeMode = nextMode;
        Canvas::releaseImage(app.screenSnapshot);
        return AfterPress::LeaveScreen;
    });
    return Outcome::Leave;
}

// cards: how many cards an arrow steps, for presses that came together.
Outcome actOnClick(App& app, const ClickPosition& click, int cards = 1)
{
    if (kPrint.hit(click)) {
        pressButton(app, kPrint.on(app), [&] { printLearnFile(app); });
    } else if (kLoad.hit(click)) {
        pressButton(app, kLoad.on(app), [&] { loadIntoLearnScreen(app); });
    } else if (kOverview.hit(click)) {
        // The overview covers the screen; it is built anew afterwards.
        pressButton(app, kOverview.on(app), [&] {
            runFileOverview(app);
            Canvas::releaseImage(app.screenSnapshot);
            return AfterPress::LeaveScreen;
        });
        return Outcome::Rebuild;
    } else if (kDirection.hit(click)) {
        pressButton(app, kDirection.on(app), [&] { changeCard(app, turnCard); });
    } else if (kPrevious.hit(click)) {
        stepWithArrow(app, -cards);
    } else if (kNext.hit(click)) {
        stepWithArrow(app, cards);
    } else if (kRandom.hit(click)) {
        pressButton(app, kRandom.on(app), [&] { changeCard(app, jumpToRandomRecord); });
    } else if (const LearnCornerClick corner = clickLearnProgressCorner(app, click);
               corner != LearnCornerClick::Missed) {
        if (corner == LearnCornerClick::Rebuild) return Outcome::Rebuild;
    } else if (kQuiz.hit(click)) {
        return leaveFor(app, kQuiz, 1);
    } else if (kEditor.hit(click)) {
        return leaveFor(app, kEditor, 3);
    } else if (kBack.hit(click)) {
        return leaveFor(app, kBack, 0);
    }
    return Outcome::Stay;
}

void showCard(App& app)
{
    app.services.setCursorShape(CursorShape::Arrow);
    drawLearnCard(app);
    drawLearnDueState(app, false);
}

// The button a key clicks: the arrows step, Space turns the card, Escape
// goes back.
std::optional<ClickPosition> keyClick(KeyCode key)
{
    switch (key) {
        case KeyCode::Left:
        case KeyCode::Up:
            return middleOf(kPrevious);
        case KeyCode::Right:
        case KeyCode::Down:
            return middleOf(kNext);
        case KeyCode::Space:
            return middleOf(kDirection);
        case KeyCode::Escape:
            return middleOf(kBack);
        default:
            return std::nullopt;
    }
}

// Only the arrows step with every click or repetition; a second click or a
// held key anywhere else would do again what the first did.
bool stepsWithEveryClick(const ClickPosition& at)
{
    return kPrevious.hit(at) || kNext.hit(at);
}

Outcome runLearnLoop(App& app)
{
    ScreenServices& s = app.services;
    ClickPosition click;
    ViewInput view;
    for (;;) {
        const Event event = view.take(app, s.waitEvent());
        click.record(app, event);
        if (event.kind == EventKind::Wheel) {
            // The notches turned towards the user step on, away back.
            stepWithArrow(app, event.wheelSteps);
            showCard(app);
            continue;
        }
        if (event.kind == EventKind::Key) {
            const std::optional<ClickPosition> keyed = keyClick(event.key);
            if (!keyed || (event.autoRepeat && !stepsWithEveryClick(*keyed))) continue;
            s.pause(app.pauseTicks);
            const Outcome outcome = actOnClick(app, *keyed, event.keyPresses);
            if (outcome != Outcome::Stay) return outcome;
            showCard(app);
            continue;
        }
        if (event.kind == EventKind::CloseRequest) confirmQuit(app);
        if (event.kind == EventKind::Redraw) {
            // Disabled while the card is restored, so that no click lands in between.
            s.disableWindow();
            putSnapshotBack(app);
            drawLearnCard(app);
            s.enableWindow();
            showCard(app);
            continue;
        }
        if (!pressBeganAfterPause(app, event)) continue;
        if (event.doubleClick && !stepsWithEveryClick(click)) continue;
        const Outcome outcome = actOnClick(app, click);
        if (outcome != Outcome::Stay) return outcome;
        showCard(app);
    }
}

}  // namespace

void runLearnMode(App& app)
{
    do {
        buildLearnScreen(app);
    } while (runLearnLoop(app) == Outcome::Rebuild);
}

void drawLearnCard(App& app)
{
    const RecordStore& store = app.store;
    const bool termIsField1 = app.learnDirection == LearnDirection::Field1;
    const SortedView& termView = termIsField1 ? store.view1 : store.view2;
    const SortedView& partnerView = termIsField1 ? store.view2 : store.view1;
    const ViewEntry& term = termView[std::clamp(app.learnPos, 0, kMaxRecords)];
    const std::string& partnerText = partnerView[std::clamp<int>(term.otherPos, 0, kMaxRecords)].text;
    const std::string& termDefinition = termIsField1 ? store.definition1 : store.definition2;
    const std::string& partnerDefinition = termIsField1 ? store.definition2 : store.definition1;

    Canvas& c = app.canvas;
    c.setBackgroundMode(BackgroundMode::Opaque);
    c.setClip(kCardX, kCardY, kCardWidth, kCardHeight);
    drawCardText(app, 25, app.smallFont, Palette::Black, Palette::White, termDefinition, 200, kCardRight);
    drawCardText(app, 47, app.textFont, Palette::Black, Palette::White, term.text, 100, kCardRight);
    drawCardText(app, 125, app.smallFont, Palette::DarkRed, Palette::LightGrey, partnerDefinition, 199,
                 kCardRight);
    drawCardText(app, 100, app.textFont, Palette::DarkRed, Palette::LightGrey, partnerText, 100, kCardRight);

    c.setClip(kCardX, kCardY, kFileLineRight - kCardX + 1, kCardHeight);
    c.selectFont(app.textFont);
    // Only a name that does not fit before the emblem is shortened; the
    // trailing blanks need no room of their own, the clip cuts them.
    const std::string fileLine = fileStatusText(app, kFileLineRight + 1 - kTextX);
    drawCardText(app, 200, app.textFont, Palette::DarkRed, Palette::LightGrey, fileLine, 20, kFileLineRight);
    c.clearClip();
}
