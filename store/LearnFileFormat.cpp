/*
 * Converts between the bytes of a learning file and its contents, and moves contents into the
 * store. Reading goes through the header, the count, the other number lines, the reserved texts
 * and the definitions to the records, two lines each. A failure on the way ends as the status
 * Broken, with everything read before it kept. Taking over is a separate step that moves the texts
 * out of the contents, so each contents object serves once. The line order of the writer and of
 * the main-file branch of the reader must stay the same.
 */
#include "store/LearnFileFormat.h"

#include "base/NumberText.h"

#include "base/Cp1252.h"
#include "base/ErrorTrap.h"
#include "base/Parallel.h"
#include "base/TextFile.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// For numbers whose value counts: the whole line must be one number within 32 bits, otherwise the
// read ends with kFailureBadNumber.
std::int32_t readNumber(LineReader& reader)
{
    const auto value = parseNumberItem(reader.readItem());
    if (!value) throw TrapFailure(kFailureBadNumber, "not a number");
    return *value;
}

// A number line whose value nothing uses must only hold a number, and its
// value may be anything: "3 Sätze" written by hand changes nothing.
void skipNumber(LineReader& reader)
{
    if (!beginsAsNumber(reader.readItem())) throw TrapFailure(kFailureBadNumber, "not a number");
}

void skipNumbers(LineReader& reader, int lines)
{
    for (int i = 0; i < lines; ++i) skipNumber(reader);
}

// A text line in UTF-8. A UTF-8 file with bytes that are no UTF-8 is broken
// like one with a missing line, rather than a store of garbled texts.
std::optional<std::string> textOfLine(std::string_view line, FileEncoding encoding)
{
    if (encoding == FileEncoding::Cp1252) return utf8FromCp1252(line);
    if (!isValidUtf8(line)) return std::nullopt;
    return std::string(line);
}

std::string readTextLine(LineReader& reader, FileEncoding encoding)
{
    std::optional<std::string> text = textOfLine(reader.readLineView(), encoding);
    if (!text) throw TrapFailure(kFailureBadFile, "not UTF-8");
    return std::move(*text);
}

// Up to `most` text lines appended to texts, as many at a time as are in
// hand, and those of megabytes spread over the cores. A line that fails
// leaves the lines before it appended, as reading them one by one would.
void readTextLines(LineReader& reader, std::size_t most, FileEncoding encoding, std::vector<std::string>& texts)
{
    // Views that own no text, so they are converted into strings of their own before the reader is
    // asked for more.
    std::vector<std::string_view> lines;
    std::exception_ptr readFailure;
    try {
        reader.readLineViews(most, lines);
    } catch (const TrapFailure&) {
        // Held back until the lines before it are converted and appended. If one of those is not
        // UTF-8, that failure is thrown instead, as it comes earlier in the file.
        readFailure = std::current_exception();
    }
    // Parts of about equal bytes, each a run of lines.
    std::vector<std::size_t> ends{0};
    std::size_t bytes = 0;
    for (const std::string_view line : lines) bytes += line.size();
    const std::size_t parts = coresFor(bytes);
    std::size_t sum = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        sum += lines[i].size();
        if (ends.size() < parts && sum * parts >= bytes * ends.size()) ends.push_back(i + 1);
    }
    // Without lines, ends stays {0} and no part runs.
    if (ends.back() != lines.size()) ends.push_back(lines.size());
    // Sized beforehand so that each part writes only its own elements and needs no lock.
    std::vector<std::optional<std::string>> converted(lines.size());
    runInParallel(ends.size() - 1, [&](std::size_t part) {
        for (std::size_t i = ends[part]; i < ends[part + 1]; ++i) converted[i] = textOfLine(lines[i], encoding);
    });
    // Back in file order on one thread, so the first bad line decides where the texts stop.
    for (std::optional<std::string>& text : converted) {
        if (!text) throw TrapFailure(kFailureBadFile, "not UTF-8");
        texts.push_back(std::move(*text));
    }
    if (readFailure) std::rethrow_exception(readFailure);
}

// Each reserved line replaces the one before, so the last one read is kept.
void readReservedLines(LineReader& reader, int lines, FileEncoding encoding,
                       std::optional<std::string>& reservedText)
{
    for (int i = 0; i < lines; ++i) reservedText = readTextLine(reader, encoding);
}

