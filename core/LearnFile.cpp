#include "core/LearnFile.h"

#include "base/FileStamp.h"
#include "base/TextFile.h"
#include "base/Utf8.h"
#include "core/App.h"
#include "core/FileReports.h"
#include "store/FileConversion.h"
#include "store/WordList.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr int kMessageWrongFile = 61;
constexpr int kMessageReadProblem = 62;
constexpr int kMessageNoSpace = 63;
constexpr const char* kLoadPattern = "*.LQ*";
constexpr std::string_view kDefaultName = "*";
constexpr std::string_view kDefaultExtension = ".LQO";

constexpr int kQuestion = 2;
constexpr int kMessageYesNo = 1;
constexpr int kNo = 2;

// The folder whose file system receives the file.
std::string folderOf(const std::string& path)
{
    const auto cut = path.rfind('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return path.substr(0, 1);
    return path.substr(0, cut);
}

void reportReadStatus(App& app, const ChosenFile& chosen)
{
    const ReadStatus status = chosen.contents.status;
    if (chosen.tooLarge) {
        app.services.showNotice(tooLargeText(app.texts));
        return;
    }
    const std::string notice = fileNotice(app.texts, chosen);
    if (chosen.refused) {
        app.services.showNotice(notice);
        return;
    }
    if (status == ReadStatus::WrongHeader) app.services.showNotice(app.message(kMessageWrongFile));
    if (namesTooManyRecords(chosen))
        app.services.showNotice(tooManyRecordsText(app.texts, chosen.contents.announcedCount));
    else if (status == ReadStatus::BadCount || status == ReadStatus::Broken)
        app.services.showNotice(app.message(kMessageReadProblem));
    if (status == ReadStatus::Complete && !notice.empty()) app.services.showNotice(notice);
}

// The bytes of records saveFirst..saveLast in the format the chosen name asks for.
std::string fileBytesFor(const App& app, const CountMasks& masks)
{
    const RecordStore& store = app.store;
    const LearnFileState& file = app.file;
    const FileFormat format = fileFormatOf(store.chosenPath);
    if (format == FileFormat::LearnFile)
        return writeLearnFileBytes(store, file.saveFirst, file.saveLast, masks, utf8Length(store.currentFileName),
                                   file.reservedText);
    return tableBytesOf(store, file.saveFirst, file.saveLast, format);
}

bool askYesNo(App& app, Text question, const std::string& path)
{
    const std::string text = fillIn(app.text(question), {validUtf8(fileNameOf(path))});
    return app.services.alertBox(kQuestion, text, kNo, app.message(kMessageYesNo)) == 1;
}

// A file other than the one the records came from is replaced only when the
// user says so: the file selector proposes names, and a slip would lose a
// file. The one they came from is replaced unasked only while it is still
// what was read or written: another window of the program, or another
// program, may have written it since.
bool mayOverwrite(App& app, const std::string& path)
{
    if (!fileExists(path)) return true;
    // A learning file written over another program's word list would lose it.
    if (!isSameFile(path, app.file.recordsFilePath) || app.file.recordsFileForeign)
        return askYesNo(app, Text::FileExistsQuestion, path);
    if (app.file.recordsFileHasMore && !askYesNo(app, Text::TableHasMore, path)) return false;
    const std::optional<FileStamp>& known = app.file.recordsFileStamp;
    if (!known || fileStampOf(path) == known) return true;
    return askYesNo(app, Text::FileChangedQuestion, path);
}

}  // namespace

void loadLearnFile(App& app)
{
    if (!mayDropRecords(app)) {
        app.store.chosenPath.clear();
        return;
    }
    loadLearnFileFrom(app, app.services.fileSelector(kLoadPattern, ""));
}

bool loadLearnFileFrom(App& app, const std::string& path)
{
    RecordStore& store = app.store;
    store.chosenPath = path;
    // Nothing chosen: the records stay, and so does their name.
    if (store.chosenPath.empty()) return false;
    std::string previousName = std::exchange(store.currentFileName, validUtf8(fileNameOf(store.chosenPath)));

    ChosenFile chosen = readChosenFile(app.texts, store.chosenPath, FileRole::Main);
    // A refused table or word list changes nothing, not even the name of the file in hand.
    if (chosen.refused) store.currentFileName = std::move(previousName);
    const ReadStatus status = chosen.contents.status;
    // A refused file leaves the records as they were; a file read in part
    // leaves records that no file holds as they are.
    const bool complete = status == ReadStatus::Complete && !chosen.refused;
    const bool replaced = complete || (chosen.contents.countAccepted && !chosen.refused);
    if (complete)
        app.file.recordsFilePath = path;
    else if (replaced)
        app.file.recordsFilePath.clear();
    takeOverLearnFile(std::move(chosen.contents), store, app.file);
    if (replaced) {
        // Records read in part are no file's, but nothing of them is the user's work.
        noteRecordsSaved(app.file, store, 1, store.recordCount);
        // A word list is never saved over unasked, so it needs no stamp.
        app.file.recordsFileStamp = complete && !chosen.wordList ? chosen.stamp : std::nullopt;
        app.file.recordsFileHasMore = complete && chosen.hasMore;
        app.file.recordsFileForeign = complete && chosen.wordList;
    }
    reportReadStatus(app, chosen);
    return status == ReadStatus::Complete && !chosen.refused;
}

