/*
 * Puts a queue and a cache in front of the SQLite store. An answer or a seen card goes to the back
 * of pending_, and flush writes from the front until the queue is empty or a write fails. cache_
 * holds records by digest, filled one by one in cached or as a whole by a fresh memoriesOf; answer
 * also puts the results of waiting answers there. Errors of reads and writes go to handle, which
 * either begins a new database, so that the caller can try again, or just notes the fault.
 */
#include "progress/ReviewHistory.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <system_error>
#include <unordered_set>

namespace {

constexpr const char* kMemoryOnly = ":memory:";
// Answers that wait for a database that does not come back are kept up to
// this many; the oldest go first.
constexpr std::size_t kMaxPending = 100000;

// Appends to the name itself, where operator/ would begin a new path part: history.db with -wal
// gives history.db-wal.
std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix)
{
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

// Moves from to to unless to exists. Hard links make the check and the
// move one step; file systems without them get a check and a rename.
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, bool& taken)
{
    taken = false;
    // link fails with EEXIST when the target exists, so no other program can take the name between
    // a check and the move.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) {
        taken = true;
        return false;
    }
    std::error_code error;
    if (std::filesystem::exists(to, error)) {
        taken = true;
        return false;
    }
    // On POSIX rename replaces an existing file, which is why the name is looked up first.
    std::filesystem::rename(from, to, error);
    return !error;
}

HistoryFault faultOf(StoreStatus status)
{
    switch (status) {
        case StoreStatus::Locked:
            return HistoryFault::Locked;
        case StoreStatus::Corrupt:
            return HistoryFault::Corrupt;
        case StoreStatus::Full:
            return HistoryFault::Full;
        case StoreStatus::ReadOnly:
            return HistoryFault::ReadOnly;
        case StoreStatus::CannotOpen:
            return HistoryFault::CannotCreate;
        default:
            return HistoryFault::Failed;
    }
}

}  // namespace

std::optional<std::filesystem::path> setDamagedFileAside(const std::filesystem::path& file)
{
    // With NAME.defekt taken, n = 2 tries NAME.defekt-2, up to n = 999. Only a taken name leads on
    // to the next; another failure ends the search at once.
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path target = withSuffix(file, n == 1 ? ".defekt" : ".defekt-" + std::to_string(n));
        bool taken = false;
        if (!moveWithoutReplacing(file, target, taken)) {
            if (taken) continue;
            return std::nullopt;
        }
        // The log belongs to the damaged file and goes with it: left here it
        // would be replayed into the new database. The shared-memory index
        // is rebuilt from the log whenever it is missing.
        std::error_code error;
        // SQLite looks for a log under the database's name plus -wal, so the log follows the new
        // name: history.db.defekt gets history.db.defekt-wal.
        const std::filesystem::path log = withSuffix(file, "-wal");
        if (std::filesystem::exists(log, error)) std::filesystem::rename(log, withSuffix(target, "-wal"), error);
        std::filesystem::remove(withSuffix(file, "-shm"), error);
        return target;
    }
    return std::nullopt;
}

ReviewHistory::ReviewHistory(const FsrsParameters& parameters) : model_(parameters) {}

