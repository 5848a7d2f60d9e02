#include "quiz/ConcentratedFile.h"

#include "base/Utf8.h"
#include "core/App.h"
#include "core/LearnFile.h"
#include "quiz/QuizDisplay.h"
#include "quiz/QuizRules.h"
#include "store/TableFormat.h"

#include <cstdint>
#include <vector>

std::string concentratedFileName(const std::string& currentFileName)
{
    if (currentFileName.empty()) return "*.LQC";
    // A table's name would give no learning-file kind at all.
    const std::string name =
        hasTableExtension(currentFileName) ? learnFileNameFor(currentFileName) : currentFileName;
    return std::string(withoutLastCharacter(name)) + "C";
}

void writeConcentratedFile(App& app)
{
    // The terms mastered leave the store.
    if (!mayDropRecords(app)) return;
    RecordStore& store = app.store;
    std::vector<int> kept;
    for (int i = 1; i <= store.recordCount; ++i) {
        const LearnRecord& r = store.record(i);
        if (!r.askedShown1 || !r.askedShown2 || r.missCount > 0) kept.push_back(i);
    }
    // Through the merge buffer, as every compaction of the store goes.
    const int k = static_cast<int>(kept.size());
    for (int j = 1; j <= k; ++j) {
        store.view1[j].text = store.record(kept[static_cast<std::size_t>(j - 1)]).text1;
        store.view2[j].text = store.record(kept[static_cast<std::size_t>(j - 1)]).text2;
    }
    for (int j = 1; j <= k; ++j) {
        store.record(j).text1 = store.view1[j].text;
        store.record(j).text2 = store.view2[j].text;
    }
    store.recordCount = static_cast<std::int16_t>(k);

    app.file.saveFirst = 1;
    app.file.saveLast = store.recordCount;
    app.file.defaultExtension = ".LQC";
    app.file.saveDialogPath = concentratedFileName(store.currentFileName);
    // The concentrated set is a new file: no file holds it yet, so replacing
    // any existing one, the loaded file included, is asked about.
    app.file.recordsFilePath.clear();
    saveLearnFile(app);

    resetQuiz(app);
    refreshQuizDisplay(app);
    store.rebuildIndex();
}
