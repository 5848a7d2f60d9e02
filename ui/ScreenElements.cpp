/*
 * Keeps the drawn screen's elements in one vector whose order is the reading order; focus, last
 * alert and list membership are indices into it. The drawing calls go through upsert, so a redrawn
 * element keeps its index, while listItems inserts and removes in the middle and has to move the
 * stored indices. The revision, screen and announcement counters run on across screens, so a
 * reader spots a change by comparing numbers.
 */
#include "ui/ScreenElements.h"

#include <algorithm>

void ScreenElements::beginScreen()
{
    // focus_ and lastAlert_ are indices into the vector emptied here, so they have to go with it.
    elements_.clear();
    focus_ = -1;
    lastAlert_ = -1;
    ++screens_;
    changed();
}

// Role and rectangle together identify an element, so a button and a text in the same place stay
// two entries. On a match just the name is taken over; description and focusItem survive the
// redraw, and an unchanged name leaves the revision alone.
int ScreenElements::upsert(const ScreenElement& element)
{
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        ScreenElement& e = elements_[i];
        if (e.role != element.role || !e.sameRectangle(element)) continue;
        if (e.name != element.name) {
            e.name = element.name;
            changed();
        }
        return static_cast<int>(i);
    }
    elements_.push_back(element);
    changed();
    return static_cast<int>(elements_.size()) - 1;
}

void ScreenElements::button(int x1, int x2, int y1, int y2, const std::string& name)
{
    upsert({ElementRole::Button, name, x1, x2, y1, y2});
}

void ScreenElements::describeButton(int x1, int x2, int y1, int y2, const std::string& description)
{
    const ScreenElement place{ElementRole::Button, "", x1, x2, y1, y2};
    for (ScreenElement& e : elements_) {
        if (e.role != ElementRole::Button || !e.sameRectangle(place) || e.description == description) continue;
        e.description = description;
        changed();
    }
}

void ScreenElements::text(int x1, int x2, int y1, int y2, const std::string& name)
{
    upsert({ElementRole::StaticText, name, x1, x2, y1, y2});
}

void ScreenElements::announce(int x1, int x2, int y1, int y2, const std::string& text)
{
    lastAlert_ = upsert({ElementRole::Alert, text, x1, x2, y1, y2});
    // upsert reports no change for a repeated text, so the count and the revision are raised here
    // regardless.
    ++announcements_;
    changed();
}

int ScreenElements::firstList() const
{
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].role == ElementRole::List) return static_cast<int>(i);
    return -1;
}

int ScreenElements::list(int x1, int x2, int y1, int y2, const std::string& name)
{
    return upsert({ElementRole::List, name, x1, x2, y1, y2});
}

// Rebuilds the vector with the new rows, then repairs the indices held elsewhere. With a list at
// 1, rows at 2 and 3 and a button at 4, passing three rows gives a shift of 1: the button moves to
// 5, and a focus on it follows.
void ScreenElements::listItems(int list, const std::vector<ScreenElement>& items)
{
    if (list < 0 || list >= static_cast<int>(elements_.size())) return;
    std::vector<ScreenElement> kept;
    kept.reserve(elements_.size() + items.size());
    // Items follow their list directly, so the reading order stays whole.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].list == list) continue;
        kept.push_back(elements_[i]);
        if (static_cast<int>(i) != list) continue;
        for (ScreenElement item : items) {
            item.role = ElementRole::ListItem;
            item.list = list;
            kept.push_back(item);
        }
    }
    if (kept == elements_) return;
    // Indices after the list move when the number of items changes.
    const int before = static_cast<int>(elements_.size());
    elements_ = std::move(kept);
    const int shift = static_cast<int>(elements_.size()) - before;
    if (shift != 0) {
        for (ScreenElement& e : elements_)
            if (e.list > list) e.list += shift;
        if (focus_ > list) focus_ += shift;
        if (lastAlert_ > list) lastAlert_ += shift;
    }
    ScreenElement& owner = elements_[static_cast<std::size_t>(list)];
    // Fewer rows can leave the focus row past the end: row 4 becomes 2 when three rows are left,
    // and -1 when none are.
    if (owner.focusItem >= static_cast<int>(items.size())) owner.focusItem = static_cast<int>(items.size()) - 1;
    changed();
}

void ScreenElements::setListFocus(int list, int item)
{
    if (list < 0 || list >= static_cast<int>(elements_.size())) return;
    ScreenElement& owner = elements_[static_cast<std::size_t>(list)];
    if (owner.focusItem == item) return;
    owner.focusItem = item;
    changed();
}

int ScreenElements::listItemIndex(int list, int item) const
{
    if (item < 0) return -1;
    int seen = 0;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].list != list) continue;
        if (seen == item) return static_cast<int>(i);
        ++seen;
    }
    return -1;
}

void ScreenElements::setFocus(int element)
{
    if (element >= static_cast<int>(elements_.size())) element = -1;
    if (focus_ == element) return;
    focus_ = element;
    changed();
}

bool ScreenElements::moveFocus(int steps)
{
    std::vector<int> stops;
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].isFocusStop()) stops.push_back(static_cast<int>(i));
    if (stops.empty()) return false;
    const int count = static_cast<int>(stops.size());
    const auto at = std::find(stops.begin(), stops.end(), focus_);
    int position = 0;
    if (at == stops.end()) {
        // The first step forward lands on the first stop, the first back on the last.
        position = steps > 0 ? steps - 1 : count + steps;
    } else {
        position = static_cast<int>(at - stops.begin()) + steps;
    }
    // The C++ remainder keeps the sign of its left operand, hence the added count. With three
    // stops, one step back from position 0 gives -1, then 2; one step forward from 2 gives 3, then
    // 0.
    position = ((position % count) + count) % count;
    setFocus(stops[static_cast<std::size_t>(position)]);
    return true;
}

int ScreenElements::focusTarget() const
{
    if (focus_ < 0 || focus_ >= static_cast<int>(elements_.size())) return -1;
    const ScreenElement& e = elements_[static_cast<std::size_t>(focus_)];
    // A focus row that is unset or beyond the rows on show falls back to the list itself.
    if (e.role == ElementRole::List) {
        const int item = listItemIndex(focus_, e.focusItem);
        return item >= 0 ? item : focus_;
    }
    return focus_;
}
