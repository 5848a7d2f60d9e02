#include "store/RecordStore.h"

#include <algorithm>
#include <string_view>

bool textBefore(std::string_view a, std::string_view b)
{
    // char_traits<char> compares as unsigned char, so accented letters (above
    // 127) come after z, and a prefix sorts before the longer text.
    return a.compare(b) < 0;
}

RecordStore::RecordStore()
{
    for (int p = 1; p < kSlots; ++p) {
        view1[p].record = p;
        view2[p].record = p;
    }
}

namespace {

void sortPositions(SortedView& view, int count)
{
    const auto first = view.entries.begin() + 1;
    // Stable, so equal texts stay in record order and a rebuild is repeatable.
    std::stable_sort(first, first + count,
                     [](const ViewEntry& a, const ViewEntry& b) { return textBefore(a.text, b.text); });
}

// Each record stands exactly once in each view, so the position of a record
// in the other view is found through an inverse table instead of a search.
void linkViews(SortedView& from, const SortedView& to, int count)
{
    std::array<std::int16_t, kSlots> positionOf{};
    for (int p = 1; p <= count; ++p)
        positionOf[static_cast<std::size_t>(to[p].record)] = static_cast<std::int16_t>(p);
    for (int p = 1; p <= count; ++p) from[p].otherPos = positionOf[static_cast<std::size_t>(from[p].record)];
}

}  // namespace

void RecordStore::rebuildIndex()
{
    // A count written from outside the range would index past the tables.
    recordCount = std::clamp<std::int16_t>(recordCount, 0, kMaxRecords);
    const int count = recordCount;

    for (SortedView* view : {&view1, &view2}) {
        ViewEntry& origin = (*view)[0];
        origin.text.clear();
        origin.record = 0;
        origin.otherPos = 0;
    }
    doneShown1.fill(false);
    doneShown2.fill(false);
    for (int i = 0; i < kSlots; ++i) {
        LearnRecord& rec = record(i);
        rec.missCount = 0;
        rec.askedShown1 = false;
        rec.askedShown2 = false;
    }
    for (int i = 1; i <= count; ++i) {
        view1[i].record = i;
        view2[i].record = i;
        view1[i].text = record(i).text1;
        view2[i].text = record(i).text2;
    }

    sortPositions(view1, count);
    sortPositions(view2, count);
    linkViews(view1, view2, count);
    linkViews(view2, view1, count);

    // Blanked after the sort, so shrinking the store only needs a lower count.
    // Links above the count are cleared too: a stale one would lead a click on
    // an empty row to the learning state of an unrelated record.
    for (int i = count + 1; i < kSlots; ++i) {
        record(i).text1.clear();
        record(i).text2.clear();
        for (SortedView* view : {&view1, &view2}) {
            ViewEntry& entry = (*view)[i];
            entry.text.clear();
            entry.record = i;
            entry.otherPos = 0;
        }
    }
}
