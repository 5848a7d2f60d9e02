#pragma once
// What an alert box shows and where, worked out in plain C++ so that both the
// real box and the tests agree on it.

#include <string>
#include <vector>

struct AlertBoxLayout {
    int icon = 0;                     // 0 none, 1 exclamation, 2 question
    int defaultButton = 0;            // 1-based; 0 means none
    std::vector<std::string> lines;   // escapes resolved
    std::vector<std::string> labels;  // shortcut marks removed
    std::vector<int> shortcuts;       // per label: byte offset of the shortcut character, or -1

    bool hasLabel() const;
    // Escape and closing the box choose the last button, which is the
    // cautious answer in every list the program uses ("Nein", "Abbruch", "OK").
    int escapeButton() const { return static_cast<int>(labels.size()); }
};

// In characters.
inline constexpr std::size_t kAlertMessageLimit = 1000;
inline constexpr std::size_t kAlertButtonListLimit = 240;
inline constexpr std::size_t kAlertMaxButtons = 8;

AlertBoxLayout parseAlertBox(int icon, const std::string& message, int defaultButton, const std::string& buttons);

struct AlertBoxGeometry {
    int width = 0;
    int height = 0;
    int textX = 0;
    int textY = 0;
    int buttonY = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<int> buttonX;
};

// Box rules in units of the dialog font's average character width and height.
AlertBoxGeometry alertBoxGeometry(const AlertBoxLayout& layout, int charWidth, int charHeight, int iconWidth,
                                  int iconHeight);