void ReviewHistory::open(const std::filesystem::path& file, const StoreOptions& options)
{
    file_ = file;
    options_ = options;
    opened_ = true;
    // Row ids and memories from a database opened before mean nothing in this one.
    cache_.clear();
    if (file.empty()) {
        store_.open(kMemoryOnly);
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const StoreStatus status = store_.open(file.string(), options);
    if (status == StoreStatus::Ok) return;
    if (status == StoreStatus::Corrupt) {
        startOver();
        return;
    }
    note(faultOf(status));
    // Read-only: what is stored can still be read; new answers stay in memory.
    if (status != StoreStatus::ReadOnly) store_.open(kMemoryOnly);
}

std::optional<HistoryFault> ReviewHistory::takeFault()
{
    // fault_ stays set after it was handed out, so note drops later faults and the caller hears of
    // one per run.
    if (!fault_ || faultTaken_) return std::nullopt;
    faultTaken_ = true;
    return fault_;
}

void ReviewHistory::note(HistoryFault fault)
{
    if (!fault_) fault_ = fault;
}

void ReviewHistory::startOver()
{
    note(HistoryFault::Corrupt);
    // The connection must let go of the file before it is moved, and the cache holds row ids of
    // the old database. pending_ is kept, so waiting entries go to the new one.
    store_.close();
    cache_.clear();
    const std::optional<std::filesystem::path> aside = setDamagedFileAside(file_);
    if (aside) setAside_ = *aside;
    // A file that could not be moved is left alone and not written over.
    if (!aside || store_.open(file_.string(), options_) != StoreStatus::Ok) store_.open(kMemoryOnly);
}

// True after damage means that startOver has put another database, on disk or in memory, in place,
// so one more try makes sense. Other faults leave the store as it was, and the entry or read waits
// for a later call.
bool ReviewHistory::handle(StoreStatus status)
{
    if (status == StoreStatus::Ok) return true;
    if (status == StoreStatus::Corrupt) {
        startOver();
        return true;
    }
    note(faultOf(status));
    return false;
}

// Looks in the cache first and reads a single record on a miss. A record that cannot be read is
// cached as a blank one, like a record never answered. The reference holds until cache_ is
// cleared, which a fresh memoriesOf or startOver does.
StoredRecord& ReviewHistory::cached(const RecordKeyView& key)
{
    const RecordDigest digest = digestOf(key);
    if (const auto it = cache_.find(digest); it != cache_.end()) return it->second;
    std::vector<StoredRecord> rows;
    const auto only = [&key](std::size_t) { return key; };
    StoreStatus status = store_.read(1, only, rows);
    if (status != StoreStatus::Ok && handle(status)) status = store_.read(1, only, rows);
    if (status != StoreStatus::Ok) rows.assign(1, StoredRecord{});
    return cache_.emplace(digest, rows.front()).first->second;
}

const StoredRecord& ReviewHistory::memoryOf(const RecordKey& key)
{
    return cached(key.view());
}

void ReviewHistory::refresh(const std::vector<RecordKey>& keys)
{
    memoriesOf(keys.size(), [&keys](std::size_t i) { return keys[i].view(); }, true);
}

std::vector<StoredRecord> ReviewHistory::memoriesOf(std::size_t count,
                                                    const std::function<RecordKeyView(std::size_t)>& keyAt,
                                                    bool fresh)
{
    if (fresh) {
        // Waiting entries are written first, since the database can only replace the cache when it
        // knows every answer.
        flush();
        if (pending_.empty()) {
            std::vector<RecordDigest> digests(count);
            const auto noted = [&](std::size_t i) {
                const RecordKeyView key = keyAt(i);
                // The digest is taken while the key is handed out, because its view may be gone at
                // the next call of keyAt. A second read fills the digests again.
                digests[i] = digestOf(key);
                return key;
            };
            std::vector<StoredRecord> rows;
            StoreStatus status = store_.read(count, noted, rows);
            if (status != StoreStatus::Ok && handle(status)) status = store_.read(count, noted, rows);
            if (status == StoreStatus::Ok) {
                cache_.clear();
                // A record listed twice just overwrites its entry with the same row, as one read
                // sees one state of the database.
                for (std::size_t i = 0; i < count; ++i) cache_.insert_or_assign(digests[i], rows[i]);
                return rows;
            }
        }
    }
    // While answers wait, the memory in hand knows more than the database.
    std::vector<StoredRecord> memories;
    memories.reserve(count);
    for (std::size_t i = 0; i < count; ++i) memories.push_back(cached(keyAt(i)));
    return memories;
}

void ReviewHistory::answer(const RecordKey& key, int direction, int day, Grade grade, int millis)
{
    if (direction != 1 && direction != 2) return;
    // Direction 1 has index 0, direction 2 index 1.
    const auto side = static_cast<std::size_t>(direction - 1);
    // Worked out before store, because flush may write an earlier waiting answer of the same
    // record, putting that older result in the cache, and then fail on this one. startOver may
    // also empty the cache meanwhile.
    const CardMemory computed = afterAnswer(model_, cached(key.view()).memory[side], day, grade);
    store({key, direction, day, grade, millis});
    // Written, the database's own result is in hand; waiting, this one.
    if (!pending_.empty()) cached(key.view()).memory[side] = computed;
}

void ReviewHistory::seen(const RecordKey& key, int direction, int day)
{
    if (direction != 1 && direction != 2) return;
    // Without a grade the entry counts as a practised day but leaves the memory alone.
    store({key, direction, day, std::nullopt, 0});
}

void ReviewHistory::store(ReviewEntry entry)
{
    if (pending_.size() >= kMaxPending) pending_.pop_front();
    pending_.push_back(std::move(entry));
    flush();
}

// Writes oldest first and stops at the first failure, because each answer's memory builds on the
// one before it. An entry leaves the queue only after its write succeeded, and entry refers to the
// front, so pop_front comes last.
void ReviewHistory::flush()
{
    bool retried = false;
    while (!pending_.empty()) {
        const ReviewEntry& entry = pending_.front();
        std::int64_t id = 0;
        CardMemory after;
        const StoreStatus status = store_.write(entry, model_, id, after);
        if (status != StoreStatus::Ok) {
            // A damaged file is set aside once, and the entry tried again in the new one.
            if (status == StoreStatus::Corrupt && !retried && handle(status)) {
                retried = true;
                continue;
            }
            handle(status);
            return;
        }
        StoredRecord& record = cached(entry.key.view());
        record.id = id;
        if (entry.grade) record.memory[static_cast<std::size_t>(entry.direction - 1)] = after;
        pending_.pop_front();
    }
}

std::vector<int> ReviewHistory::practisedDays(const std::vector<RecordKey>& keys, int fromDay)
{
    std::vector<std::int64_t> ids;
    ids.reserve(keys.size());
    // A record the database does not know has id 0, which the store skips.
    for (const RecordKey& key : keys) ids.push_back(cached(key.view()).id);
    std::vector<int> days;
    if (const StoreStatus status = store_.practisedDays(ids, fromDay, days); status != StoreStatus::Ok) {
        handle(status);
        days.clear();
    }
    // Days of waiting entries are added by digest, since the database cannot know them yet. If its
    // own query failed, they are the whole result.
    std::unordered_set<RecordDigest, RecordDigestHash> wanted;
    for (const RecordKey& key : keys) wanted.insert(digestOf(key.view()));
    for (const ReviewEntry& entry : pending_) {
        if (entry.day >= fromDay && wanted.count(digestOf(entry.key.view())) > 0) days.push_back(entry.day);
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}