SecondFileResult loadSecondFile(App& app)
{
    RecordStore& store = app.store;
    store.chosenPath = app.services.fileSelector(kLoadPattern, "");
    if (store.chosenPath.empty()) return SecondFileResult::Cancelled;

    ChosenFile chosen = readChosenFile(app.texts, store.chosenPath, FileRole::Second);
    const ReadStatus status = chosen.contents.status;
    takeOverSecondFile(std::move(chosen.contents), store, app.file);
    reportReadStatus(app, chosen);
    if (chosen.refused) return SecondFileResult::Rejected;
    switch (status) {
        case ReadStatus::Complete:
            return SecondFileResult::Read;
        case ReadStatus::WrongHeader:
            return SecondFileResult::Rejected;
        case ReadStatus::BadCount:
        case ReadStatus::Broken:
            break;
    }
    return SecondFileResult::Broken;
}

SaveResult saveLearnFile(App& app)
{
    RecordStore& store = app.store;
    LearnFileState& file = app.file;
    CountMasks masks;
    masks.k1 = app.services.randomInt(100);
    masks.k2 = app.services.randomInt(100);
    masks.k3 = app.services.randomInt(100);

    if (file.defaultName.empty()) file.defaultName = std::string(kDefaultName);
    if (file.defaultExtension.empty()) file.defaultExtension = std::string(kDefaultExtension);
    if (file.saveDialogPath.empty()) file.saveDialogPath = file.defaultName + file.defaultExtension;
    // A table is never written back unasked: its records are offered as a learning file.
    if (hasTableExtension(file.saveDialogPath)) file.saveDialogPath = learnFileNameFor(file.saveDialogPath);
    // Nor is another program's word list, which the program cannot write at all.
    if (wordListKindOfName(file.saveDialogPath))
        file.saveDialogPath = learnFileNameForWordList(file.saveDialogPath);
    else if (file.recordsFileForeign && file.saveDialogPath == file.recordsFilePath)
        file.saveDialogPath = learnFileNameFor(file.saveDialogPath);

    store.chosenPath = app.services.saveFileSelector(file.saveDialogPath, "");
    if (store.chosenPath.empty()) return SaveResult::Cancelled;
    if (!mayOverwrite(app, store.chosenPath)) {
        store.chosenPath.clear();
        return SaveResult::Cancelled;
    }
    // The screens show this name as the file in hand, so it names the new
    // file only once that file exists.
    std::string previousName = std::exchange(store.currentFileName, validUtf8(fileNameOf(store.chosenPath)));

    const std::string bytes = fileBytesFor(app, masks);
    const int count = std::max(0, std::min(file.saveLast, kMaxRecords) - std::max(file.saveFirst, 1) + 1);
    const std::uint64_t needed = std::max<std::uint64_t>(std::uint64_t(count) * 100 + 500, bytes.size());
    // Where the file system cannot tell its free space, the write itself
    // reports a shortage.
    const std::optional<std::uint64_t> freeBytes = app.services.freeDiskBytes(folderOf(store.chosenPath));
    if (freeBytes && needed > *freeBytes) {
        store.currentFileName = std::move(previousName);
        app.services.showNotice(app.message(kMessageNoSpace));
        return SaveResult::NoSpace;
    }

    const WriteProblem problem = writeFileAtomically(store.chosenPath, bytes);
    if (problem != WriteProblem::None) {
        store.currentFileName = std::move(previousName);
        app.services.showNotice(app.text(Text::FileNotSaved) + writeProblemText(app.texts, problem));
        return SaveResult::Failed;
    }
    file.recordsFilePath = store.chosenPath;
    file.recordsFileStamp = fileStampOf(store.chosenPath);
    file.recordsFileHasMore = false;
    file.recordsFileForeign = false;
    noteRecordsSaved(file, store, file.saveFirst, file.saveLast);
    return SaveResult::Saved;
}

SaveResult saveAllRecords(App& app)
{
    app.file.saveFirst = 1;
    app.file.saveLast = app.store.recordCount;
    return saveLearnFile(app);
}

bool mayDropRecords(App& app)
{
    if (!recordsUnsaved(app.file, app.store)) return true;
    const std::string& name = app.store.currentFileName;
    const std::string question =
        name.empty() ? app.text(Text::UnsavedNewQuestion) : fillIn(app.text(Text::UnsavedQuestion), {name});
    constexpr int kSave = 1, kDiscard = 2, kCancel = 3;
    switch (app.services.alertBox(kQuestion, question, kCancel, app.text(Text::SaveDiscardCancel))) {
        case kSave:
            // Proposed where they came from, or where the last save of them proposed.
            if (!app.file.recordsFilePath.empty()) app.file.saveDialogPath = app.file.recordsFilePath;
            return saveAllRecords(app) == SaveResult::Saved;
        case kDiscard:
            return true;
        default:
            return false;
    }
}
