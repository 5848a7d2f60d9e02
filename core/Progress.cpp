/*
 * Connects the screens to the review history: it opens the history on demand, turns records into
 * keys, stores quiz answers and seen cards, and draws the field with the due and new counts.
 * Access goes through one accessor that creates the history held in the program-wide state and
 * reports a pending fault. Operations that read or write records report again afterwards, since
 * they can raise a fault of their own. Record numbers start at 1 while the memory vectors start at
 * 0, so the code shifts between the two.
 */
#include "core/Progress.h"

#include "core/App.h"
#include "core/ScreenKit.h"
#include "base/Parallel.h"
#include "progress/DayNumber.h"
#include "ui/Palette.h"

namespace {

constexpr int kDueTextInset = 10;
constexpr int kDueTextY = kDueFieldY1 + 6;

// Takes the pending fault out of the history and shows the matching notice; without a fault it
// does nothing, so it may be called after any operation.
void reportFault(App& app, ReviewHistory& history)
{
    const std::optional<HistoryFault> fault = history.takeFault();
    if (!fault) return;
    const std::string file = history.file().string();
    switch (*fault) {
        case HistoryFault::CannotCreate:
            app.services.showNotice(fillIn(app.text(Text::HistoryCannotCreate), {file}));
            break;
        case HistoryFault::Locked:
            app.services.showNotice(app.text(Text::HistoryLocked));
            break;
        case HistoryFault::Corrupt:
            app.services.showNotice(
                fillIn(app.text(Text::HistoryCorrupt), {history.setAsidePath().filename().string()}));
            break;
        case HistoryFault::Full:
            app.services.showNotice(app.text(Text::HistoryFull));
            break;
        case HistoryFault::ReadOnly:
            app.services.showNotice(fillIn(app.text(Text::HistoryReadOnly), {file}));
            break;
        case HistoryFault::Failed:
            app.services.showNotice(app.text(Text::HistoryFailed));
            break;
    }
}

}  // namespace

// An absolute xdgDataHome wins, then an absolute home. With "/data" the result is
// /data/lernquirl/lernverlauf.sqlite; a relative or null value is passed over, and if both fail
// the path is empty, which keeps the history in memory.
std::filesystem::path defaultHistoryFile(const char* xdgDataHome, const char* home)
{
    // Only an absolute folder counts, as the desktop's rules for the variable say.
    std::filesystem::path data;
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        data = xdgDataHome;
    } else if (home != nullptr && home[0] == '/') {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return data / "lernquirl" / "lernverlauf.sqlite";
}

ReviewHistory& reviewHistory(App& app)
{
    ProgressState& progress = app.progress;
    // The retention is read only when the history is made, so a later change of
    // progress.desiredRetention does not reach an existing history through here.
    if (!progress.history) {
        FsrsParameters parameters;
        parameters.desiredRetention = progress.desiredRetention;
        progress.history = std::make_unique<ReviewHistory>(parameters);
        // What is drawn so far reaches the screen before the file is opened.
        app.services.pause(0);
        progress.history->open(progress.file);
    }
    // Runs on every call, not just the first, so a fault left by earlier work is reported at the
    // next use.
    reportFault(app, *progress.history);
    return *progress.history;
}

int todayNumber(App& app)
{
    // A date text that cannot be parsed gives day 0.
    return dayNumberFromText(app.services.todayText()).value_or(0);
}

RecordKey keyOfRecord(const App& app, int record)
{
    const LearnRecord& r = app.store.record(record);
    return recordKey(r.text1, r.text2);
}

