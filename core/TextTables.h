#pragma once
// All user-interface texts, in UTF-8, filled once at start-up.

#include <array>
#include <string>

inline constexpr int kInfoLines = 40;
inline constexpr int kInfoRows = 11;

struct TextTables {
    std::array<std::string, 101> messageTable;
    std::array<std::string, 41> infoText;

    const std::string& message(int index) const { return messageTable.at(static_cast<std::size_t>(index)); }
    const std::string& info(int index) const { return infoText.at(static_cast<std::size_t>(index)); }
};

void fillTexts(TextTables& texts);
