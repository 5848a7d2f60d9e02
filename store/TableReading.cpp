#include "store/TableReading.h"

#include "base/AsciiText.h"
#include "base/NumberText.h"
#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace {

// Enough rows to tell the separator of any real table, few enough to cost nothing.
constexpr int kSeparatorSampleRows = 50;
// Column directives naming a column beyond this are ignored rather than trusted.
constexpr int kMaxMetaColumn = 64;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool isBlankText(std::string_view text)
{
    return trimmed(text).empty();
}

// ---- Rows

// Splits text into rows of fields as RFC 4180 has it: a field that starts
// with a quote runs to the closing quote, "" inside it is one quote, and
// separators and line breaks inside it belong to the text; a line break
// there becomes a blank, as a text has one line. A quote later in a field
// is an ordinary character. Rows end at CR LF, LF or a lone CR.
class RowReader {
public:
    RowReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next row, or false at the end. A line with no character at all
    // comes back as one empty field with emptyLine set.
    bool next(std::vector<std::string>& fields, bool& emptyLine)
    {
        fields.clear();
        quoted_.clear();
        if (pos_ >= text_.size()) return false;
        emptyLine = isLineEnd(text_[pos_]);
        std::string field;
        bool atFieldStart = true;
        bool afterQuotes = false;
        bool quoted = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (atFieldStart && c == '"') {
                readQuoted(field);
                atFieldStart = false;
                afterQuotes = true;
                quoted = true;
            } else if (c == separator_ && separator_ != '\0') {
                fields.push_back(std::move(field));
                quoted_.push_back(quoted);
                field.clear();
                atFieldStart = true;
                afterQuotes = false;
                quoted = false;
                ++pos_;
            } else if (isLineEnd(c)) {
                skipLineEnd();
                break;
            } else {
                // A quote inside an unquoted field, or text after a closing
                // quote, is read as it stands but hints at a wrong separator.
                if (c == '"' || afterQuotes) ++strayQuotes_;
                afterQuotes = false;
                field += c;
                atFieldStart = false;
                ++pos_;
            }
        }
        fields.push_back(std::move(field));
        quoted_.push_back(quoted);
        return true;
    }

    int strayQuotes() const { return strayQuotes_; }
    // Whether field i of the last row began with a quote: "" is a text that
    // is empty on purpose, where nothing at all is a missing one.
    bool quoted(std::size_t i) const { return i < quoted_.size() && quoted_[i]; }
    // The line, counted from 1, where a quote opened that is never closed; 0 for none.
    int unclosedQuoteLine() const { return unclosedQuoteLine_; }

private:
    static bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

    void skipLineEnd()
    {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }

    // From the opening quote to the closing one, or to the end of the text
    // when it is never closed.
    void readQuoted(std::string& field)
    {
        const int openedOn = line_;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    field += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return;
            }
            if (isLineEnd(c)) {
                field += ' ';
                skipLineEnd();
                continue;
            }
            field += c;
            ++pos_;
        }
        if (unclosedQuoteLine_ == 0) unclosedQuoteLine_ = openedOn;
    }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    int strayQuotes_ = 0;
    std::vector<bool> quoted_;
    int line_ = 1;
    int unclosedQuoteLine_ = 0;
};

std::vector<std::string> fieldsOf(std::string_view line, char separator)
{
    std::vector<std::string> fields;
    bool emptyLine = false;
    RowReader(line, separator).next(fields, emptyLine);
    return fields;
}

// ---- Directives

struct Directives {
    std::optional<char> separator;
    std::optional<std::string> columns;
    std::set<std::size_t> metaColumns;  // 0-based columns that hold no field
    std::size_t bodyStart = 0;
    int bodyLine = 1;  // the line of the file where the rows begin
    // Comments, or directives other than those the program writes itself.
    bool others = false;
};

std::optional<char> separatorNamed(std::string_view value)
{
    static constexpr std::array<std::pair<std::string_view, char>, 6> kNames = {{
        {"tab", '\t'},
        {"semicolon", ';'},
        {"comma", ','},
        {"space", ' '},
        {"pipe", '|'},
        {"colon", ':'},
    }};
    const std::string name = lowerAscii(trimmed(value));
    for (const auto& [word, separator] : kNames)
        if (name == word) return separator;
    // A separator written as itself ("#separator:;"), the tab included.
    if (value.size() == 1 && value[0] != '"' && value[0] != '\n' && value[0] != '\r') return value[0];
    return std::nullopt;
}

void readDirective(std::string_view line, Directives& directives)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        directives.others = true;  // a comment
        return;
    }
    const std::string key = lowerAscii(trimmed(line.substr(1, colon - 1)));
    const std::string_view value = line.substr(colon + 1);
    if (key != "separator" && key != "columns" && key != "html") directives.others = true;
    if (key == "separator") {
        directives.separator = separatorNamed(value);
    } else if (key == "columns") {
        directives.columns = std::string(value);
    } else if (key == "guid column" || key == "notetype column" || key == "deck column" || key == "tags column") {
        // Columns that other flash-card programs add for their own use; the
        // fields are the columns beside them.
        const std::string number(trimmed(value));
        int column = 0;
        for (const char c : number) {
            if (!isAsciiDigit(c) || column > kMaxMetaColumn) {
                column = 0;
                break;
            }
            column = column * 10 + (c - '0');
        }
        if (column >= 1 && column <= kMaxMetaColumn) directives.metaColumns.insert(std::size_t(column - 1));
    }
}

