/*
 * Keeps records, reviews and card memories in an SQLite database. Opening sets up the connection,
 * creates the tables in a new file and prepares the statements; statements_ is set only while the
 * store can be used, and reads and writes check it first. A read takes its records within one
 * transaction, while a write adds the review and, for a graded answer, works out the new memory
 * from the stored one in the same transaction. Each use of a prepared statement goes through Use,
 * which resets it, and SQLite's codes become a StoreStatus. Connections are opened without
 * SQLite's own mutex, so one store must not be used by two threads at once.
 */
#include "progress/ReviewStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Compared with the file's user_version: 0 gets the tables created, 1 is used as it is, 2 or more
// is only read.
constexpr int kSchemaVersion = 1;

// The tables: records by their two texts, every answer and card seen as it
// came, and the memory per record and direction that the answers so far give.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS record(
    id INTEGER PRIMARY KEY,
    text1 TEXT NOT NULL,
    text2 TEXT NOT NULL,
    UNIQUE(text1, text2));
CREATE TABLE IF NOT EXISTS review(
    id INTEGER PRIMARY KEY,
    record INTEGER NOT NULL REFERENCES record(id),
    direction INTEGER NOT NULL,
    day INTEGER NOT NULL,
    grade INTEGER NOT NULL,
    millis INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS review_by_record ON review(record, day);
CREATE TABLE IF NOT EXISTS memory(
    record INTEGER NOT NULL REFERENCES record(id),
    direction INTEGER NOT NULL,
    stability REAL NOT NULL,
    difficulty REAL NOT NULL,
    last_day INTEGER NOT NULL,
    due_day INTEGER NOT NULL,
    answers INTEGER NOT NULL,
    misses INTEGER NOT NULL,
    PRIMARY KEY(record, direction)) WITHOUT ROWID;
)";

