/*
 * Turns the text description of an alert box into lines, labels and shortcut offsets, then into
 * pixel positions. parseAlertBox cuts and splits the strings, and alertBoxGeometry works only from
 * its result and the font and icon sizes passed in. Neither keeps state, so equal input gives an
 * equal layout.
 */
#include "ui/AlertBoxLayout.h"

#include "base/Utf8.h"

#include <algorithm>

namespace {

// Splits at '|'; a backslash makes the next character literal.
std::vector<std::string> splitEscaped(const std::string& text)
{
    // Starts with one empty part, so empty text still gives one line.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // For example, a\|b|c gives the two parts "a|b" and "c".
        if (c == '\\' && i + 1 < text.size()) {
            parts.back() += text[++i];
        } else if (c == '\\') {
            // A lone backslash at the end has nothing to make literal.
        } else if (c == '|') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// Counts characters, not bytes, so an umlaut does not widen the box twice.
std::size_t longest(const std::vector<std::string>& texts)
{
    std::size_t result = 0;
    for (const auto& text : texts) result = std::max(result, utf8Length(text));
    return result;
}

}  // namespace

bool AlertBoxLayout::hasLabel() const
{
    return std::any_of(labels.begin(), labels.end(), [](const std::string& l) { return !l.empty(); });
}

AlertBoxLayout parseAlertBox(int icon, const std::string& message, int defaultButton, const std::string& buttons)
{
    AlertBoxLayout layout;
    layout.icon = icon;
    layout.lines = splitEscaped(std::string(utf8Prefix(message, kAlertMessageLimit)));

    std::vector<std::string> raw;
    std::string current;
    for (char c : utf8Prefix(buttons, kAlertButtonListLimit)) {
        if (c == '|') {
            raw.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    raw.push_back(current);
    // Buttons past the limit are dropped, and escapeButton() then means the last one kept.
    if (raw.size() > kAlertMaxButtons) raw.resize(kAlertMaxButtons);

    for (const auto& text : raw) {
        std::string label;
        int shortcut = -1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Only the first '_' with a character after it marks a shortcut: "_Ja" gives "Ja" and
            // offset 0. Later ones, or one at the end, stay in the label.
            if (text[i] == '_' && i + 1 < text.size() && shortcut < 0) {
                shortcut = static_cast<int>(label.size());
                continue;
            }
            label += text[i];
        }
        layout.labels.push_back(label);
        layout.shortcuts.push_back(shortcut);
    }
    const int count = static_cast<int>(layout.labels.size());
    layout.defaultButton = (defaultButton >= 1 && defaultButton <= count) ? defaultButton : 0;
    return layout;
}

AlertBoxGeometry alertBoxGeometry(const AlertBoxLayout& layout, int cw, int ch, int iconWidth, int iconHeight)
{
    AlertBoxGeometry g;
    const int lineCount = static_cast<int>(layout.lines.size());
    const int labelChars = static_cast<int>(longest(layout.labels));
    const int buttonCount = static_cast<int>(layout.labels.size());
    const bool hasIcon = layout.icon != 0;

    int messageWidth = static_cast<int>(longest(layout.lines)) * cw;
    if (hasIcon) messageWidth += iconWidth + 16;
    // Spacing runs from one button's left edge to the next. With 4 characters and cw = 8 it is 56
    // and the button 48, leaving a gap of 8.
    const int spacing = (labelChars + 3) * cw;
    g.buttonWidth = (labelChars + 2) * cw;
    g.buttonHeight = ch + 8;
    const int rowWidth = buttonCount > 0 ? (buttonCount - 1) * spacing + g.buttonWidth : 0;

    g.width = std::max(messageWidth, rowWidth) + 20;
    g.height = (lineCount + 4) * ch;
    if (hasIcon) g.height = std::max(g.height, 3 * ch + iconHeight + 12);

    g.textX = 10 + (hasIcon ? iconWidth + 16 : 0);
    g.textY = ch;
    g.buttonY = (lineCount + 1) * ch + (lineCount == 1 ? ch / 2 : 0);
    int x = (g.width - rowWidth) / 2;
    for (int i = 0; i < buttonCount; ++i, x += spacing) g.buttonX.push_back(x);
    return g;
}
