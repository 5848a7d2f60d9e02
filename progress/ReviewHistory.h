#pragma once
// The review history as the program uses it: the database, the memory of
// the records in hand, and what to do when the database fails. A failing
// database never stops the drill: answers that cannot be written wait in
// memory and are written when it works again, a damaged file is set aside
// (never overwritten) and a new one begun, and without any usable file the
// history lives in memory for this run. The first fault of a run is kept
// for the caller to report once.

#include "progress/CardMemory.h"
#include "progress/Fsrs.h"
#include "progress/RecordKey.h"
#include "progress/ReviewStore.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

enum class HistoryFault { CannotCreate, Locked, Corrupt, Full, ReadOnly, Failed };

class ReviewHistory {
public:
    explicit ReviewHistory(const FsrsParameters& parameters = {});

    // Opens the database file, making its folder; an empty path keeps the
    // history in memory for this run without any fault.
    void open(const std::filesystem::path& file, const StoreOptions& options = {});
    bool isOpen() const { return opened_; }
    const std::filesystem::path& file() const { return file_; }

    // The first fault of the run, handed out once; and where a damaged file was put.
    std::optional<HistoryFault> takeFault();
    const std::filesystem::path& setAsidePath() const { return setAside_; }

    const Fsrs& model() const { return model_; }

    // Reads the memory of these records afresh, so that answers another
    // running program stored meanwhile count too.
    void refresh(const std::vector<RecordKey>& keys);
    // The memory of one record in both directions (index 0: direction 1).
    const StoredRecord& memoryOf(const RecordKey& key);
    // The memories of count records in their order, read afresh or not, their
    // keys handed out one by one as the database reads them (see
    // ReviewStore::read): the texts of a file may be 64 MB, and no copy of
    // them is kept.
    std::vector<StoredRecord> memoriesOf(std::size_t count, const std::function<RecordKeyView(std::size_t)>& keyAt,
                                         bool fresh);

    // Stores a graded answer or a card seen in the learn mode.
    void answer(const RecordKey& key, int direction, int day, Grade grade, int millis);
    void seen(const RecordKey& key, int direction, int day);

    // The days from fromDay on on which any of these records was answered or seen.
    std::vector<int> practisedDays(const std::vector<RecordKey>& keys, int fromDay);

    // Entries that wait for the database.
    std::size_t pendingCount() const { return pending_.size(); }

private:
    void store(ReviewEntry entry);
    void flush();
    // Handles a status of the database; returns whether the call may be tried again.
    bool handle(StoreStatus status);
    void startOver();
    void note(HistoryFault fault);
    StoredRecord& cached(const RecordKeyView& key);

    Fsrs model_;
    ReviewStore store_;
    StoreOptions options_;
    std::filesystem::path file_;
    std::filesystem::path setAside_;
    bool opened_ = false;
    std::optional<HistoryFault> fault_;
    bool faultTaken_ = false;
    std::deque<ReviewEntry> pending_;
    std::unordered_map<RecordDigest, StoredRecord, RecordDigestHash> cache_;
};

// Moves a damaged database and its write-ahead log to a free name beside it
// ("NAME.defekt", "NAME.defekt-2", ...); never replaces an existing file.
// Returns the new name, or none when it could not be moved.
std::optional<std::filesystem::path> setDamagedFileAside(const std::filesystem::path& file);
