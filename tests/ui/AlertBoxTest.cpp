/*
 * Checks how alert texts become lines, labels and pixel geometry. parseAlertBox splits the message
 * and the button list at unescaped bars, and alertBoxGeometry works out positions from that layout
 * and the pixel sizes passed in. ScriptedServices keeps a list of the alerts shown, which tells a
 * refused alert from an answered one.
 */
#include "ui/AlertBoxLayout.h"

#include "ScriptedServices.h"

#include <gtest/gtest.h>

TEST(AlertBox, ParsesLinesButtonsAndEscapes)
{
    struct Case {
        const char* name;
        std::string message;
        std::string buttons;
        std::vector<std::string> lines;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"two lines, two buttons",
         "Die Dateien passen offenbar nicht zusammen:|Einmal Zahlen, einmal Buchstaben !",
         "  Weiter  |  Abbruch  ",
         {"Die Dateien passen offenbar nicht zusammen:", "Einmal Zahlen, einmal Buchstaben !"},
         {"  Weiter  ", "  Abbruch  "}},
        {"escaped bar and backslash", "a\\|b|c\\\\d", "OK", {"a|b", "c\\d"}, {"OK"}},
        {"message 71 starts with a bar", "3|Datensätze", "OK", {"3", "Datensätze"}, {"OK"}},
        {"underscore marks a shortcut", "x", "_Ja|_Nein", {"x"}, {"Ja", "Nein"}},
        {"nine labels give eight", "x", "1|2|3|4|5|6|7|8|9", {"x"}, {"1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const AlertBoxLayout layout = parseAlertBox(1, row.message, 1, row.buttons);
        EXPECT_EQ(layout.lines, row.lines);
        EXPECT_EQ(layout.labels, row.labels);
        // The escape button is the last one, counted from 1 after the cut to eight labels: nine
        // labels in the text give 8, not 9.
        EXPECT_EQ(layout.escapeButton(), static_cast<int>(row.labels.size()));
    }
}

TEST(AlertBox, CutsLongTextsAndRefusesAnEmptyButtonList)
{
    // The excess is dropped, not wrapped: 1200 characters without a bar stay one line of 1000.
    const AlertBoxLayout cut = parseAlertBox(1, std::string(1200, 'x'), 1, std::string(300, 'y'));
    ASSERT_EQ(cut.lines.size(), 1u);
    EXPECT_EQ(cut.lines[0].size(), 1000u);
    EXPECT_EQ(cut.labels[0].size(), 240u);

    ScriptedServices services;
    EXPECT_EQ(services.alertBox(1, "Text", 1, ""), -1);
    // Bars alone yield no label, so this is refused like the empty string.
    EXPECT_EQ(services.alertBox(1, "Text", 1, "||"), -1);
    EXPECT_TRUE(services.alerts().empty()) << "an alert without buttons must not be shown";
    EXPECT_EQ(services.alertBox(2, "Programm beenden ?", 2, "    Ja    |  Nein  "), 2);
    EXPECT_EQ(services.alerts().size(), 1u);
}

TEST(AlertBox, GeometryFollowsTheBoxRules)
{
    const AlertBoxLayout layout = parseAlertBox(2, "eins|zwei zwei", 1, "  Weiter  |  Abbruch  ");
    const AlertBoxGeometry g = alertBoxGeometry(layout, 6, 13, 32, 32);
    // The longest label sets the width of both buttons: "  Abbruch  " has 11 characters with its
    // spaces, so 13 * 6 = 78.
    const int buttonWidth = (11 + 2) * 6;
    EXPECT_EQ(g.buttonWidth, buttonWidth);
    EXPECT_EQ(g.buttonHeight, 13 + 8);
    EXPECT_EQ(g.buttonY, 3 * 13);
    ASSERT_EQ(g.buttonX.size(), 2u);
    EXPECT_EQ(g.buttonX[1] - g.buttonX[0], (11 + 3) * 6);
    // The wider of text and button row decides: 54 + 48 = 102 against 84 + 78 = 162, so the box is
    // 182 wide.
    EXPECT_EQ(g.width, std::max(9 * 6 + 32 + 16, (11 + 3) * 6 + buttonWidth) + 20);
    EXPECT_EQ(g.height, std::max((2 + 4) * 13, 3 * 13 + 32 + 12));

    const AlertBoxGeometry oneLine = alertBoxGeometry(parseAlertBox(1, "eins", 1, "OK"), 6, 13, 32, 32);
    EXPECT_EQ(oneLine.buttonY, 2 * 13 + 6) << "a one-line message puts the buttons half a line lower";
}
