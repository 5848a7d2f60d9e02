/*
 * Builds word-list files of other programs in memory and returns each as a string of bytes. An
 * Anki package grows from the inside out: ankiCollectionBytes fills an in-memory SQLite database
 * and serializes it, then ankiPackageBytes compresses it where the form asks for that and hands
 * the entries to zipBytes. lyingZipBomb goes without libzip and writes its headers field by field
 * around a raw deflate stream. Failures caught by check become a std::runtime_error, so that a
 * test stops at the fixture instead of blaming the reader.
 */
#include "WordListFixtures.h"

#include <sqlite3.h>
#include <zip.h>
#include <zlib.h>
#include <zstd.h>

#include <array>
#include <stdexcept>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(std::string("fixture: ") + what);
}

// Deflates length zero bytes (or data) with zlib; windowBits as deflateInit2 takes it.
std::string deflated(std::string_view data, std::uint64_t zeros, int windowBits)
{
    z_stream stream{};
    // The sign and size of windowBits choose the wrapping: 16 + MAX_WBITS gives a gzip header and
    // trailer, -MAX_WBITS the bare deflate data that a ZIP entry holds.
    check(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) == Z_OK, "deflate");
    std::string out;
    std::array<char, 1 << 16> buffer;
    // One block of 1 MiB is fed again and again, so a huge run of zeros needs no memory of its own
    // size.
    const std::string zeroChunk(1 << 20, '\0');
    std::uint64_t zerosLeft = zeros;
    bool dataGiven = false;
    int flush = Z_NO_FLUSH;
    // Ends when a Z_FINISH round leaves room in the output buffer. A full buffer may mean that
    // zlib still holds output, so another round follows.
    do {
        // next_in points into the caller's data or zeroChunk without a copy, so new input is set
        // when the last piece is used up.
        if (stream.avail_in == 0) {
            if (!dataGiven) {
                stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
                stream.avail_in = static_cast<uInt>(data.size());
                // Empty data, as lyingZipBomb passes it, costs one round without input; the zeros
                // start in the next one.
                dataGiven = true;
            } else if (zerosLeft > 0) {
                // For example 2.5 MiB of zeros go in as pieces of 1 MiB, 1 MiB and 0.5 MiB.
                const std::uint64_t piece = std::min<std::uint64_t>(zerosLeft, zeroChunk.size());
                stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeroChunk.data()));
                stream.avail_in = static_cast<uInt>(piece);
                zerosLeft -= piece;
            }
            // Set in the same round as the last piece and kept from then on, because zlib allows
            // no return from Z_FINISH to another flush value.
            if (zerosLeft == 0 && dataGiven) flush = Z_FINISH;
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        deflate(&stream, flush);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    } while (!(flush == Z_FINISH && stream.avail_out != 0));
    deflateEnd(&stream);
    return out;
}

