#include "store/TableWriting.h"

#include "store/LearnFileFormat.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

std::string quotedField(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// A text that starts with a quote, or with "#" where a reader takes it for a
// directive, is quoted so that it reads back as it is; so is an empty or
// blank one, which unquoted reads as a field left empty.
bool needsQuotesAtStart(std::string_view text)
{
    if (text.find_first_not_of(" \t") == std::string_view::npos) return true;
    return text.front() == '"' || text.front() == '#';
}

// A tab inside a text is quoted rather than lost: the quotes keep it from
// being read as the separator, here and in the programs that read these tables.
std::string tsvField(std::string_view text)
{
    const bool quote = needsQuotesAtStart(text) || text.find_first_of("\t\r\n") != std::string_view::npos;
    return quote ? quotedField(text) : std::string(text);
}

// Semicolons and tabs are quoted as well, so that no reader can take them for
// the separator: only the comma stands outside quotes.
std::string csvField(std::string_view text)
{
    const bool quote = needsQuotesAtStart(text) || text.find_first_of(",;\t\"\r\n") != std::string_view::npos;
    return quote ? quotedField(text) : std::string(text);
}

std::pair<int, int> clampedRange(int first, int last)
{
    return {std::max(first, 1), std::min(last, kMaxRecords)};
}

}  // namespace

std::string writeTsvBytes(const RecordStore& store, int first, int last)
{
    const auto [from, to] = clampedRange(first, last);
    std::string out = "#separator:tab\n#html:false\n#columns:";
    out += tsvField(store.definition1) + '\t' + tsvField(store.definition2) + '\n';
    for (int number = from; number <= to; ++number) {
        const LearnRecord& rec = store.record(number);
        out += tsvField(rec.text1) + '\t' + tsvField(rec.text2) + '\n';
    }
    return out;
}

std::string writeCsvBytes(const RecordStore& store, int first, int last)
{
    const auto [from, to] = clampedRange(first, last);
    std::string out(kUtf8ByteOrderMark);
    out += csvField(store.definition1) + ',' + csvField(store.definition2) + "\r\n";
    for (int number = from; number <= to; ++number) {
        const LearnRecord& rec = store.record(number);
        out += csvField(rec.text1) + ',' + csvField(rec.text2) + "\r\n";
    }
    return out;
}
