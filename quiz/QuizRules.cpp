#include "quiz/QuizRules.h"

#include "base/ErrorTrap.h"
#include "core/App.h"
#include "core/Progress.h"
#include "core/ScreenKit.h"
#include "core/ScreenLifecycle.h"
#include "quiz/DueQuestions.h"
#include "quiz/QuizDisplay.h"
#include "ui/EmblemArt.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int kMessageOutOfMemory = 2;
constexpr int kMessageLoadFirst = 25;
constexpr int kMessageBravo = 84;

constexpr int kWrongToneHz = 700;
constexpr int kWrongPauseTicks = 3;
constexpr int kHelpStripTicks = 30;
constexpr std::array<int, 10> kBravoTonesHz = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};

// The help strip covers the lower edge of the question box and most of the
// first answer row; the grabbed rectangle is restored afterwards.
constexpr int kStripGrabX1 = 88, kStripGrabY1 = 120, kStripGrabX2 = 637, kStripGrabY2 = 161;
constexpr int kStripX1 = 89, kStripY1 = 122, kStripX2 = 618, kStripY2 = 160;
constexpr int kStripTextX = 100, kStripTextY = 130;

int otherView(int view)
{
    return view == 1 ? 2 : 1;
}

// The lowest position of the view whose done mark is not set, or 0.
int lowestNotDone(RecordStore& store, int view)
{
    for (int p = 1; p <= store.recordCount; ++p)
        if (!store.doneShown(view, p)) return p;
    return 0;
}

// Positions outside the loaded records name no record of this file, so they
// have no partner in the other view: their cross reference may be left over
// from an earlier, larger file and must not reach a real entry.
int partnerPosition(const RecordStore& store, int view, int position)
{
    if (position < 1 || position > store.recordCount) return 0;
    return store.view(view)[position].otherPos;
}

[[noreturn]] void endForLackOfMemory(App& app)
{
    app.services.showNotice(app.message(kMessageOutOfMemory));
    shutdownApp(app);
    throw ProgramExit{1};
}

void showHelpStrip(App& app, const std::string& rightAnswer)
{
    if (!app.services.canAllocate(Canvas::imageBytes(kStripGrabX1, kStripGrabY1, kStripGrabX2, kStripGrabY2)))
        endForLackOfMemory(app);

    Canvas& c = app.canvas;
    app.helpStripImage = c.grabImage(kStripGrabX1, kStripGrabY1, kStripGrabX2, kStripGrabY2);
    c.setPenWidth(1);
    c.setFill(FillStyle::Solid);
    c.setForeground(Palette::Black);
    c.setBackground(Palette::Black);
    c.filledRectangle(kStripX1, kStripY1, kStripX2, kStripY2);
    c.selectFont(app.textFont);
    c.setBackgroundMode(BackgroundMode::Opaque);
    c.setForeground(Palette::Yellow);
    // A long answer is cut at the strip's edge instead of running over the panel.
    c.setClip(kStripX1, kStripY1, kStripX2 - kStripX1 + 1, kStripY2 - kStripY1 + 1);
    c.drawText(kStripTextX, kStripTextY, rightAnswer);
    c.clearClip();
    app.services.pause(kHelpStripTicks);
    c.putImage(kStripGrabX1, kStripGrabY1, app.helpStripImage);
    Canvas::releaseImage(app.helpStripImage);
}

// The emblem shows the judgement; a screen reader says it in words.
void announceJudgement(App& app, Text judgement)
{
    const EmblemSettings& e = kQuizEmblem;
    const int top = e.emblemY - kEmblemArtAbove;
    app.services.elements().announce(e.emblemX, e.emblemX + kEmblemWidth - 1, top, top + kEmblemHeight - 1,
                                     app.text(judgement));
}

void acceptRightAnswer(App& app, int shown, int q)
{
    app.quiz.lastAnswerWrong = false;
    drawEmblemCalm(app);
    announceJudgement(app, Text::JudgedRight);
    app.store.doneShown(shown, q) = true;
    app.quiz.attempts = 0;
    chooseQuestion(app);
}

void rejectWrongAnswer(App& app, int shown, int q, int c)
{
    RecordStore& store = app.store;
    QuizState& quiz = app.quiz;
    const int answer = otherView(shown);
    const SortedView& askedView = store.view(shown);
    const SortedView& answerView = store.view(answer);

    quiz.lastAnswerWrong = true;
    app.services.tone(kWrongToneHz, 1);
    drawEmblemStartled(app);
    announceJudgement(app, Text::JudgedWrong);
    ++quiz.attempts;
    const int rightPos = partnerPosition(store, shown, q);
    if (quiz.helpAfter > 0 && quiz.attempts >= quiz.helpAfter) showHelpStrip(app, answerView[rightPos].text);
    app.services.pause(kWrongPauseTicks);

    ++store.record(askedView[q].record).missCount;
    ++store.record(answerView[c].record).missCount;

    // Both records involved lose their done marks in both directions.
    store.doneShown(shown, q) = false;
    store.doneShown(answer, rightPos) = false;
    store.doneShown(answer, c) = false;
    store.doneShown(shown, partnerPosition(store, answer, c)) = false;
}

