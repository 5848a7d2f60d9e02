#pragma once
// Records put straight into the store, as a load followed by a rebuild leaves them.

#include "TestApp.h"

#include <string>
#include <utility>
#include <vector>

inline void putRecords(App& app, const std::vector<std::pair<std::string, std::string>>& records,
                       const std::string& fileName = "basis.LQO")
{
    RecordStore& store = app.store;
    store.recordCount = static_cast<std::int16_t>(records.size());
    store.definition1 = "Deutsch";
    store.definition2 = "Englisch";
    store.currentFileName = fileName;
    for (std::size_t i = 0; i < records.size(); ++i) {
        store.record(static_cast<int>(i) + 1).text1 = records[i].first;
        store.record(static_cast<int>(i) + 1).text2 = records[i].second;
    }
    store.rebuildIndex();
}

// Twelve records whose field-2 order runs against their field-1 order:
// record i holds "Wort<i>" and "word<13 - i>", so that each view shows the
// records in the other's reverse order.
inline std::vector<std::pair<std::string, std::string>> crossedRecords()
{
    auto records = numberedRecords(12);
    for (std::size_t i = 0; i < records.size(); ++i) records[i].second = numberedRecords(12)[11 - i].second;
    return records;
}

inline std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// The text last drawn at (x, y) without its trailing blanks, "<none>" if nothing was.
inline std::string shownAt(const ScriptedServices& s, int x, int y)
{
    const auto text = s.lastTextAt(x, y);
    if (!text) return "<none>";
    const auto end = text->text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text->text.substr(0, end + 1);
}

inline int countPixels(const Canvas& canvas, int x1, int y1, int x2, int y2, Colour colour)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += canvas.pixel(x, y) == colour;
    return n;
}
