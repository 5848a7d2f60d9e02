#pragma once
// Five records whose two sorted views differ, and the scripted coins that
// choose which view a question shows: shared by the rule tests.

#include "QuizWorld.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Sorted, the two views put the records in different orders:
//   view1: Apfel(3) Baum(5) Hund(1) Katze(2) Zebra(4)
//   view2: apple(3) cat(2)  dog(1)  tree(5)  zebra(4)
inline const std::vector<std::pair<std::string, std::string>> kAnimals = {
    {"Hund", "dog"}, {"Katze", "cat"}, {"Apfel", "apple"}, {"Zebra", "zebra"}, {"Baum", "tree"}};

constexpr int kEvenCoin = 42;  // shows view 2
constexpr int kOddCoin = 17;   // shows view 1

inline int coinFor(int view)
{
    return view == 2 ? kEvenCoin : kOddCoin;
}

inline void setDone(RecordStore& store, int view, std::initializer_list<int> positions)
{
    for (const int p : positions) store.doneShown(view, p) = true;
}

inline std::string questionText(const QuizWorld& w)
{
    const auto drawn = w.services.lastTextAt(100, 92);
    return drawn ? drawn->text : std::string("<nothing>");
}