// Reads as far as the file allows; a failure leaves contents as far as it got.
void readInto(LineReader& reader, FileRole role, LearnFileContents& contents)
{
    if (reader.readItem() != kFileHeader) {
        contents.status = ReadStatus::WrongHeader;
        return;
    }
    std::int64_t count = 0;
    if (role == FileRole::Main) {
        skipNumber(reader);  // the plain count, which a hand edit may have changed
        const std::int64_t masked = readNumber(reader);
        CountMasks masks;
        masks.k1 = readNumber(reader);
        skipNumber(reader);  // k2 is drawn but used nowhere
        masks.k3 = readNumber(reader);
        // Calculated in 64 bits: 17 times a 32-bit mask would not fit in 32. Hand-edited masks can
        // give any result, hence the range check below.
        count = unmaskedCount(masked, masks);
    } else {
        count = readNumber(reader);
    }
    contents.announcedCount = count;
    // Must come before the reserve calls, which would otherwise ask for memory by an unchecked
    // number. Zero records are accepted.
    if (count < 0 || count > kMaxRecords) {
        contents.status = ReadStatus::BadCount;
        return;
    }
    // Set before the rest is read, so a file that breaks off later still hands over the records it
    // gave.
    contents.countAccepted = true;

    // Both branches use up the same lines after the header, 10 with numbers and 7 with texts, so
    // the records begin at the same place for either role.
    if (role == FileRole::Main) {
        skipNumbers(reader, 5);
        readReservedLines(reader, 5, contents.encoding, contents.reservedText);
        contents.definition1 = readTextLine(reader, contents.encoding);
        contents.definition2 = readTextLine(reader, contents.encoding);
    } else {
        skipNumbers(reader, 9);
        readReservedLines(reader, 7, contents.encoding, contents.reservedText);
    }
    contents.records.reserve(static_cast<std::size_t>(count));
    const auto wanted = static_cast<std::size_t>(2 * count);
    std::vector<std::string> texts;
    texts.reserve(wanted);
    // Only records read in full are taken, also when a line fails.
    const auto takeRecords = [&] {
        // Goes by pairs: of five texts, two records are taken and the fifth is dropped.
        for (std::size_t i = 2 * contents.records.size(); i + 1 < texts.size(); i += 2)
            contents.records.push_back({std::move(texts[i]), std::move(texts[i + 1])});
    };
    try {
        while (texts.size() < wanted) readTextLines(reader, wanted - texts.size(), contents.encoding, texts);
    } catch (const TrapFailure&) {
        // Saves the complete pairs before the failure goes on to readLearnFile, which sets the
        // status.
        takeRecords();
        throw;
    }
    takeRecords();
    contents.status = ReadStatus::Complete;
}

void appendLine(std::string& out, std::string_view text)
{
    out += text;
    out += "\r\n";
}

void appendNumberLine(std::string& out, std::int64_t value)
{
    appendLine(out, std::to_string(value));
}

}  // namespace

// Looks only at the first character that is not a blank or tab, so "-x" passes and an empty line
// does not.
bool beginsAsNumber(std::string_view item)
{
    std::size_t pos = 0;
    while (pos < item.size() && isBlank(item[pos])) ++pos;
    if (pos == item.size()) return false;
    const char c = item[pos];
    return c == '+' || c == '-' || c == '.' || isAsciiDigit(c);
}

