#pragma once
// Tables as the tools people use write them, and records read back from them.

#include "store/TableFormat.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The fixtures in tests/data/tables are as the tools people use write them:
//   Tabellenkalkulation.csv  a spreadsheet's "CSV UTF-8" in a German locale: byte-order mark, semicolons, CR LF
//   Export.txt               a flash-card program's plain-text export with its directives and extra columns
//   Vokabeln.tsv             a tab table with a column line, as this program writes one
//   Zitate.csv               commas, quotes and line breaks inside quoted fields
//   Alt1252.csv              an older spreadsheet's CSV in code page 1252
//   Unicode16.txt            a spreadsheet's "Unicode text": UTF-16 little endian with byte-order mark, tabs
//   EineSpalte.txt, Leer.csv, Bild.csv   one column, nothing, an image

using Records = std::vector<std::pair<std::string, std::string>>;

inline std::string fixture(const std::string& name)
{
    std::ifstream in(testDataPath("tables/" + name), std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline Records recordsOf(const TableContents& table)
{
    Records records;
    for (const RecordTexts& texts : table.records) records.emplace_back(texts.text1, texts.text2);
    return records;
}

inline std::unique_ptr<RecordStore> storeOf(const std::string& definition1, const std::string& definition2,
                                     const Records& records)
{
    auto store = std::make_unique<RecordStore>();
    ::fillStore(*store, definition1, definition2, records);
    return store;
}
