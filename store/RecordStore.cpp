#include "store/RecordStore.h"

#include "base/Cp1252.h"
#include "base/Parallel.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

std::uint32_t sortWeight(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return cp;
    if (const auto byte = unicodeToCp1252(cp)) return *byte;
    return 256 + static_cast<std::uint32_t>(cp);
}

}  // namespace

std::size_t commonPrefixLength(std::string_view a, std::string_view b, std::size_t from)
{
    // Texts may share tens of thousands of bytes: whole blocks are compared
    // with memcmp, smaller and smaller, and only the last few byte by byte.
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t pos = std::min(from, n);
    for (std::size_t block = 4096; block >= 16; block /= 16)
        while (pos + block <= n && std::memcmp(a.data() + pos, b.data() + pos, block) == 0) pos += block;
    while (pos < n && a[pos] == b[pos]) ++pos;
    return pos;
}

bool textBefore(std::string_view a, std::string_view b, std::size_t equalPrefix)
{
    // Equal bytes are equal characters, so the weights are compared from the
    // start of the character that holds the first differing byte.
    std::size_t pos = commonPrefixLength(a, b, equalPrefix);
    // A prefix comes before the longer text.
    if (pos == a.size() || pos == b.size()) return a.size() < b.size();
    // An ASCII byte starts a character in both texts, and weighs less than
    // any other character, whose first byte is above every ASCII byte.
    const auto byteA = static_cast<unsigned char>(a[pos]);
    const auto byteB = static_cast<unsigned char>(b[pos]);
    if (byteA < 0x80 || byteB < 0x80) return byteA < byteB;
    while (pos > 0 && isUtf8Continuation(a[pos])) --pos;
    std::size_t posA = pos;
    std::size_t posB = pos;
    while (posA < a.size() && posB < b.size()) {
        const std::uint32_t weightA = sortWeight(decodeUtf8(a, posA).value_or(kReplacementCharacter));
        const std::uint32_t weightB = sortWeight(decodeUtf8(b, posB).value_or(kReplacementCharacter));
        if (weightA != weightB) return weightA < weightB;
    }
    return posA == a.size() && posB < b.size();
}

RecordStore::RecordStore()
{
    for (int p = 1; p < kSlots; ++p) {
        view1[p].record = p;
        view2[p].record = p;
    }
}

namespace {

const std::string& fieldText(const LearnRecord& record, bool field1)
{
    return field1 ? record.text1 : record.text2;
}

// Orders record numbers by the view's field and notes them in the view. The
// numbers are sorted rather than the entries, so no text moves while sorting.
void sortView(SortedView& view, const std::array<LearnRecord, kSlots>& records, int count, bool field1)
{
    std::array<std::int16_t, kSlots> order{};
    for (int p = 1; p <= count; ++p) order[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(p);
    const auto textOf = [&](std::int16_t number) -> const std::string& {
        return fieldText(records[static_cast<std::size_t>(number)], field1);
    };
    // What every text begins with is passed over once here rather than in
    // every comparison of the sort.
    std::size_t shared = count > 0 ? textOf(1).size() : 0;
    for (std::int16_t p = 2; p <= count && shared > 0; ++p)
        shared = std::min(shared, commonPrefixLength(textOf(1), textOf(p), 0));
    // Stable, so equal texts stay in record order and a rebuild is repeatable.
    std::stable_sort(order.begin() + 1, order.begin() + 1 + count,
                     [&](std::int16_t a, std::int16_t b) { return textBefore(textOf(a), textOf(b), shared); });
    for (int p = 1; p <= count; ++p) view[p].record = order[static_cast<std::size_t>(p)];
}

// Sorts both views and copies each record's texts into its slots, which
// keep their buffers. The views are independent of each other, and with
// texts of many megabytes most of the time goes into copying them into
// memory that is new to the program: the work is then spread over the cores.
void sortViews(SortedView& view1, SortedView& view2, const std::array<LearnRecord, kSlots>& records, int count,
               std::size_t bytes)
{
    const std::size_t sorts = std::min<std::size_t>(coresFor(bytes), 2);
    runInParallel(sorts, [&](std::size_t part) {
        if (part == 0) sortView(view1, records, count, true);
        if (part == 1 || sorts == 1) sortView(view2, records, count, false);
    });
    // Slots 1..count of view 1, then those of view 2.
    forEachInParallel(2 * static_cast<std::size_t>(count), coresFor(bytes), [&](std::size_t s) {
        const bool field1 = s < static_cast<std::size_t>(count);
        ViewEntry& entry = (field1 ? view1 : view2)[static_cast<int>(field1 ? s : s - count) + 1];
        entry.text = fieldText(records[static_cast<std::size_t>(entry.record)], field1);
    });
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

std::size_t RecordStore::textBytes() const
{
    std::size_t bytes = 0;
    for (int i = 1; i <= std::clamp<int>(recordCount, 0, kMaxRecords); ++i)
        bytes += record(i).text1.size() + record(i).text2.size();
    return bytes;
}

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
    sortViews(view1, view2, records, count, textBytes());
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