// A prepared statement kept for the life of the connection.
class Statement {
public:
    Statement() = default;
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int prepare(sqlite3* db, const char* sql)
    {
        // The length -1 makes SQLite read up to the terminating zero; the persistent flag tells it
        // that the statement will be kept long.
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// One use of a statement: bound, stepped, and reset however it ends.
class Use {
public:
    // Borrows the statement, which must outlive it. Two uses of one statement must not overlap, as
    // they would share its bindings and position.
    explicit Use(const Statement& statement) : stmt_(statement.get()) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use()
    {
        // SQLite refuses to bind to a statement that was stepped and not reset. A reset keeps the
        // bindings, so they are cleared as well, or the statement would go on pointing at the
        // caller's texts.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    // Parameters count from 1, while the columns read below count from 0.
    Use& bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Use& bind(int index, double value)
    {
        sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    // SQLITE_STATIC makes SQLite use the text in place without a copy, so it must stay alive and
    // unchanged until this Use ends.
    Use& bind(int index, std::string_view text)
    {
        // An empty text is text, never NULL, whatever its view points at.
        sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
        return *this;
    }
    int step() { return sqlite3_step(stmt_); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    int number(int column) const { return sqlite3_column_int(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }

private:
    sqlite3_stmt* stmt_;
};

// Steps a statement that gives no rows.
int run(const Statement& statement)
{
    Use use(statement);
    const int rc = use.step();
    // Both good endings become SQLITE_OK, so that callers have one value to compare with.
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// Column 0 is the direction, which the caller reads. The numbers follow the SELECT lists of
// readMemory and readOneMemory, so a change there must be made here too.
CardMemory memoryFromRow(const Use& row)
{
    CardMemory m;
    m.state.stability = row.real(1);
    m.state.difficulty = row.real(2);
    m.lastDay = row.number(3);
    m.dueDay = row.number(4);
    m.answers = row.number(5);
    m.misses = row.number(6);
    return m;
}

// A file name as an SQLite URI that opens it unchangeable.
std::string immutableUri(const std::string& file)
{
    std::string uri = "file:";
    for (const char c : file) {
        // In a URI these three would start an escape, the query or the fragment. The name a#1.db
        // becomes file:a%231.db?immutable=1, as # is 0x23.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Guards the index direction - 1 into the two memories of a record.
bool validDirection(int direction)
{
    return direction == 1 || direction == 2;
}

}  // namespace

// The statements live and die together: they are prepared once the tables exist and must be
// finalized before the connection closes.
struct ReviewStore::Statements {
    Statement beginRead, beginWrite, commit, rollback;
    Statement findRecord, insertRecord, readMemory, readOneMemory, insertReview, storeMemory, daysOf;

    int prepare(sqlite3* db)
    {
        const std::pair<Statement*, const char*> all[] = {
            {&beginRead, "BEGIN"},
            {&beginWrite, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
            {&findRecord, "SELECT id FROM record WHERE text1 = ?1 AND text2 = ?2"},
            {&insertRecord, "INSERT INTO record(text1, text2) VALUES(?1, ?2)"},
            {&readMemory,
             "SELECT direction, stability, difficulty, last_day, due_day, answers, misses "
             "FROM memory WHERE record = ?1"},
            {&readOneMemory,
             "SELECT direction, stability, difficulty, last_day, due_day, answers, misses "
             "FROM memory WHERE record = ?1 AND direction = ?2"},
            {&insertReview,
             "INSERT INTO review(record, direction, day, grade, millis) VALUES(?1, ?2, ?3, ?4, ?5)"},
            {&storeMemory,
             "INSERT OR REPLACE INTO memory(record, direction, stability, difficulty, last_day, due_day, "
             "answers, misses) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"},
            {&daysOf, "SELECT DISTINCT day FROM review WHERE record = ?1 AND day >= ?2"},
        };
        // The first statement that fails ends the loop, for example when a table is missing. The
        // caller then drops the whole set, which finalizes those already made.
        for (const auto& [statement, sql] : all) {
            if (const int rc = statement->prepare(db, sql); rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }
};

StoreStatus storeStatusOf(int sqliteCode)
{
    // The low byte is the primary code, the rest only details it: 517, a busy snapshot, gives 517
    // & 0xff = 5, which is SQLITE_BUSY.
    switch (sqliteCode & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return StoreStatus::Ok;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreStatus::Locked;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StoreStatus::Corrupt;
        case SQLITE_FULL:
            return StoreStatus::Full;
        case SQLITE_READONLY:
            return StoreStatus::ReadOnly;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StoreStatus::CannotOpen;
        default:
            return StoreStatus::Failed;
    }
}

ReviewStore::ReviewStore() = default;

ReviewStore::~ReviewStore()
{
    close();
}

void ReviewStore::close()
{
    // Statements go first: sqlite3_close_v2 keeps a connection alive while any of its statements
    // remains, and the file would stay open. Calling close again does nothing.
    statements_.reset();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

StoreStatus ReviewStore::open(const std::string& file, const StoreOptions& options)
{
    const StoreStatus status =
        openWith(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, options);
    // SQLite may open a write-protected file for reading only, even when asked for both. readOnly_
    // still tells so after openWith has closed a failed connection, and only that case is worth
    // the second try.
    if (statements_ || !readOnly_) return status;
    // A read-only file in a read-only folder cannot get the index that WAL
    // readers share; nobody can write it there, so it is read as it stands.
    const StoreStatus immutable =
        openWith(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, options);
    return immutable == StoreStatus::Ok ? StoreStatus::ReadOnly : immutable;
}

StoreStatus ReviewStore::openWith(const std::string& name, int flags, const StoreOptions& options)
{
    close();
    readOnly_ = false;
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, so it has to be closed
        // here too.
        const StoreStatus status = storeStatusOf(rc);
        close();
        return status == StoreStatus::Failed ? StoreStatus::CannotOpen : status;
    }
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    // Set before the schema is prepared, because that may already have to wait for another
    // program's lock.
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    const StoreStatus status = prepareSchema(options);
    // Without statements the connection is of no use; later calls find statements_ empty and
    // return CannotOpen.
    if (!statements_) close();
    return status;
}

// The order matters: the version decides whether anything may be changed, the tables must exist
// before statements on them can be prepared, and statements_ is set last, as the sign of success.
StoreStatus ReviewStore::prepareSchema(const StoreOptions& options)
{
    auto exec = [&](const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); };
    if (options.maxPages > 0) exec("PRAGMA max_page_count = " + std::to_string(options.maxPages));

    // Reading the version is the first real read: a file that is no
    // database at all says so here.
    int version = 0;
    const int rc = sqlite3_exec(
        db_, "PRAGMA user_version",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = values[0] != nullptr ? std::atoi(values[0]) : 0;
            return 0;
        },
        &version, nullptr);
    if (rc != SQLITE_OK) return storeStatusOf(rc);

    // A database of a later version of the program is only read, never changed.
    const bool readOnly = readOnly_ || version > kSchemaVersion;
    if (!readOnly) {
        // WAL lets other connections read while one writes. A database in memory keeps its own
        // journal mode, and SQLite does not report that as an error.
        if (const int mode = exec("PRAGMA journal_mode = WAL"); mode != SQLITE_OK) return storeStatusOf(mode);
        // In WAL mode a commit needs no flush to disk of its own: an answer
        // costs microseconds, and a crash loses at most the last answers,
        // never the database.
        exec("PRAGMA synchronous = NORMAL");
        if (version == 0) {
            // Tables and version are committed together, so a crash leaves either both or neither.
            // If two programs start on a new file at once, the second waits for the lock and then
            // finds the tables, which IF NOT EXISTS passes over.
            const std::string create = std::string("BEGIN IMMEDIATE;") + kSchema +
                                       "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
            if (const int made = exec(create); made != SQLITE_OK) {
                // sqlite3_exec stops at the first error and would leave the transaction open.
                exec("ROLLBACK");
                return storeStatusOf(made);
            }
        }
    }
    statements_ = std::make_unique<Statements>();
    if (const int prepared = statements_->prepare(db_); prepared != SQLITE_OK) {
        statements_.reset();
        // A read-only file without tables cannot be read either.
        return readOnly ? StoreStatus::CannotOpen : storeStatusOf(prepared);
    }
    return readOnly ? StoreStatus::ReadOnly : StoreStatus::Ok;
}

// Ok with id 0 means that the record is not stored, as the ids SQLite gives out here start at 1.
// With create set it must run inside a write transaction, so that no other program can insert the
// same texts between the search and the insert.
StoreStatus ReviewStore::recordId(const RecordKeyView& key, bool create, std::int64_t& id)
{
    id = 0;
    {
        // The inner block ends this use, so the search is reset before the insert begins.
        Use find(statements_->findRecord);
        find.bind(1, key.text1).bind(2, key.text2);
        const int rc = find.step();
        if (rc == SQLITE_ROW) {
            id = find.integer(0);
            return StoreStatus::Ok;
        }
        if (rc != SQLITE_DONE) return storeStatusOf(rc);
    }
    if (!create) return StoreStatus::Ok;
    Use insert(statements_->insertRecord);
    insert.bind(1, key.text1).bind(2, key.text2);
    if (const int rc = insert.step(); rc != SQLITE_DONE) return storeStatusOf(rc);
    // Gives the last insert on this connection, so it is fetched before the review row is added.
    id = sqlite3_last_insert_rowid(db_);
    return StoreStatus::Ok;
}

StoreStatus ReviewStore::read(const std::vector<RecordKey>& keys, std::vector<StoredRecord>& out)
{
    return read(keys.size(), [&keys](std::size_t i) { return keys[i].view(); }, out);
}

StoreStatus ReviewStore::read(std::size_t count, const std::function<RecordKeyView(std::size_t)>& keyAt,
                              std::vector<StoredRecord>& out)
{
    // A record without a row, or a direction never answered, keeps these defaults.
    out.assign(count, StoredRecord{});
    if (!statements_) return StoreStatus::CannotOpen;
    // One transaction around all records shows them in one state, even if another program writes
    // meanwhile.
    if (const int rc = run(statements_->beginRead); rc != SQLITE_OK) return storeStatusOf(rc);
    StoreStatus status = StoreStatus::Ok;
    for (std::size_t i = 0; i < count && status == StoreStatus::Ok; ++i) {
        // The key is used up within this call, so keyAt may reuse its buffers for the next one.
        status = recordId(keyAt(i), false, out[i].id);
        if (status != StoreStatus::Ok || out[i].id == 0) continue;
        Use rows(statements_->readMemory);
        rows.bind(1, out[i].id);
        int rc = SQLITE_ROW;
        while ((rc = rows.step()) == SQLITE_ROW) {
            const int direction = rows.number(0);
            if (validDirection(direction))
                out[i].memory[static_cast<std::size_t>(direction - 1)] = memoryFromRow(rows);
        }
        if (rc != SQLITE_DONE) status = storeStatusOf(rc);
    }
    // Ends the transaction after an error too; left open, it would make the next BEGIN fail.
    run(statements_->commit);
    // A list read halfway would pass unread records off as new ones.
    if (status != StoreStatus::Ok) out.assign(count, StoredRecord{});
    return status;
}

// id and after count only when Ok is returned, and after is set only for a graded entry.
StoreStatus ReviewStore::write(const ReviewEntry& entry, const Fsrs& model, std::int64_t& id, CardMemory& after)
{
    if (!statements_) return StoreStatus::CannotOpen;
    if (!validDirection(entry.direction)) return StoreStatus::Failed;
    // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would take it only at the first
    // insert, and SQLite may refuse that if another program has written since the read.
    if (const int rc = run(statements_->beginWrite); rc != SQLITE_OK) return storeStatusOf(rc);
    StoreStatus status = writeInTransaction(entry, model, id, after);
    if (status == StoreStatus::Ok) {
        // The commit can fail as well, for example on a full disk, and then the entry counts as
        // not written.
        if (const int rc = run(statements_->commit); rc != SQLITE_OK) status = storeStatusOf(rc);
    }
    // A failed transaction leaves nothing of it behind; sqlite may have
    // rolled it back already, and then this does nothing.
    if (status != StoreStatus::Ok && !sqlite3_get_autocommit(db_)) run(statements_->rollback);
    return status;
}

StoreStatus ReviewStore::writeInTransaction(const ReviewEntry& entry, const Fsrs& model, std::int64_t& id,
                                            CardMemory& after)
{
    if (const StoreStatus s = recordId(entry.key.view(), true, id); s != StoreStatus::Ok) return s;
    {
        Use insert(statements_->insertReview);
        // The explicit std::int64_t chooses the overload: a plain int would fit the integer and
        // the double version equally well and not compile.
        insert.bind(1, id).bind(2, std::int64_t{entry.direction}).bind(3, std::int64_t{entry.day});
        // A card that was only seen is stored with grade 0.
        insert.bind(4, std::int64_t{entry.grade ? static_cast<int>(*entry.grade) : 0});
        insert.bind(5, std::int64_t{entry.millis});
        if (const int rc = insert.step(); rc != SQLITE_DONE) return storeStatusOf(rc);
    }
    if (!entry.grade) return StoreStatus::Ok;

    CardMemory before;
    {
        // The memory is read from the database and not taken from the caller, so that answers
        // stored by another program count. Without a row, before keeps its defaults, as for a
        // first answer.
        Use row(statements_->readOneMemory);
        row.bind(1, id).bind(2, std::int64_t{entry.direction});
        const int rc = row.step();
        if (rc == SQLITE_ROW) {
            before = memoryFromRow(row);
        } else if (rc != SQLITE_DONE) {
            return storeStatusOf(rc);
        }
    }
    const CardMemory next = afterAnswer(model, before, entry.day, *entry.grade);
    // The primary key is record and direction, so this replaces the old row of this direction and
    // leaves the other one alone.
    Use store(statements_->storeMemory);
    store.bind(1, id).bind(2, std::int64_t{entry.direction});
    store.bind(3, next.state.stability).bind(4, next.state.difficulty);
    store.bind(5, std::int64_t{next.lastDay}).bind(6, std::int64_t{next.dueDay});
    store.bind(7, std::int64_t{next.answers}).bind(8, std::int64_t{next.misses});
    if (const int rc = store.step(); rc != SQLITE_DONE) return storeStatusOf(rc);
    // Set only once the row is stored, so a failed step does not change the caller's value.
    after = next;
    return StoreStatus::Ok;
}

// Collects the days from fromDay on, that day included. After an error days may hold only a part,
// so the status must be checked first.
StoreStatus ReviewStore::practisedDays(const std::vector<std::int64_t>& ids, int fromDay, std::vector<int>& days)
{
    days.clear();
    if (!statements_) return StoreStatus::CannotOpen;
    if (const int rc = run(statements_->beginRead); rc != SQLITE_OK) return storeStatusOf(rc);
    StoreStatus status = StoreStatus::Ok;
    for (const std::int64_t id : ids) {
        if (id == 0) continue;
        Use rows(statements_->daysOf);
        rows.bind(1, id).bind(2, std::int64_t{fromDay});
        int rc = SQLITE_ROW;
        while ((rc = rows.step()) == SQLITE_ROW) days.push_back(rows.number(0));
        if (rc != SQLITE_DONE) {
            status = storeStatusOf(rc);
            break;
        }
    }
    run(statements_->commit);
    // DISTINCT works per record only: days 3 and 5 of one and 5 and 7 of another arrive as 3, 5,
    // 5, 7 and leave as 3, 5, 7. unique drops only neighbours, hence the sort.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return status;
}