// Lowest byte first: 0x04034b50 in 4 bytes comes out as 50 4B 03 04. Bits above the given width
// are dropped, so the value has to fit.
void putLittleEndian(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// ---- SQLite

class MemoryDatabase {
public:
    MemoryDatabase() { check(sqlite3_open(":memory:", &db_) == SQLITE_OK, "open"); }
    ~MemoryDatabase() { sqlite3_close(db_); }
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;

    void run(const std::string& sql)
    {
        char* error = nullptr;
        const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        // The text is copied before sqlite3_free releases it; error stays null when the statement
        // succeeds.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        check(code == SQLITE_OK, message.c_str());
    }

    // Runs sql with the texts and numbers bound in order (a number is bound
    // where the text starts with '#').
    void insert(const char* sql, const std::vector<std::string>& values)
    {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK, sql);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            // "#42" is bound as the integer 42. A text that itself starts with '#' would take this
            // branch too, so fixture texts must not start with one.
            if (!values[i].empty() && values[i][0] == '#')
                sqlite3_bind_int64(statement, index, std::stoll(values[i].substr(1)));
            else
                sqlite3_bind_text(statement, index, values[i].data(), static_cast<int>(values[i].size()),
                                  SQLITE_TRANSIENT);
        }
        // The statement is finalized before check can throw, since sqlite3_close refuses a
        // database that still has open statements. SQLITE_DONE also means that sql must not return
        // rows.
        const int code = sqlite3_step(statement);
        sqlite3_finalize(statement);
        check(code == SQLITE_DONE, sql);
    }

    std::string bytes()
    {
        sqlite3_int64 size = 0;
        // With flags 0 SQLite returns a copy it has allocated, which has to be released with
        // sqlite3_free.
        unsigned char* data = sqlite3_serialize(db_, "main", &size, 0);
        check(data != nullptr, "serialize");
        std::string out(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
        sqlite3_free(data);
        return out;
    }

    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// SQLite passes the names with their lengths and without a closing zero, hence the bounded
// compare. It folds ASCII letters, so "Front" equals "FRONT".
int unicase(void*, int a, const void* x, int b, const void* y)
{
    return sqlite3_strnicmp(static_cast<const char*>(x), static_cast<const char*>(y), std::min(a, b));
}

// The INSERT statements below give their values by position, so the order and number of columns
// must match them: 13 for col, 11 for notes, 18 for cards.
constexpr const char* kCommonTables = R"(
CREATE TABLE col (id integer PRIMARY KEY, crt integer NOT NULL, mod integer NOT NULL, scm integer NOT NULL,
  ver integer NOT NULL, dty integer NOT NULL, usn integer NOT NULL, ls integer NOT NULL, conf text NOT NULL,
  models text NOT NULL, decks text NOT NULL, dconf text NOT NULL, tags text NOT NULL);
CREATE TABLE notes (id integer PRIMARY KEY, guid text NOT NULL, mid integer NOT NULL, mod integer NOT NULL,
  usn integer NOT NULL, tags text NOT NULL, flds text NOT NULL, sfld integer NOT NULL, csum integer NOT NULL,
  flags integer NOT NULL, data text NOT NULL);
CREATE TABLE cards (id integer PRIMARY KEY, nid integer NOT NULL, did integer NOT NULL, ord integer NOT NULL,
  mod integer NOT NULL, usn integer NOT NULL, type integer NOT NULL, queue integer NOT NULL, due integer NOT NULL,
  ivl integer NOT NULL, factor integer NOT NULL, reps integer NOT NULL, lapses integer NOT NULL,
  left integer NOT NULL, odue integer NOT NULL, odid integer NOT NULL, flags integer NOT NULL, data text NOT NULL);
)";

// The unique indexes make insert throw when two note types share a name, or two fields within one
// note type.
constexpr const char* kTables18 = R"(
CREATE TABLE notetypes (id integer NOT NULL PRIMARY KEY, name text NOT NULL COLLATE unicase,
  mtime_secs integer NOT NULL, usn integer NOT NULL, config blob NOT NULL);
CREATE UNIQUE INDEX idx_notetypes_name ON notetypes (name);
CREATE TABLE fields (ntid integer NOT NULL, ord integer NOT NULL, name text NOT NULL COLLATE unicase,
  config blob NOT NULL, PRIMARY KEY (ntid, ord)) without rowid;
CREATE UNIQUE INDEX idx_fields_name_ntid ON fields (name, ntid);
)";

// Escapes quotes and backslashes and passes other characters through, so names must not contain
// control characters.
std::string jsonText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The Basic type gives
// {"1342697561419":{"id":1342697561419,"name":"Basic","flds":[{"name":"Front","ord":0},{"name":"Back","ord":1}]}}.
std::string modelsJson(const std::vector<AnkiNoteType>& types)
{
    std::string json = "{";
    for (const AnkiNoteType& type : types) {
        // More than the opening brace means that a type already stands there and needs a comma
        // after it.
        if (json.size() > 1) json += ',';
        const std::string id = std::to_string(type.id);
        json.append("\"").append(id).append("\":{\"id\":").append(id);
        json.append(",\"name\":").append(jsonText(type.name)).append(",\"flds\":[");
        for (std::size_t i = 0; i < type.fieldNames.size(); ++i) {
            if (i > 0) json += ',';
            json.append("{\"name\":").append(jsonText(type.fieldNames[i]));
            json.append(",\"ord\":").append(std::to_string(i)).append("}");
        }
        json.append("]}");
    }
    json += '}';
    return json;
}

// A value that insert binds as a number.
std::string number(std::int64_t value)
{
    std::string text = "#";
    text.append(std::to_string(value));
    return text;
}