void recount(App& app)
{
    const RecordStore& store = app.store;
    QuizState& quiz = app.quiz;
    int done = 0;
    int notMastered = 0;
    std::int32_t misses = 0;
    for (int i = 1; i <= store.recordCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        done += (store.doneShown1[slot] ? 1 : 0) + (store.doneShown2[slot] ? 1 : 0);
        const int missCount = store.record(i).missCount;
        misses += missCount;
        if (missCount > 0) ++notMastered;
    }
    quiz.doneCount = static_cast<std::int16_t>(done);
    quiz.notMasteredCount = static_cast<std::int16_t>(notMastered);
    quiz.missTotal = misses;
}

void announceCompletion(App& app)
{
    for (const int frequency : kBravoTonesHz) app.services.tone(frequency, 1);
    app.services.showNotice(app.message(kMessageBravo));
}

}  // namespace

void resetQuiz(App& app)
{
    app.emblem = kQuizEmblem;
    drawEmblemCalm(app);

    RecordStore& store = app.store;
    for (int i = 1; i <= kMaxRecords; ++i) {
        LearnRecord& record = store.record(i);
        record.missCount = 0;
        record.askedShown1 = false;
        record.askedShown2 = false;
        store.doneShown(1, i) = false;
        store.doneShown(2, i) = false;
    }

    QuizState& quiz = app.quiz;
    quiz.doneCount = 0;
    quiz.notMasteredCount = 0;
    quiz.missTotal = 0;
    quiz.attempts = 0;
    quiz.topRow = 1;
    quiz.answerFocus = 0;
}

void chooseQuestion(App& app)
{
    RecordStore& store = app.store;
    QuizState& quiz = app.quiz;
    const int n = store.recordCount;
    if (n <= 0) {
        app.services.showNotice(app.message(kMessageLoadFirst));
        return;
    }

    // The coin is drawn for every question, also when an option fixes the
    // direction, so that the sequence of draws does not depend on the option.
    int shown = app.services.randomInt(100) % 2 == 0 ? 2 : 1;
    if (quiz.directionOption == 1) shown = 2;
    if (quiz.directionOption == 2) shown = 1;

    int q = 0;
    if (quiz.dueOnly) q = dueQuestionPos(app, shown);
    while (q == 0) q = app.services.randomInt(n + 1);

    // A term already done in the drawn direction gives way to the first one
    // not yet done: the rest of the file is asked ever more often.
    if (!quiz.dueOnly && store.doneShown(shown, q)) {
        q = lowestNotDone(store, shown);
        if (q == 0 && quiz.directionOption != 0) q = n;
        if (q == 0) {
            shown = otherView(shown);
            q = lowestNotDone(store, shown);
            if (q == 0) q = n;
        }
    }

    quiz.shownView = shown;
    quiz.questionPos = static_cast<std::int16_t>(q);
    quiz.questionShownMs = app.services.clockMs();
    refreshQuizDisplay(app);
}

void judgeAnswer(App& app, int c)
{
    // The quiz screen hands in topRow plus a row number; anything outside the
    // views cannot come from a click and is not judged.
    if (c < 0 || c > kMaxRecords) return;

    RecordStore& store = app.store;
    QuizState& quiz = app.quiz;
    const int shown = quiz.shownView == 2 ? 2 : 1;
    const int q = quiz.questionPos;
    const int askedRecord = store.view(shown)[q].record;

    LearnRecord& asked = store.record(askedRecord);
    (shown == 1 ? asked.askedShown1 : asked.askedShown2) = true;
    // Only the first answer to a question goes into the review history: the
    // clicks after a wrong one are the drill's, not the learner's memory.
    const bool firstAnswer = quiz.attempts == 0;
    const auto millis = static_cast<int>(std::clamp<std::int64_t>(app.services.clockMs() - quiz.questionShownMs, 0,
                                                                  std::numeric_limits<int>::max()));

    // Only the asked record's own entry is right, even where another record
    // has the same answer text.
    // A position outside the records (none asked yet, or one left from a larger
    // file) asks a blank row, whose blank partner row is no right answer.
    const bool asksARecord = q >= 1 && q <= store.recordCount;
    const bool right = asksARecord && store.view(otherView(shown))[c].record == askedRecord;
    if (right)
        acceptRightAnswer(app, shown, q);
    else
        rejectWrongAnswer(app, shown, q, c);
    if (asksARecord && firstAnswer) {
        recordQuizAnswer(app, askedRecord, shown, right, millis);
        drawDueField(app, kQuizCorner, false);
    }

    recount(app);
    refreshQuizDisplay(app);

    // With no file loaded there is nothing to master.
    const int goal = quizGoal(app);
    if (goal > 0 && quiz.doneCount >= goal) announceCompletion(app);
}
