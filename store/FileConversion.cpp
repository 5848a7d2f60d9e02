#include "store/FileConversion.h"

#include <utility>

ChosenFile readChosenBytes(std::string_view path, std::string bytes, FileRole role)
{
    ChosenFile chosen;
    if (startsWithFileHeader(bytes)) {
        chosen.contents = readLearnFileBytes(std::move(bytes), role);
        return chosen;
    }
    TableContents table = readTableBytes(bytes, hasHeaderRow(path));
    if (table.status != TableStatus::Read && !hasTableExtension(path)) {
        // Reported as a learning file that is not one, or cannot be read.
        chosen.contents = readLearnFileBytes(std::move(bytes), role);
        return chosen;
    }
    chosen.table = true;
    chosen.tableStatus = table.status;
    if (table.status != TableStatus::Read) {
        chosen.badTable = true;
        chosen.unclosedQuoteLine = table.unclosedQuoteLine;
        return chosen;
    }
    chosen.rowsOverLimit = table.rowsOverLimit;
    chosen.oneFieldRows = table.oneFieldRows;
    chosen.emptyCellRows = table.emptyCellRows;
    chosen.textsCut = table.textsCut;
    chosen.hasMore = table.hasMore;
    chosen.contents = learnFileContentsOf(std::move(table));
    return chosen;
}

std::string tableBytesOf(const RecordStore& store, int first, int last, FileFormat format)
{
    return format == FileFormat::Csv ? writeCsvBytes(store, first, last) : writeTsvBytes(store, first, last);
}