// Lines starting with "#" before the first row are directives or comments;
// empty lines among them are passed over.
Directives readDirectives(std::string_view text)
{
    Directives directives;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.front() != '#') break;
        if (!line.empty()) readDirective(line, directives);
        pos = end;
        if (pos < text.size()) ++directives.bodyLine;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    directives.bodyStart = pos;
    return directives;
}

// The separator that splits most of the first rows into two or more fields.
// On a tie the one whose quotes make sense wins (a wrong separator cuts
// quoted fields apart), then tab before semicolon before comma, since texts
// hold commas far more often than tabs. None when no candidate splits any row.
char detectSeparator(std::string_view body)
{
    static constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};
    char best = '\0';
    int bestRows = 0;
    int bestStrays = 0;
    std::vector<std::string> fields;
    for (const char candidate : kCandidates) {
        RowReader reader(body, candidate);
        bool emptyLine = false;
        int rows = 0;
        int splitRows = 0;
        while (rows < kSeparatorSampleRows && reader.next(fields, emptyLine)) {
            if (emptyLine) continue;
            ++rows;
            if (fields.size() >= 2) ++splitRows;
        }
        const bool better = splitRows > bestRows || (splitRows == bestRows && reader.strayQuotes() < bestStrays);
        if (splitRows > 0 && better) {
            best = candidate;
            bestRows = splitRows;
            bestStrays = reader.strayQuotes();
        }
    }
    return best;
}

// The first two columns that are not named by a column directive.
std::pair<std::size_t, std::size_t> fieldColumns(const std::set<std::size_t>& metaColumns)
{
    std::array<std::size_t, 2> columns{};
    std::size_t found = 0;
    for (std::size_t column = 0; found < columns.size(); ++column)
        if (!metaColumns.count(column)) columns[found++] = column;
    return {columns[0], columns[1]};
}

// A field as long as a learning file's line at most; longer ones are cut
// there and counted, so the user is told.
std::string fieldText(std::string_view text, int* cut = nullptr)
{
    const std::string_view kept = utf8BytePrefix(text, kMaxLineBytes);
    if (cut && kept.size() < text.size()) ++*cut;
    return std::string(kept);
}

// Whether a row holds text in a column besides the two fields.
bool holdsMore(const std::vector<std::string>& fields, std::size_t column1, std::size_t column2)
{
    for (std::size_t column = 0; column < fields.size(); ++column)
        if (column != column1 && column != column2 && !isBlankText(fields[column])) return true;
    return false;
}

// The name of a field as the table gives it, or "" where it names none.
std::string definitionText(const std::vector<std::string>& names, std::size_t column)
{
    if (column >= names.size() || isBlankText(names[column])) return {};
    return fieldText(names[column]);
}

}  // namespace

TableContents readTableBytes(std::string_view bytes, bool firstRowIsHeader)
{
    TableContents table;
    std::optional<DecodedText> decoded = decodeTableText(bytes);
    if (!decoded) {
        table.status = TableStatus::NotText;
        return table;
    }
    table.encoding = decoded->encoding;
    const std::string_view text = decoded->utf8;

    const Directives directives = readDirectives(text);
    const std::string_view body = text.substr(directives.bodyStart);
    table.separator = directives.separator.value_or(detectSeparator(body));
    const auto [column1, column2] = fieldColumns(directives.metaColumns);

    std::vector<std::string> names;
    if (directives.columns) names = fieldsOf(*directives.columns, table.separator);
    bool headerPending = firstRowIsHeader && !directives.columns;

    RowReader reader(body, table.separator);
    std::vector<std::string> fields;
    bool emptyLine = false;
    table.hasMore = directives.others || !directives.metaColumns.empty();
    while (reader.next(fields, emptyLine)) {
        if (emptyLine) continue;
        table.hasMore = table.hasMore || holdsMore(fields, column1, column2);
        if (headerPending) {
            names = fields;
            headerPending = false;
            continue;
        }
        const bool hasSecond = fields.size() > column2;
        const std::string_view text1 = column1 < fields.size() ? std::string_view(fields[column1]) : "";
        const std::string_view text2 = hasSecond ? std::string_view(fields[column2]) : "";
        const bool missing1 = isBlankText(text1) && !reader.quoted(column1);
        const bool missing2 = isBlankText(text2) && !reader.quoted(column2);
        if (missing1 && missing2) continue;
        if (!hasSecond) {
            ++table.oneFieldRows;
            continue;
        }
        // "Haus;" would give a record whose answer is empty.
        if (missing1 || missing2) {
            ++table.emptyCellRows;
            continue;
        }
        if (table.records.size() >= static_cast<std::size_t>(kMaxRecords)) {
            ++table.rowsOverLimit;
            continue;
        }
        table.records.push_back({fieldText(text1, &table.textsCut), fieldText(text2, &table.textsCut)});
    }
    if (reader.unclosedQuoteLine() != 0) {
        // The quote took every row after it into one field: nothing of the
        // table can be trusted, and the user is told where to look.
        table.records.clear();
        table.unclosedQuoteLine = directives.bodyLine - 1 + reader.unclosedQuoteLine();
        table.status = TableStatus::UnclosedQuote;
        return table;
    }
    table.definition1 = definitionText(names, column1);
    table.definition2 = definitionText(names, column2);
    table.status = table.records.empty() ? TableStatus::NoRecords : TableStatus::Read;
    return table;
}

int rowsLeftOut(const TableContents& table)
{
    return table.rowsOverLimit + table.oneFieldRows + table.emptyCellRows;
}

LearnFileContents learnFileContentsOf(TableContents&& table)
{
    return completeContents(std::move(table.definition1), std::move(table.definition2), std::move(table.records));
}
