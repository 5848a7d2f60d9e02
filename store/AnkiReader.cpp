/*
 * Finds the collection inside an Anki package, unpacks it and turns its notes into a WordList.
 * readAnkiPackage picks the database and hands its bytes to readAnkiCollection, which opens them
 * in place through Database, takes the two definitions, then the notes, and finishes the list.
 * Statement wraps one query and has to be gone before the Database it was prepared on. The work is
 * bounded by the unpacking limit, by the length of a single value and by a progress count that all
 * queries on one database share.
 */
#include "store/AnkiReader.h"

#include "store/FieldText.h"

#include <sqlite3.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Newest form first, as the first name found in the package wins. Entry 0 is the one
// readAnkiPackage passes through zstd, so a new name must not take its place unless it is
// compressed too.
constexpr std::array<std::string_view, 3> kCollections = {"collection.anki21b", "collection.anki21",
                                                          "collection.anki2"};
// The length is given because the closing zero byte belongs to the header; without it the view
// would end after 15 bytes.
constexpr std::string_view kSqliteHeader("SQLite format 3\0", 16);
constexpr char kFieldSeparator = '\x1F';
// The longest single value read (a note's fields, the note types' JSON).
constexpr int kMaxValueBytes = 16 << 20;
// SQLite calls the progress handler every kProgressStep instructions; after
// kProgressBudget calls the query is abandoned, so that no database keeps
// the program busy. Reading 100,000 notes takes a small part of it.
constexpr int kProgressStep = 1000;
// 200,000 calls of 1,000 instructions make about 200 million for one database, over all its
// queries together, as the count is never reset.
constexpr int kProgressBudget = 200000;

// Called only after a failed unpacking; whatever is not TooLarge counts as Broken.
WordListStatus statusOf(UnpackStatus status)
{
    return status == UnpackStatus::TooLarge ? WordListStatus::TooLarge : WordListStatus::Broken;
}

// Anki's collation for names; only its existence matters here.
int compareUnicase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    // Only ASCII letters are folded ('A', 65, compares as 97); other bytes compare by value. With
    // equal beginnings the shorter name comes first, "ab" before "abc". The lengths are used
    // because SQLite does not promise a closing zero here.
    const auto* left = static_cast<const unsigned char*>(a);
    const auto* right = static_cast<const unsigned char*>(b);
    for (int i = 0; i < lengthA && i < lengthB; ++i) {
        const int l = (left[i] >= 'A' && left[i] <= 'Z') ? left[i] + 32 : left[i];
        const int r = (right[i] >= 'A' && right[i] <= 'Z') ? right[i] + 32 : right[i];
        if (l != r) return l < r ? -1 : 1;
    }
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

int countProgress(void* calls)
{
    // A result other than 0 makes SQLite interrupt the running query. The count stays above the
    // budget afterwards, so later queries are interrupted as well and outOfTime() can still tell
    // the cause.
    return ++*static_cast<int*>(calls) > kProgressBudget ? 1 : 0;
}