std::vector<StoredRecord> loadedFileMemory(App& app, bool fresh)
{
    // A negative count is raised to 0 first, because casting it to size_t would give a huge
    // number.
    const auto count = static_cast<std::size_t>(std::max<int>(app.store.recordCount, 0));
    const RecordStore& store = app.store;
    const auto recordAt = [&](std::size_t i) -> const LearnRecord& { return store.record(static_cast<int>(i) + 1); };
    ReviewHistory& history = reviewHistory(app);
    std::vector<StoredRecord> records;
    if (const std::size_t parts = coresFor(store.textBytes()); parts > 1) {
        // Megabytes of texts: the keys are made a round at a time on all
        // cores, each by a maker of its own that holds it while its memory is
        // looked up and is used again in the next round, so that the keys'
        // buffers stay few.
        std::vector<RecordKeyMaker> makers(std::min(count, 4 * parts));
        std::vector<RecordKeyView> keys(makers.size());
        // Starting at count makes the first lookup, whatever its index, fall below the window and
        // fill it.
        std::size_t first = count;  // the record of keys[0]; none yet
        // Serves keys from a window of consecutive records and refills it from i when i lies
        // outside. With 100 records and 4 parts the window holds 16: index 0 fills 0 to 15, index
        // 16 fills 16 to 31. A refill reuses the makers, so a key handed out earlier must not be
        // used after it.
        const auto keyAt = [&](std::size_t i) {
            if (i < first || i >= first + keys.size()) {
                first = i;
                // The smaller bound stops the last round at the final record: from 96 of 100 only
                // 4 keys are made. Each k has its own maker and slot, so the workers share no
                // written data.
                forEachInParallel(std::min(keys.size(), count - first), parts, [&](std::size_t k) {
                    keys[k] = makers[k].keyOf(recordAt(first + k).text1, recordAt(first + k).text2);
                });
            }
            return keys[i - first];
        };
        records = history.memoriesOf(count, keyAt, fresh);
    } else {
        RecordKeyMaker keys;
        const auto keyAt = [&](std::size_t i) { return keys.keyOf(recordAt(i).text1, recordAt(i).text2); };
        records = history.memoriesOf(count, keyAt, fresh);
    }
    // The lookup may have raised a fault after reviewHistory made its own report.
    reportFault(app, history);
    return records;
}

std::vector<bool> newOrDueRecords(App& app)
{
    const std::vector<StoredRecord> records = loadedFileMemory(app, true);
    const int today = todayNumber(app);
    // One slot more than there are records, so that a record number can be used as the index
    // directly.
    std::vector<bool> due(records.size() + 1, false);
    for (std::size_t i = 0; i < records.size(); ++i) due[i + 1] = isNewOrDue(records[i], today);
    return due;
}

void recordQuizAnswer(App& app, int record, int direction, bool right, int millis)
{
    // A number outside the store is dropped before the history is even opened.
    if (record < 1 || record > app.store.recordCount) return;
    ReviewHistory& history = reviewHistory(app);
    // Only two grades are used: a right answer counts as Good, a wrong one as Again, however long
    // it took.
    history.answer(keyOfRecord(app, record), direction, todayNumber(app), right ? Grade::Good : Grade::Again,
                   millis);
    reportFault(app, history);
}

void recordCardSeen(App& app, int record, int direction)
{
    if (record < 1 || record > app.store.recordCount) return;
    ReviewHistory& history = reviewHistory(app);
    // Unlike a quiz answer, a seen card carries no grade and no time.
    history.seen(keyOfRecord(app, record), direction, todayNumber(app));
    reportFault(app, history);
}

void drawDueField(App& app, const ProgressCorner& corner, bool fresh)
{
    // The empty label draws just the frame, so the field is not registered as a button. It also
    // stays as the whole result when no records are loaded.
    drawButton(app, corner.x1, corner.x2, kDueFieldY1, kDueFieldY2, "");
    if (app.store.recordCount <= 0) return;
    const std::vector<StoredRecord> records = loadedFileMemory(app, fresh);
    const FileProgress progress = summarize(records, reviewHistory(app).model(), todayNumber(app));
    Canvas& c = app.canvas;
    c.selectFont(app.textFont);
    c.setBackgroundMode(BackgroundMode::Opaque);
    c.setForeground(Palette::DarkRed);
    c.setBackground(Palette::LightGrey);
    // Keeps a long text off the frame. For the quiz corner the values are 212, 287, 227 and 22.
    c.setClip(corner.x1 + 2, kDueFieldY1 + 2, corner.x2 - corner.x1 - 3, kDueFieldY2 - kDueFieldY1 - 3);
    c.drawText(corner.x1 + kDueTextInset, kDueTextY,
               app.text(Text::DueToday) + std::to_string(progress.dueCount) + app.text(Text::NewToday) +
                   std::to_string(progress.newCount));
    // Without this, later drawing on the shared canvas would still be cut to this field.
    c.clearClip();
}
