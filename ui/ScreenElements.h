#pragma once
// What a drawn screen is made of, for the keyboard and for assistive
// technology: its buttons, its texts and its list, each with its place and
// name, in reading order. The screens fill it as they draw; the keyboard
// focus steps through its buttons and lists, and the window's accessibility
// interface reads it as a tree.

#include <cstdint>
#include <string>
#include <vector>

// An alert is a text that is said when it comes, such as the judgement of
// an answer: it is said again when the same text comes once more.
enum class ElementRole { Button, StaticText, List, ListItem, Alert };

struct ScreenElement {
    ElementRole role = ElementRole::Button;
    std::string name{};
    // Inclusive corners in client pixels, in the order drawButton takes them.
    int x1 = 0;
    int x2 = 0;
    int y1 = 0;
    int y2 = 0;
    // What more a screen reader says of it: for a button, the question it answers.
    std::string description{};
    // For a list: its focus row among its items, -1 for none.
    int focusItem = -1;
    // For a list item: the index of its list among the elements.
    int list = -1;

    bool isFocusStop() const { return role == ElementRole::Button || role == ElementRole::List; }
    bool sameRectangle(const ScreenElement& other) const
    {
        return x1 == other.x1 && x2 == other.x2 && y1 == other.y1 && y2 == other.y2;
    }
    friend bool operator==(const ScreenElement&, const ScreenElement&) = default;
};

class ScreenElements {
public:
    // A new screen is drawn: everything the one before held is gone.
    void beginScreen();

    // A button drawn with that label; drawing it again (raised or pressed)
    // keeps its place in the reading order and takes the new label.
    void button(int x1, int x2, int y1, int y2, const std::string& name);
    // The button at that place answers this question (several say "Ja").
    void describeButton(int x1, int x2, int y1, int y2, const std::string& description);
    // A text that reads as it stands; the same place again takes the new text.
    void text(int x1, int x2, int y1, int y2, const std::string& name);
    // Says the text as an alert in that place, even when it said the same before.
    void announce(int x1, int x2, int y1, int y2, const std::string& text);
    // A list; its items come with listItems. Returns the list's index.
    int list(int x1, int x2, int y1, int y2, const std::string& name);
    // The list's items now on show, top to bottom, replacing those before.
    void listItems(int list, const std::vector<ScreenElement>& items);
    // The list's focus row, -1 for none.
    void setListFocus(int list, int item);

    const std::vector<ScreenElement>& all() const { return elements_; }
    // The index of the list item among the elements, -1 when there is none.
    int listItemIndex(int list, int item) const;

    // Keyboard focus: the element it is on, -1 for none. A focus stop keeps
    // the focus while the screen draws it again.
    int focus() const { return focus_; }
    void setFocus(int element);
    // Moves the focus by steps focus stops, round the screen; false when the
    // screen has none.
    bool moveFocus(int steps);
    // Where the focus mark goes: the focus row of a list, else the element.
    // -1 for none.
    int focusTarget() const;

    // Counts every change, so that a reader notices one.
    std::uint64_t revision() const { return revision_; }
    // Counts the screens begun.
    std::uint64_t screenCount() const { return screens_; }
    // Counts the alerts said, and which element said the last.
    std::uint64_t announcements() const { return announcements_; }
    int lastAlert() const { return lastAlert_; }
    // The first list of the screen, -1 for none.
    int firstList() const;

private:
    int upsert(const ScreenElement& element);
    void changed() { ++revision_; }

    std::vector<ScreenElement> elements_;
    int focus_ = -1;
    std::uint64_t revision_ = 0;
    std::uint64_t screens_ = 0;
    std::uint64_t announcements_ = 0;
    int lastAlert_ = -1;
};
