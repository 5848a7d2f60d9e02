#include "store/LearnFileFormat.h"

#include "ui/ErrorTrap.h"
#include "ui/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Skips a run of digits and tells how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& pos)
{
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos - start;
}

std::int32_t readNumber(LineReader& reader)
{
    const auto value = parseNumberItem(reader.readItem());
    if (!value) throw TrapFailure(kFailureBadNumber, "Keine Zahl");
    return *value;
}

// A number line whose value nothing uses must only hold a number, and its
// value may be anything: "3 Sätze" written by hand changes nothing.
void skipNumber(LineReader& reader)
{
    if (!beginsAsNumber(reader.readItem())) throw TrapFailure(kFailureBadNumber, "Keine Zahl");
}

void skipNumbers(LineReader& reader, int lines)
{
    for (int i = 0; i < lines; ++i) skipNumber(reader);
}

// Each reserved line replaces the one before, so the last one read is kept.
void readReservedLines(LineReader& reader, int lines, std::optional<std::string>& reservedText)
{
    for (int i = 0; i < lines; ++i) reservedText = reader.readLine();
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
        count = unmaskedCount(masked, masks);
    } else {
        count = readNumber(reader);
    }
    contents.announcedCount = count;
    if (count < 0 || count > kMaxRecords) {
        contents.status = ReadStatus::BadCount;
        return;
    }
    contents.countAccepted = true;

    if (role == FileRole::Main) {
        skipNumbers(reader, 5);
        readReservedLines(reader, 5, contents.reservedText);
        contents.definition1 = reader.readLine();
        contents.definition2 = reader.readLine();
    } else {
        skipNumbers(reader, 9);
        readReservedLines(reader, 7, contents.reservedText);
    }
    contents.records.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        RecordTexts texts;
        texts.text1 = reader.readLine();
        texts.text2 = reader.readLine();
        contents.records.push_back(std::move(texts));
    }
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

bool beginsAsNumber(std::string_view item)
{
    std::size_t pos = 0;
    while (pos < item.size() && isBlank(item[pos])) ++pos;
    if (pos == item.size()) return false;
    const char c = item[pos];
    return c == '+' || c == '-' || c == '.' || isDigit(c);
}

std::optional<std::int32_t> parseNumberItem(std::string_view item)
{
    std::size_t pos = 0;
    while (pos < item.size() && isBlank(item[pos])) ++pos;
    bool negative = false;
    if (pos < item.size() && (item[pos] == '+' || item[pos] == '-')) negative = item[pos++] == '-';

    std::string number;  // normalised for from_chars: no sign, exponent with e
    const std::size_t mantissaStart = pos;
    std::size_t digits = skipDigits(item, pos);
    if (pos < item.size() && item[pos] == '.') {
        ++pos;
        digits += skipDigits(item, pos);
    }
    if (digits == 0) return std::nullopt;
    number.assign(item.substr(mantissaStart, pos - mantissaStart));

    if (pos < item.size() && std::string_view("EeDd").find(item[pos]) != std::string_view::npos) {
        ++pos;
        number += 'e';
        if (pos < item.size() && (item[pos] == '+' || item[pos] == '-')) number += item[pos++];
        const std::size_t exponentStart = pos;
        if (skipDigits(item, pos) == 0) return std::nullopt;
        number.append(item.substr(exponentStart, pos - exponentStart));
    }
    while (pos < item.size() && isBlank(item[pos])) ++pos;
    if (pos != item.size()) return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    value = std::trunc(negative ? -value : value);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int64_t maskedCount(std::int64_t count, const CountMasks& masks)
{
    return count + std::int64_t{kCountMultiplier1} * masks.k1 - std::int64_t{kCountMultiplier2} * masks.k3;
}

std::int64_t unmaskedCount(std::int64_t masked, const CountMasks& masks)
{
    return masked - std::int64_t{kCountMultiplier1} * masks.k1 + std::int64_t{kCountMultiplier2} * masks.k3;
}

LearnFileContents readLearnFileBytes(std::string bytes, FileRole role)
{
    LearnFileContents contents;
    LineReader reader(std::move(bytes), kMaxLineBytes);
    withErrorTrap([&] { readInto(reader, role, contents); }, [&] { contents.status = ReadStatus::Broken; });
    return contents;
}

void takeOverLearnFile(LearnFileContents&& contents, RecordStore& store, LearnFileState& file)
{
    if (contents.reservedText) file.reservedText = std::move(*contents.reservedText);
    if (!contents.countAccepted) return;
    store.recordCount = static_cast<std::int16_t>(contents.records.size());
    store.definition1 = std::move(contents.definition1).value_or(std::string());
    store.definition2 = std::move(contents.definition2).value_or(std::string());
    int number = 1;
    for (RecordTexts& texts : contents.records) {
        LearnRecord& rec = store.record(number++);
        rec.text1 = std::move(texts.text1);
        rec.text2 = std::move(texts.text2);
    }
}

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
    first = std::max(first, 1);
    last = std::min(last, kMaxRecords);
    const int count = std::max(0, last - first + 1);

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
    return out;
}