// Blanks around the number and one sign are allowed, anything else after it is not: " +12 " gives
// 12, "3 Sätze" gives none.
std::optional<std::int32_t> parseNumberItem(std::string_view item)
{
    std::size_t pos = 0;
    while (pos < item.size() && isBlank(item[pos])) ++pos;
    bool negative = false;
    if (pos < item.size() && (item[pos] == '+' || item[pos] == '-')) negative = item[pos++] == '-';

    const std::optional<DecimalNumber> number = scanDecimal(item, pos);
    if (!number) return std::nullopt;
    pos = number->end;
    while (pos < item.size() && isBlank(item[pos])) ++pos;
    if (pos != item.size()) return std::nullopt;

    // The fraction is dropped towards zero, so -3.7 becomes -3. The range is checked while the
    // value is still a double, as casting one that does not fit is undefined.
    const double value = std::trunc(negative ? -number->value : number->value);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// With count 100, k1 = 5 and k3 = 2 this gives 100 + 85 - 22 = 163; k2 has no part in it.
std::int64_t maskedCount(std::int64_t count, const CountMasks& masks)
{
    return count + std::int64_t{kCountMultiplier1} * masks.k1 - std::int64_t{kCountMultiplier2} * masks.k3;
}

// The exact inverse of maskedCount: 163 - 85 + 22 = 100. Both must change together, or files
// already written no longer give their count.
std::int64_t unmaskedCount(std::int64_t masked, const CountMasks& masks)
{
    return masked - std::int64_t{kCountMultiplier1} * masks.k1 + std::int64_t{kCountMultiplier2} * masks.k3;
}

LearnFileContents completeContents(std::string definition1, std::string definition2,
                                   std::vector<RecordTexts> records)
{
    LearnFileContents contents;
    contents.status = ReadStatus::Complete;
    contents.countAccepted = true;
    // Read before the records are moved away below.
    contents.announcedCount = static_cast<std::int64_t>(records.size());
    contents.definition1 = std::move(definition1);
    contents.definition2 = std::move(definition2);
    contents.records = std::move(records);
    return contents;
}

LearnFileContents readLearnFile(LineReader& reader, FileRole role)
{
    LearnFileContents contents;
    withErrorTrap(
        [&] {
            // Must go before the header is compared, which would not match with the mark in front.
            if (reader.skipPrefix(kUtf8ByteOrderMark)) contents.encoding = FileEncoding::Utf8;
            readInto(reader, role, contents);
        },
        [&] { contents.status = ReadStatus::Broken; });
    return contents;
}

LearnFileContents readLearnFileBytes(std::string bytes, FileRole role)
{
    LineReader reader(std::move(bytes), kMaxLineBytes);
    return readLearnFile(reader, role);
}

// A wrong header or a refused count leaves the store as it was. A broken file with an accepted
// count replaces the old one with the records it gave.
void takeOverLearnFile(LearnFileContents&& contents, RecordStore& store, LearnFileState& file)
{
    if (contents.reservedText) file.reservedText = std::move(*contents.reservedText);
    if (!contents.countAccepted) return;
    // The store must have room for the records: readInto limits them to kMaxRecords, while
    // completeContents takes its list as given.
    store.recordCount = static_cast<std::int16_t>(contents.records.size());
    // A definition that was not reached becomes empty, so none from the file before remains.
    store.definition1 = std::move(contents.definition1).value_or(std::string());
    store.definition2 = std::move(contents.definition2).value_or(std::string());
    int number = 1;
    for (RecordTexts& texts : contents.records) {
        LearnRecord& rec = store.record(number++);
        rec.text1 = std::move(texts.text1);
        rec.text2 = std::move(texts.text2);
    }
}

// The texts go to the two views, both at the record's position counted from 1; the store's own
// records, count and definitions stay untouched.
void takeOverSecondFile(LearnFileContents&& contents, RecordStore& store, LearnFileState& file)
{
    if (contents.reservedText) file.reservedText = std::move(*contents.reservedText);
    if (!contents.countAccepted) return;
    file.secondFileCount = static_cast<int>(contents.records.size());
    int position = 1;
    for (RecordTexts& texts : contents.records) {
        store.view1[position].text = std::move(texts.text1);
        store.view2[position].text = std::move(texts.text2);
        ++position;
    }
}

std::string writeLearnFileBytes(const RecordStore& store, int first, int last, const CountMasks& masks,
                                std::size_t nameLength, std::string_view reservedText)
{
    // A range reaching outside the records is narrowed, and one with last before first writes a
    // file with count 0 and no records.
    first = std::max(first, 1);
    last = std::min(last, kMaxRecords);
    const int count = std::max(0, last - first + 1);

    // Only an estimate to spare reallocations; the 4 per record are its two line ends.
    std::size_t size = 256 + 5 * reservedText.size() + store.definition1.size() + store.definition2.size();
    for (int number = first; number <= last; ++number)
        size += store.record(number).text1.size() + store.record(number).text2.size() + 4;
    std::string out;
    out.reserve(size);

    appendLine(out, kFileHeader);
    appendNumberLine(out, count);
    appendNumberLine(out, maskedCount(count, masks));
    appendNumberLine(out, masks.k1);
    appendNumberLine(out, masks.k2);
    appendNumberLine(out, masks.k3);
    for (int i = 0; i < 5; ++i) appendNumberLine(out, static_cast<std::int64_t>(nameLength));
    for (int i = 0; i < 5; ++i) appendLine(out, reservedText);
    appendLine(out, store.definition1);
    appendLine(out, store.definition2);
    for (int number = first; number <= last; ++number) {
        appendLine(out, store.record(number).text1);
        appendLine(out, store.record(number).text2);
    }
    // One encoding holds for the whole file: Windows-1252 if the conversion succeeds, otherwise
    // UTF-8 behind the byte order mark by which readLearnFile recognises it.
    if (std::optional<std::string> cp1252 = cp1252FromUtf8(out)) return std::move(*cp1252);
    return std::string(kUtf8ByteOrderMark) + out;
}