// Owns a connection whose main database is the caller's buffer itself: SQLite reads the bytes
// where they lie and does not free them. If a step of the opening fails, open() stays false and
// the destructor still closes the handle.
class Database {
public:
    // bytes must outlive the database.
    explicit Database(std::string& bytes)
    {
        // SQLite may hand back a handle even when opening fails, or null; the destructor copes
        // with both.
        if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return;
        // A file of the user's, and possibly of anyone: no triggers, views or
        // functions from its schema run, and corruption is checked as read.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        // A value above 16,777,216 bytes makes the step fail, and takeNotes then reports a failed
        // query.
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        // SQLite keeps the address of progressCalls_, so the object must stay where it is; copying
        // is deleted below.
        sqlite3_progress_handler(db_, kProgressStep, countProgress, &progressCalls_);
        sqlite3_create_collation(db_, "unicase", SQLITE_UTF8, nullptr, compareUnicase);
        auto* data = reinterpret_cast<unsigned char*>(bytes.data());
        const auto size = static_cast<sqlite3_int64>(bytes.size());
        // The size is passed twice, as content and as buffer length: there is no room to grow, and
        // the read-only flag rules out writing.
        open_ = sqlite3_deserialize(db_, "main", data, size, size, SQLITE_DESERIALIZE_READONLY) == SQLITE_OK &&
                sqlite3_exec(db_, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // sqlite3_close refuses while a statement is still open and would leave the connection behind,
    // so every Statement must end first.
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open() const { return open_; }
    sqlite3* handle() const { return db_; }
    bool outOfTime() const { return progressCalls_ > kProgressBudget; }

private:
    sqlite3* db_ = nullptr;
    bool open_ = false;
    int progressCalls_ = 0;
};

// One prepared query, finalized at the end of its scope. When preparing fails the pointer is null
// and step() answers SQLITE_ERROR, so a loop that waits for SQLITE_ROW simply does not start.
class Statement {
public:
    Statement(const Database& db, const char* sql)
    {
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
    // Parameters count from 1, columns from 0. Bind before the first step.
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // The view points into SQLite's memory and holds only until the next step or the end of the
    // statement. The text is fetched before its length, since fetching may convert the value and
    // change the length. A NULL gives an empty view.
    std::string_view text(int column) const
    {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string_view();
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

std::optional<std::int64_t> firstNoteType(const Database& db)
{
    Statement first(db, "SELECT mid FROM notes LIMIT 1");
    if (first.step() != SQLITE_ROW) return std::nullopt;
    return first.integer(0);
}

// Schema 18: through the note types table, as the fields table may still
// hold rows of note types that are gone.
std::vector<std::string> namesFromTables(const Database& db, std::int64_t noteType)
{
    // Collections without these tables fail to prepare; the empty result then sends
    // takeDefinitions on to the JSON.
    Statement names(db,
                    "SELECT f.name FROM notetypes AS n JOIN fields AS f ON f.ntid = n.id "
                    "WHERE n.id = ?1 ORDER BY f.ord LIMIT 2");
    std::vector<std::string> result;
    if (!names.prepared()) return result;
    names.bind(1, noteType);
    while (names.step() == SQLITE_ROW) result.emplace_back(names.text(0));
    return result;
}

// Older schemas: the note types as JSON in the collection row, keyed by id.
std::vector<std::string> namesFromJson(const Database& db, std::int64_t noteType)
{
    Statement models(db, "SELECT models FROM col LIMIT 1");
    std::vector<std::string> result;
    if (models.step() != SQLITE_ROW) return result;
    // Neither this view nor the QByteArray below copies the JSON, so the statement must not be
    // stepped until it has been parsed.
    const std::string_view json = models.text(0);
    const QJsonObject types =
        QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), static_cast<qsizetype>(json.size())))
            .object();
    // The id is looked up as decimal text. Damaged JSON or a missing key turns into empty objects
    // and arrays on the way, and so into no names.
    const QJsonArray fields = types.value(QString::number(noteType)).toObject().value(u"flds").toArray();
    std::vector<std::pair<int, QString>> ordered;
    for (const QJsonValue& field : fields) {
        const QJsonObject object = field.toObject();
        ordered.emplace_back(object.value(u"ord").toInt(), object.value(u"name").toString());
    }
    // The array need not be in field order. A field without "ord" counts as 0, and equal numbers
    // keep their array order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ordered.size() && i < 2; ++i) result.push_back(ordered[i].second.toStdString());
    return result;
}

// Leaves a definition as it was when there is no note or no name for it; that is not treated as a
// failure.
void takeDefinitions(const Database& db, WordList& list)
{
    const std::optional<std::int64_t> noteType = firstNoteType(db);
    if (!noteType) return;
    std::vector<std::string> names = namesFromTables(db, *noteType);
    if (names.empty()) names = namesFromJson(db, *noteType);
    if (names.size() > 0) list.definition1 = plainFieldText(names[0]);
    if (names.size() > 1) list.definition2 = plainFieldText(names[1]);
}

// False when the query failed; the notes read so far are kept.
bool takeNotes(const Database& db, WordList& list)
{
    Statement notes(db, "SELECT flds FROM notes");
    if (!notes.prepared()) return false;
    MediaCount media;
    int code = SQLITE_ROW;
    // The step comes before the limit check, so a stop at the limit leaves code at SQLITE_ROW,
    // which the return below counts as success.
    while ((code = notes.step()) == SQLITE_ROW && mayReadEntry(list)) {
        const std::string_view fields = notes.text(0);
        // "Hund\x1Fdog\x1Fnoun" gives first = 4, field1 "Hund" and field2 "dog". Without a
        // separator the whole text is field1 and field2 stays empty.
        const std::size_t first = fields.find(kFieldSeparator);
        const std::string_view field1 = fields.substr(0, first);
        std::string_view field2;
        if (first != std::string_view::npos) {
            const std::string_view rest = fields.substr(first + 1);
            field2 = rest.substr(0, rest.find(kFieldSeparator));
        }
        addEntry(list, htmlFieldText(field1, media), htmlFieldText(field2, media));
    }
    list.soundReferences = media.sounds;
    list.imageReferences = media.images;
    return code == SQLITE_ROW || code == SQLITE_DONE;
}

}  // namespace

// Only the first collection found is tried. If it cannot be unpacked the package is refused,
// without falling back to an older one that may be a mere placeholder.
WordList readAnkiPackage(const ZipPackage& package, const WordListLimits& limits)
{
    for (const std::string_view name : kCollections) {
        if (!package.contains(name)) continue;
        Unpacked stored = package.read(name, limits.unpackedBytes);
        if (stored.status != UnpackStatus::Unpacked)
            return refusedWordList(WordListKind::Anki, statusOf(stored.status));
        if (name != kCollections[0]) return readAnkiCollection(std::move(stored.bytes), limits);
        // The limit applies again here, as a small compressed entry can grow far beyond it.
        Unpacked database = unzstd(stored.bytes, limits.unpackedBytes);
        if (database.status != UnpackStatus::Unpacked)
            return refusedWordList(WordListKind::Anki, statusOf(database.status));
        return readAnkiCollection(std::move(database.bytes), limits);
    }
    return refusedWordList(WordListKind::Anki, WordListStatus::Broken);
}

WordList readAnkiCollection(std::string databaseBytes, const WordListLimits& limits)
{
    // 100 bytes is the length of SQLite's file header, so bytes 18 and 19 exist once this test is
    // passed.
    if (databaseBytes.compare(0, kSqliteHeader.size(), kSqliteHeader) != 0 || databaseBytes.size() < 100)
        return refusedWordList(WordListKind::Anki, WordListStatus::Broken);
    // A collection saved while in write-ahead mode says so in its header; the
    // copy in memory has no log beside it, so it is read as a plain database.
    if (databaseBytes[18] == 2) databaseBytes[18] = 1;
    // Byte 18 is the format version for writing, byte 19 the one for reading; 2 means write-ahead,
    // 1 the plain journal.
    if (databaseBytes[19] == 2) databaseBytes[19] = 1;

    WordList list = startWordList(WordListKind::Anki, limits);
    // Reads databaseBytes in place, so the string must not change from here on; declared later,
    // the database is also destroyed first.
    const Database db(databaseBytes);
    if (!db.open()) return refusedWordList(WordListKind::Anki, WordListStatus::Broken);
    takeDefinitions(db, list);
    if (!takeNotes(db, list))
        return refusedWordList(WordListKind::Anki,
                               db.outOfTime() ? WordListStatus::TooLarge : WordListStatus::Broken);
    finishWordList(list);
    return list;
}
