#include "editor/FileOperations.h"

#include "core/App.h"
#include "core/LearnFile.h"
#include "core/ScreenKit.h"
#include "editor/Normalise.h"
#include "editor/SplitDialog.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int kQuestion = 2;
constexpr const char* kResultPattern = "*.LQM";
constexpr int kCapacityTailMessage = 71;  // "|Datensätze gespeichert. Rest wird abgeschnitten."
constexpr int kContinueCancelMessage = 72;
constexpr int kMismatchMessage = 73;
constexpr int kSaveMergedMessage = 74;
constexpr int kSaveFrontPartMessage = 69;
constexpr int kSaveBackPartMessage = 70;
constexpr int kSaveSwappedMessage = 89;

bool askToContinue(App& app, const std::string& message)
{
    return app.services.alertBox(kQuestion, message, 1, app.message(kContinueCancelMessage)) == 1;
}

void tell(App& app, int message)
{
    app.services.showNotice(app.message(message), kQuestion);
}

// Writes records first..last; the file's count is taken from recordCount,
// so the caller sets it to the size of the range first. The result is a new
// file: no file on disk holds these records yet, so replacing any existing
// file, the loaded one included, is asked about.
SaveResult saveRange(App& app, int first, int last)
{
    app.file.recordsFilePath.clear();
    app.file.saveFirst = first;
    app.file.saveLast = last;
    app.file.saveDialogPath = kResultPattern;
    return saveLearnFile(app);
}

bool startsWithNumber(const std::string& text)
{
    return numericPrefixLength(text) > 0;
}

// Record 1 of both files decides: a field that holds numbers in one file and
// words in the other means the files do not belong together.
bool filesLookAlike(const RecordStore& store)
{
    const LearnRecord& first = store.record(1);
    return startsWithNumber(first.text1) == startsWithNumber(store.view1[1].text) &&
           startsWithNumber(first.text2) == startsWithNumber(store.view2[1].text);
}

void appendMergeBuffer(App& app)
{
    RecordStore& store = app.store;
    const int old = store.recordCount;
    const int merged = std::min(old + std::max(app.file.secondFileCount, 0), kMaxRecords);
    for (int i = old + 1; i <= merged; ++i) {
        store.record(i).text1 = store.view1[i - old].text;
        store.record(i).text2 = store.view2[i - old].text;
    }
    store.recordCount = static_cast<std::int16_t>(merged);
}

int recordsToAppend(const App& app)
{
    const int old = app.store.recordCount;
    return std::min(old + std::max(app.file.secondFileCount, 0), kMaxRecords) - old;
}

void mergeSecondFile(App& app)
{
    RecordStore& store = app.store;
    const std::string notice =
        app.text(Text::SecondFileNotice) + std::to_string(kMaxRecords) + app.message(kCapacityTailMessage);
    if (!askToContinue(app, notice)) return;

    // A merge that ends early leaves the path of the file in hand, so that no
    // later save proposes the second file as the place for these records.
    const std::string pathBefore = store.chosenPath;
    auto endEarly = [&] {
        store.chosenPath = pathBefore;
        store.rebuildIndex();
    };
    const SecondFileResult result = loadSecondFile(app);
    if (result == SecondFileResult::Cancelled) {
        store.chosenPath = pathBefore;
        return;
    }
    // A rejected or broken file leaves the merge buffer holding a part of it
    // at most: nothing of it is appended, and the views it overwrote are
    // rebuilt.
    if (result != SecondFileResult::Read) return endEarly();
    // Slot 1 of the buffer holds a record of the second file only when it has one.
    if (recordsToAppend(app) > 0 && !filesLookAlike(store) && !askToContinue(app, app.message(kMismatchMessage)))
        return endEarly();

    appendMergeBuffer(app);
    tell(app, kSaveMergedMessage);
    classifyFieldKinds(app);
    normaliseForSorting(app);
    saveRange(app, 1, store.recordCount);
    store.rebuildIndex();
}

void saveBothParts(App& app)
{
    RecordStore& store = app.store;
    const int count = store.recordCount;
    const int cut = app.splitAfter;

    tell(app, kSaveFrontPartMessage);
    store.recordCount = static_cast<std::int16_t>(cut);
    saveRange(app, 1, cut);
    putSnapshotBack(app);

    tell(app, kSaveBackPartMessage);
    store.recordCount = static_cast<std::int16_t>(count - cut);
    const bool backSaved = saveRange(app, cut + 1, count) == SaveResult::Saved;
    putSnapshotBack(app);
    if (!backSaved) {
        // The back part stays in hand, in no file: the status line must not
        // name the front part's file, or the one it was cut from.
        store.currentFileName.clear();
        app.services.showNotice(app.text(Text::BackPartNotSaved), kQuestion);
        putSnapshotBack(app);
    }

    for (int i = 1; i <= store.recordCount; ++i) {
        store.record(i).text1 = std::move(store.record(cut + i).text1);
        store.record(i).text2 = std::move(store.record(cut + i).text2);
    }
    store.rebuildIndex();
}

}  // namespace

void mergeFiles(App& app)
{
    mergeSecondFile(app);
}

void splitFile(App& app)
{
    // Only the back part stays in hand.
    if (!mayDropRecords(app)) return;
    const bool confirmed = runSplitDialog(app);
    putSnapshotBack(app);
    if (confirmed) saveBothParts(app);
}

void swapFields(App& app)
{
    RecordStore& store = app.store;
    std::swap(store.definition1, store.definition2);
    for (LearnRecord& record : store.records) std::swap(record.text1, record.text2);
    tell(app, kSaveSwappedMessage);
    saveRange(app, 1, store.recordCount);
    store.rebuildIndex();
}
