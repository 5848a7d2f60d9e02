#pragma once
// The review history on disk: one SQLite database in WAL mode, so that
// readers never wait for a writer and two running programs can share it.
// Every answer is one transaction that appends the answer and stores the
// record's new memory, computed from what the database holds at that moment.
// Nothing here knows the screen: every call says how it went as a status.

#include "progress/CardMemory.h"
#include "progress/RecordKey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

enum class StoreStatus { Ok, Locked, Corrupt, Full, ReadOnly, CannotOpen, Failed };

struct StoreOptions {
    // How long a write waits for another program's transaction to end.
    int busyTimeoutMs = 1000;
    // At most this many pages of the file (0: no limit). A limit makes the
    // database as full as a full disk would.
    int maxPages = 0;
};

// One answer or one card seen: direction 1 shows the field-1 text and asks
// for field 2, direction 2 the other way round.
struct ReviewEntry {
    RecordKey key;
    int direction = 1;
    int day = 0;
    std::optional<Grade> grade;  // none: a card seen in the learn mode
    int millis = 0;              // time taken to answer
};

struct StoredRecord {
    std::int64_t id = 0;  // 0: not in the database yet
    std::array<CardMemory, 2> memory;
};

class ReviewStore {
public:
    ReviewStore();
    ~ReviewStore();
    ReviewStore(const ReviewStore&) = delete;
    ReviewStore& operator=(const ReviewStore&) = delete;

    // Opens or creates the database; ":memory:" keeps it for this run only.
    // Read-only files open for reading and say ReadOnly.
    StoreStatus open(const std::string& file, const StoreOptions& options = {});
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // The stored memory of each record, in the order of the keys, read in
    // one transaction; records never answered come back new.
    StoreStatus read(const std::vector<RecordKey>& keys, std::vector<StoredRecord>& out);
    // The same for count keys handed out one by one: each is used before the
    // next is asked for, so that keyAt may make them all in one buffer.
    StoreStatus read(std::size_t count, const std::function<RecordKeyView(std::size_t)>& keyAt,
                     std::vector<StoredRecord>& out);
    // Stores one entry; for an answer also the memory after it. Gives the
    // record's id and, for an answer, its memory after it.
    StoreStatus write(const ReviewEntry& entry, const Fsrs& model, std::int64_t& id, CardMemory& after);
    // The days from fromDay on on which any of these records was answered or seen, ascending.
    StoreStatus practisedDays(const std::vector<std::int64_t>& ids, int fromDay, std::vector<int>& days);

private:
    struct Statements;

    StoreStatus openWith(const std::string& name, int flags, const StoreOptions& options);
    StoreStatus prepareSchema(const StoreOptions& options);
    StoreStatus writeInTransaction(const ReviewEntry& entry, const Fsrs& model, std::int64_t& id,
                                   CardMemory& after);
    StoreStatus recordId(const RecordKeyView& key, bool create, std::int64_t& id);

    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::unique_ptr<Statements> statements_;
};

// What an SQLite result code means for the program.
StoreStatus storeStatusOf(int sqliteCode);
