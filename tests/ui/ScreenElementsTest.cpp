// What a screen is made of, for the keyboard and assistive technology: the
// order the focus steps through, buttons drawn again keeping their place, a
// list's items following it, and the focus mark that leaves the screen's
// pixels as they were.

#include "ui/FocusMark.h"
#include "ui/ScreenElements.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Three buttons, a text, a list with two items, and a last button.
ScreenElements sampleScreen()
{
    ScreenElements e;
    e.beginScreen();
    e.button(10, 80, 10, 35, "Eins");
    e.button(10, 80, 40, 65, "Zwei");
    e.text(100, 600, 10, 30, "Frage");
    const int list = e.list(100, 600, 40, 120, "Liste");
    e.listItems(list,
                {{ElementRole::ListItem, "a", 100, 600, 40, 70}, {ElementRole::ListItem, "b", 100, 600, 80, 110}});
    e.button(10, 80, 300, 325, "Drei");
    return e;
}

std::string focusedName(const ScreenElements& e)
{
    return e.focus() < 0 ? std::string("-") : e.all()[static_cast<std::size_t>(e.focus())].name;
}

}  // namespace

TEST(ScreenElements, TheFocusStepsThroughButtonsAndListsRoundTheScreen)
{
    struct Row {
        const char* name;
        std::vector<int> steps;
        const char* focused;
    };
    const std::array rows = {
        Row{"the first step forward lands on the first stop", {1}, "Eins"},
        Row{"the first step back lands on the last stop", {-1}, "Drei"},
        Row{"texts and items are no stops", {1, 1, 1}, "Liste"},
        Row{"past the last stop to the first", {1, 1, 1, 1, 1}, "Eins"},
        Row{"back past the first to the last", {1, -1}, "Drei"},
        Row{"presses joined while busy step as many", {3}, "Liste"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScreenElements e = sampleScreen();
        for (const int step : row.steps) ASSERT_TRUE(e.moveFocus(step));
        EXPECT_EQ(focusedName(e), row.focused);
    }
    ScreenElements empty;
    empty.beginScreen();
    empty.text(0, 10, 0, 10, "nur Text");
    EXPECT_FALSE(empty.moveFocus(1));
    EXPECT_EQ(empty.focus(), -1);
}

TEST(ScreenElements, AButtonDrawnAgainKeepsItsPlaceAndTheFocus)
{
    ScreenElements e = sampleScreen();
    e.moveFocus(2);
    const std::uint64_t before = e.revision();
    e.button(10, 80, 40, 65, "Zwei");  // raised again after its press
    EXPECT_EQ(e.revision(), before) << "nothing changed";
    e.button(10, 80, 40, 65, "Zwo");
    EXPECT_GT(e.revision(), before);
    EXPECT_EQ(e.all().size(), 7U);
    EXPECT_EQ(focusedName(e), "Zwo");
    e.beginScreen();
    EXPECT_TRUE(e.all().empty());
    EXPECT_EQ(e.focus(), -1);
}

TEST(ScreenElements, ListItemsFollowTheirListAndTheFocusRowIsTheMarksTarget)
{
    ScreenElements e = sampleScreen();
    const int list = e.firstList();
    ASSERT_EQ(list, 3);
    e.moveFocus(3);
    EXPECT_EQ(e.focusTarget(), list) << "no focus row yet: the list itself";
    e.setListFocus(list, 1);
    EXPECT_EQ(e.focusTarget(), list + 2);
    // Three items now: the button after them moves on, the focus stays on the list.
    e.listItems(list, {{ElementRole::ListItem, "x", 100, 600, 40, 70},
                       {ElementRole::ListItem, "y", 100, 600, 80, 110},
                       {ElementRole::ListItem, "z", 100, 600, 90, 120}});
    ASSERT_EQ(e.all().size(), 8U);
    EXPECT_EQ(e.all()[7].name, "Drei");
    EXPECT_EQ(e.all()[list + 2].name, "y");
    EXPECT_EQ(e.all()[list + 2].role, ElementRole::ListItem);
    EXPECT_EQ(e.all()[list + 2].list, list);
    EXPECT_EQ(focusedName(e), "Liste");
    // One item left: the focus row cannot stay below it.
    e.listItems(list, {{ElementRole::ListItem, "x", 100, 600, 40, 70}});
    EXPECT_EQ(e.all()[static_cast<std::size_t>(list)].focusItem, 0);
    EXPECT_EQ(e.all().back().name, "Drei");
}

TEST(ScreenElements, AnAlertCountsEverySayingEvenOfTheSameText)
{
    ScreenElements e = sampleScreen();
    e.announce(580, 612, 20, 62, "richtig");
    const int alert = e.lastAlert();
    ASSERT_GE(alert, 0);
    EXPECT_EQ(e.all()[static_cast<std::size_t>(alert)].role, ElementRole::Alert);
    const std::uint64_t said = e.announcements();
    e.announce(580, 612, 20, 62, "richtig");
    EXPECT_EQ(e.announcements(), said + 1);
    EXPECT_EQ(e.lastAlert(), alert) << "one alert, said twice";
    // A row fewer in the list before it: the alert is still the alert.
    e.listItems(e.firstList(), {{ElementRole::ListItem, "a", 100, 600, 40, 70}});
    EXPECT_EQ(e.all()[static_cast<std::size_t>(e.lastAlert())].name, "richtig");
}

TEST(FocusMark, DotsAFrameInsideTheButtonAndPutsBackWhatLayUnder)
{
    Canvas canvas;
    canvas.setFill(FillStyle::Solid);
    canvas.setForeground(Palette::LightGrey);
    canvas.filledRectangle(0, 0, 200, 100);
    const ImageHandle before = canvas.grabImage(0, 0, 637, 419);

    const ScreenElement button{ElementRole::Button, "Eins", 10, 80, 10, 35};
    FocusMark mark;
    mark.show(canvas, button);
    // The frame stands four pixels inside the button, every other pixel.
    EXPECT_EQ(canvas.pixel(14, 14), kFocusMarkColour);
    EXPECT_EQ(canvas.pixel(15, 14), Palette::LightGrey);
    EXPECT_EQ(canvas.pixel(76, 30), kFocusMarkColour);
    EXPECT_EQ(canvas.pixel(13, 13), Palette::LightGrey);
    EXPECT_EQ(canvas.pixel(40, 20), Palette::LightGrey) << "the label's place stays free";

    // The screen draws over part of the mark meanwhile: that part stays the screen's.
    canvas.setForeground(Palette::Red);
    canvas.filledRectangle(10, 10, 30, 35);
    mark.hide(canvas);
    EXPECT_EQ(canvas.pixel(14, 14), Palette::Red);
    EXPECT_EQ(canvas.pixel(60, 14), Palette::LightGrey);
    canvas.setForeground(Palette::LightGrey);
    canvas.filledRectangle(10, 10, 30, 35);
    const ImageHandle after = canvas.grabImage(0, 0, 637, 419);
    EXPECT_EQ(after->pixels, before->pixels) << "no dot left behind";
}

TEST(FocusMark, IsDrawnAgainWhereTheScreenDrewOverIt)
{
    Canvas canvas;
    const ScreenElement row{ElementRole::ListItem, "a", 90, 610, 131, 162};
    FocusMark mark;
    mark.show(canvas, row);
    EXPECT_EQ(canvas.pixel(91, 131), kFocusMarkColour);
    canvas.setFill(FillStyle::Solid);
    canvas.setForeground(Palette::White);
    canvas.filledRectangle(80, 120, 620, 170);
    mark.show(canvas, row);
    EXPECT_EQ(canvas.pixel(91, 131), kFocusMarkColour);
    EXPECT_TRUE(mark.shown());
}