// Separators stand between fields only, so an empty field in the middle shows as two in a row. No
// fields and one empty field both give an empty string.
std::string joinedFields(const std::vector<std::string>& fields)
{
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) joined += '\x1F';
        joined += fields[i];
    }
    return joined;
}

// A reader that takes collection.anki2 although a newer collection lies beside it finds this
// single note instead of the real ones.
AnkiCollection placeholderCollection()
{
    AnkiCollection placeholder = basicAnkiCollection(
        {{"Please update to the latest Anki version, then import the .colpkg/.apkg file again.", ""}},
        AnkiSchema::Json11);
    return placeholder;
}

}  // namespace

std::string gzipBytes(std::string_view data)
{
    return deflated(data, 0, 16 + MAX_WBITS);
}

std::string zstdBytes(std::string_view data)
{
    // ZSTD_compressBound is the worst case; the string is cut to the real size afterwards.
    std::string out(ZSTD_compressBound(data.size()), '\0');
    const std::size_t size = ZSTD_compress(out.data(), out.size(), data.data(), data.size(), 3);
    check(!ZSTD_isError(size), "zstd");
    out.resize(size);
    return out;
}

std::string zipBytes(const std::vector<ZipEntry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    check(target != nullptr, "zip target");
    // zip_close gives up the archive's reference to target. This extra one keeps the buffer alive
    // for reading it back, and zip_source_free below releases it.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    check(archive != nullptr, "zip open");
    for (const ZipEntry& entry : entries) {
        // The source borrows entry.data, and libzip reads it when zip_close writes the archive, so
        // the entries must live until then.
        zip_source_t* data = zip_source_buffer_create(entry.data.data(), entry.data.size(), 0, &error);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        check(index >= 0, "zip add");
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    check(zip_close(archive) == 0, "zip close");
    check(zip_source_open(target) == 0, "zip reopen");
    // The position at the end is the archive's size; the reading then starts again from 0.
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    std::string out(static_cast<std::size_t>(size), '\0');
    zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

std::string lyingZipBomb(const std::string& name, std::uint64_t unpackedSize, std::uint32_t claimedSize)
{
    const std::string data = deflated({}, unpackedSize, -MAX_WBITS);
    const std::uint32_t crc = 0;  // never reached: the limit stops the reading first
    std::string zip;
    // Writes the fields that the local header and the directory entry share. Without the name a
    // local header takes 30 bytes and a directory entry 46, because of the version in front and
    // the 14 bytes at the end.
    const auto header = [&](std::uint32_t signature, bool central) {
        putLittleEndian(zip, signature, 4);
        if (central) putLittleEndian(zip, 20, 2);  // made by
        putLittleEndian(zip, 20, 2);               // needed
        putLittleEndian(zip, 0, 2);                // flags
        putLittleEndian(zip, 8, 2);                // deflate
        putLittleEndian(zip, 0, 4);                // time and date
        putLittleEndian(zip, crc, 4);
        // The packed size is true, so a reader finds the whole stream; the lie is in the unpacked
        // size that follows.
        putLittleEndian(zip, data.size(), 4);
        putLittleEndian(zip, claimedSize, 4);
        putLittleEndian(zip, name.size(), 2);
        putLittleEndian(zip, 0, 2);  // extra
        if (central) {
            for (const int width : {2, 2, 2, 4, 4}) putLittleEndian(zip, 0, width);  // comment, disk, attributes, offset 0
        }
        zip += name;
    };
    header(0x04034b50, false);
    zip += data;
    // With a name of 5 bytes and 1000 bytes of data the directory starts at 30 + 5 + 1000 = 1035
    // and is 46 + 5 = 51 bytes long.
    const std::size_t directory = zip.size();
    header(0x02014b50, true);
    const std::size_t directoryBytes = zip.size() - directory;
    // The end record, 22 bytes: disk numbers, the entry count on this disk and in all, the
    // directory's size and offset, and no comment.
    putLittleEndian(zip, 0x06054b50, 4);
    putLittleEndian(zip, 0, 4);
    putLittleEndian(zip, 1, 2);
    putLittleEndian(zip, 1, 2);
    putLittleEndian(zip, directoryBytes, 4);
    putLittleEndian(zip, directory, 4);
    putLittleEndian(zip, 0, 2);
    return zip;
}

std::string ankiCollectionBytes(const AnkiCollection& collection)
{
    MemoryDatabase db;
    // Has to come before kTables18, whose indexes use this collation; SQLite has none of that name
    // built in.
    sqlite3_create_collation(db.handle(), "unicase", SQLITE_UTF8, nullptr, unicase);
    db.run(kCommonTables);
    const bool tables = collection.schema == AnkiSchema::Tables18;
    if (tables) db.run(kTables18);
    // Under schema 18 the models column stays empty, so a reader can get the note types from their
    // tables alone.
    db.insert("INSERT INTO col VALUES (1, 0, 0, 0, ?1, 0, 0, 0, '{}', ?2, '{}', '{}', '{}')",
              {number(tables ? 18 : 11), tables ? "" : modelsJson(collection.noteTypes)});
    if (tables) {
        for (const AnkiNoteType& type : collection.noteTypes) {
            db.insert("INSERT INTO notetypes VALUES (?1, ?2, 0, 0, x'')", {number(type.id), type.name});
            for (std::size_t i = 0; i < type.fieldNames.size(); ++i)
                db.insert("INSERT INTO fields VALUES (?1, ?2, ?3, x'')",
                          {number(type.id), number(static_cast<std::int64_t>(i)), type.fieldNames[i]});
        }
        // These rows have no notetypes row to belong to. staleNoteType must differ from the ids
        // above, or the primary key (ntid, ord) clashes and insert throws.
        for (std::size_t i = 0; i < collection.staleFieldNames.size(); ++i)
            db.insert("INSERT INTO fields VALUES (?1, ?2, ?3, x'')",
                      {number(collection.staleNoteType), number(static_cast<std::int64_t>(i)),
                       collection.staleFieldNames[i]});
    }
    // One transaction around all notes spares a commit for each row.
    db.run("BEGIN");
    // The first note gets id 1001. Its guid is the same number as text, and its one card uses the
    // id both as its own and as the link to the note.
    std::int64_t id = 1000;
    for (const AnkiNote& note : collection.notes) {
        ++id;
        const std::string fields = joinedFields(note.fields);
        db.insert("INSERT INTO notes VALUES (?1, ?2, ?3, 0, -1, '', ?4, ?5, 0, 0, '')",
                  {number(id), std::to_string(id), number(note.noteType), fields,
                   note.fields.empty() ? std::string() : note.fields[0]});
        db.insert("INSERT INTO cards VALUES (?1, ?1, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')",
                  {number(id)});
    }
    db.run("COMMIT");
    return db.bytes();
}

std::string ankiPackageBytes(const AnkiCollection& collection, AnkiPackageForm form)
{
    // The form sets entry names and compression, while collection.schema decides the tables
    // inside. The caller pairs Tables18 with Current and Json11 with the legacy forms.
    const std::string database = ankiCollectionBytes(collection);
    switch (form) {
        case AnkiPackageForm::Current:
            // Entries already packed with zstd are stored, as deflating them again would gain
            // nothing. The short byte strings carry their length because a zero byte would
            // otherwise end them early.
            return zipBytes({{"collection.anki2", ankiCollectionBytes(placeholderCollection())},
                             {"collection.anki21b", zstdBytes(database), true},
                             {"media", zstdBytes(std::string("\x0a\x00", 2)), true},
                             {"meta", std::string("\x08\x03", 2)}});
        case AnkiPackageForm::Legacy21:
            return zipBytes({{"collection.anki2", ankiCollectionBytes(placeholderCollection())},
                             {"collection.anki21", database},
                             {"media", "{}"}});
        case AnkiPackageForm::Legacy2:
            break;
    }
    return zipBytes({{"collection.anki2", database}, {"media", "{}"}});
}

AnkiCollection basicAnkiCollection(const std::vector<std::vector<std::string>>& notes, AnkiSchema schema)
{
    AnkiCollection collection;
    collection.schema = schema;
    // The same id stands in the note type and in each note below; it is what ties a note to its
    // field names.
    collection.noteTypes = {{1342697561419, "Basic", {"Front", "Back"}}};
    for (const std::vector<std::string>& fields : notes) collection.notes.push_back({1342697561419, fields});
    return collection;
}
