#pragma once
// The learning-file format as pure functions over bytes: reading a file into
// a description of what was read, taking that over into the store, and
// writing a range of records. No dialogs, no file access.

#include "store/LearnFileState.h"
#include "store/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LineReader;

inline constexpr std::string_view kFileHeader = "Lernquirl       ";
// A file that starts with it holds UTF-8; any other is code page 1252.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr int kCountMultiplier1 = 17;
inline constexpr int kCountMultiplier2 = 11;
inline constexpr int kHeaderLines = 18;
// Longer lines are a read problem, so that no file can make the program hold
// unbounded memory; a text line of the editor is far shorter.
inline constexpr std::size_t kMaxLineBytes = 65536;
// The largest file a full store of lines of the greatest length can give,
// each line with its CR LF. Anything larger cannot be a learning file.
inline constexpr std::size_t kMaxFileBytes = (2 * kMaxRecords + kHeaderLines) * (kMaxLineBytes + 2);

// A learning file read into the store, or the records of a second file read
// into the merge buffer: they differ in the count line and the header lines.
enum class FileRole { Main, Second };

enum class ReadStatus {
    Complete,     // every announced line was read
    WrongHeader,  // the first item is not the file header
    BadCount,     // the record count lies outside 0..500
    Broken,       // a line is missing, too long or no UTF-8 where it must be, or a number line holds no number
};

struct RecordTexts {
    std::string text1;
    std::string text2;
};

enum class FileEncoding { Cp1252, Utf8 };

// What one reading got from a file, up to the point where it stopped. Its
// texts are UTF-8 whatever the file's encoding.
struct LearnFileContents {
    ReadStatus status = ReadStatus::Broken;
    // The count was read and lies in 0..500; from here on the file is taken over.
    bool countAccepted = false;
    std::int64_t announcedCount = 0;
    FileEncoding encoding = FileEncoding::Cp1252;
    std::optional<std::string> reservedText;  // the last reserved line read
    std::optional<std::string> definition1;
    std::optional<std::string> definition2;
    std::vector<RecordTexts> records;  // the records read in full
};

// Records read in full from a file of another kind (a table, a word list), as
// the contents of a learning file that held them.
LearnFileContents completeContents(std::string definition1, std::string definition2,
                                   std::vector<RecordTexts> records);

// The three random numbers of lines 4 to 6.
struct CountMasks {
    int k1 = 0;
    int k2 = 0;
    int k3 = 0;
};

// The value of a number line: after optional blanks a sign, digits, a decimal
// point, decimals and an exponent with E or D, cut toward zero. None when the
// item holds no number or one outside the 32-bit range.
std::optional<std::int32_t> parseNumberItem(std::string_view item);
// Whether the item, after optional blanks, begins with a sign, a digit or a
// decimal point: all that a number line whose value is not used must show.
bool beginsAsNumber(std::string_view item);

std::int64_t maskedCount(std::int64_t count, const CountMasks& masks);
std::int64_t unmaskedCount(std::int64_t masked, const CountMasks& masks);

LearnFileContents readLearnFileBytes(std::string bytes, FileRole role);
// The same from a reader, which may read a file as it goes.
LearnFileContents readLearnFile(LineReader& reader, FileRole role);

// Takes over what a main read got: nothing before the count was accepted;
// after it the count becomes the number of records read in full, and the
// definitions what was read of them, so no two files are ever mixed.
void takeOverLearnFile(LearnFileContents&& contents, RecordStore& store, LearnFileState& file);
// Puts the records of a second file into the view text slots (the merge
// buffer) from position 1 and sets secondFileCount to their number.
void takeOverSecondFile(LearnFileContents&& contents, RecordStore& store, LearnFileState& file);

// The records from first to last of the store as a learning file, with the
// number of records in the range as its count. nameLength fills lines 7 to 11.
// The file is code page 1252 when every text fits it, so files that always
// were code page 1252 stay so byte for byte, and UTF-8 with the byte-order
// mark when any text does not.
std::string writeLearnFileBytes(const RecordStore& store, int first, int last, const CountMasks& masks,
                                std::size_t nameLength, std::string_view reservedText);
