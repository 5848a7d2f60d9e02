#pragma once
// The loaded learning file in memory: up to 500 records in file order, two
// sorted views cross-linked with each other, and the quiz's learning state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kMaxRecords = 500;
inline constexpr int kSlots = kMaxRecords + 1;  // slot 0 holds no record

// The order of both views, character by character: a character weighs its
// code page 1252 byte where it has one and 256 + its code point otherwise, a
// prefix comes before the longer text. Digits come before capitals, capitals
// before small letters, "10" before "9", accented letters after "z", and
// letters of other alphabets after all of code page 1252, in code point order.
bool textBefore(std::string_view a, std::string_view b, std::size_t equalPrefix = 0);
// How many bytes at the start of a and b are equal; the first from are known to be.
std::size_t commonPrefixLength(std::string_view a, std::string_view b, std::size_t from);

struct LearnRecord {
    std::string text1;
    std::string text2;
    std::int16_t missCount = 0;
    bool askedShown1 = false;
    bool askedShown2 = false;
};

struct ViewEntry {
    std::string text;
    std::int32_t record = 0;
    std::int16_t otherPos = 0;
};

// One alphabetical view, indexed by position 0..500.
struct SortedView {
    std::array<ViewEntry, kSlots> entries;

    ViewEntry& operator[](int position) { return entries.at(static_cast<std::size_t>(position)); }
    const ViewEntry& operator[](int position) const { return entries.at(static_cast<std::size_t>(position)); }
};

class RecordStore {
public:
    RecordStore();

    // Sorts both views, links them and clears all learning state.
    void rebuildIndex();
    // The bytes of the texts of records 1..recordCount, to judge how much
    // work going through all of them is.
    std::size_t textBytes() const;

    LearnRecord& record(int number) { return records.at(static_cast<std::size_t>(number)); }
    const LearnRecord& record(int number) const { return records.at(static_cast<std::size_t>(number)); }
    bool& doneShown(int view, int position)
    {
        return (view == 1 ? doneShown1 : doneShown2).at(static_cast<std::size_t>(position));
    }
    SortedView& view(int number) { return number == 1 ? view1 : view2; }
    const SortedView& view(int number) const { return number == 1 ? view1 : view2; }

    std::int16_t recordCount = 0;
    std::string definition1;
    std::string definition2;
    std::string currentFileName;  // as shown on screen: UTF-8
    std::string chosenPath;       // the file system's own bytes

    std::array<LearnRecord, kSlots> records;
    SortedView view1;
    SortedView view2;
    std::array<bool, kSlots> doneShown1{};
    std::array<bool, kSlots> doneShown2{};
};
