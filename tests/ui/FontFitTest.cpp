// The screens have fixed pixel layouts: labels and the values drawn into their
// gaps must not overlap, and hint lines must fit their boxes.

#include "core/TextTables.h"
#include "ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

// A canvas with the 13-pixel font and the filled text tables, so widths are measured on the real
// messages.
struct Fit {
    Canvas canvas;
    TextTables texts;
    Fit()
    {
        fillTexts(texts);
        canvas.selectFont(makeFont(13));
    }
    int width(const std::string& text) { return canvas.textWidth(text); }
};

}  // namespace

TEST(FontFit, StatisticsLabelsLeaveRoomForTheirValues)
{
    Fit f;
    const std::string value = "9999";
    const std::string& line1 = f.texts.message(80);
    const std::string& line2 = f.texts.message(82);

    EXPECT_LE(100 + f.width("Anzahl Fragen:"), 196);
    // Labels start at x = 100. Measuring the line up to "Davon" gives the column where that word
    // begins.
    const int davon = 100 + f.width(line1.substr(0, line1.find("Davon")));
    // A value drawn at 196 ends at 196 + width - 1, and the next label must begin after that
    // column.
    EXPECT_GT(davon, 196 + f.width(value) - 1) << "value at 196 runs into \"Davon\"";
    EXPECT_LT(100 + f.width(line1.substr(0, line1.find("Davon") + std::string("Davon erledigt:").size())), 350);
    const int noch = 100 + f.width(line1.substr(0, line1.find("Noch")));
    EXPECT_GT(noch, 350 + f.width(value) - 1) << "value at 350 runs into \"Noch\"";
    EXPECT_LT(100 + f.width(line1), 521);

    // The + 1 includes the colon in the measured label.
    EXPECT_LT(100 + f.width(line2.substr(0, line2.find(':') + 1)), 280);
    EXPECT_LT(100 + f.width(line2), 505);
}

TEST(FontFit, SmallFontHintFitsTheInfoBox)
{
    Fit f;
    // Replaces the font chosen in the constructor; the hint starts at 160 and may reach 609 at
    // most.
    f.canvas.selectFont(makeFont(11));
    EXPECT_LE(160 + f.width(f.texts.message(79)), 609);
    EXPECT_EQ(f.canvas.lineHeight(), 11);
}

TEST(FontFit, TextFontCell)
{
    Fit f;
    EXPECT_EQ(f.canvas.lineHeight(), 13);
    EXPECT_EQ(f.width(" "), 4);
}
