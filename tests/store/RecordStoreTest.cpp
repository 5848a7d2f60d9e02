/*
 * Tests that rebuilding a store's index yields two sorted views of the same records, cross-linked
 * by position, and clears learning state and leftover texts. Most cases fill a store, directly or
 * through fillStore, set its record count, call rebuildIndex where fillStore has not already done
 * so, and pass the result to expectInvariants. The dirty helper first spoils a store, so that a
 * rebuild cannot pass merely because the memory was still in its fresh state. Two further tests
 * pin the text order itself, with chosen pairs of texts and against the byte order of code page
 * 1252.
 */
#include "base/Cp1252.h"
#include "store/RecordStore.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Every invariant a rebuilt store promises, checked slot by slot.
void expectInvariants(const RecordStore& store)
{
    const int count = store.recordCount;
    for (int v = 1; v <= 2; ++v) {
        SCOPED_TRACE("view " + std::to_string(v));
        const SortedView& view = store.view(v);
        // 3 - v names the opposite view: 2 for view 1, and 1 for view 2.
        const SortedView& other = store.view(3 - v);
        // Slot 0 stays an empty entry pointing at record 0; sorted entries begin at position 1,
        // even when a record's own text is empty.
        EXPECT_EQ(view[0].text, "");
        EXPECT_EQ(view[0].record, 0);
        std::set<int> seen;
        for (int p = 1; p <= count; ++p) {
            const ViewEntry& entry = view[p];
            // The range checks are ASSERTs because the number is used as an index just below. A
            // failure leaves only this helper, and the calling test goes on.
            ASSERT_GE(entry.record, 1);
            ASSERT_LE(entry.record, count);
            seen.insert(entry.record);
            const LearnRecord& rec = store.record(entry.record);
            EXPECT_EQ(entry.text, v == 1 ? rec.text1 : rec.text2) << "position " << p;
            ASSERT_GE(entry.otherPos, 1);
            ASSERT_LE(entry.otherPos, count);
            // Following the link into the other view must arrive at the same record. Comparing
            // record numbers rather than texts catches links swapped between records with equal
            // texts.
            EXPECT_EQ(other[entry.otherPos].record, entry.record) << "position " << p;
            // Position 1 has no predecessor to compare with; slot 0 is not part of the order.
            // Asking that no entry sorts before its predecessor lets equal texts stand side by
            // side.
            if (p > 1) {
                EXPECT_FALSE(textBefore(entry.text, view[p - 1].text)) << "position " << p;
            }
        }
        // With every number already known to lie in 1..count, count distinct numbers mean that
        // each record appears exactly once.
        EXPECT_EQ(static_cast<int>(seen.size()), count);
        for (int p = count + 1; p < kSlots; ++p) {
            EXPECT_EQ(view[p].text, "") << "position " << p;
            EXPECT_EQ(view[p].otherPos, 0) << "position " << p;
        }
    }
    // Learning state must be cleared in all slots, used or not, slot 0 included; texts must be
    // blank only above the count.
    for (int i = 0; i < kSlots; ++i) {
        const LearnRecord& rec = store.record(i);
        EXPECT_EQ(rec.missCount, 0);
        EXPECT_FALSE(rec.askedShown1);
        EXPECT_FALSE(rec.askedShown2);
        EXPECT_FALSE(store.doneShown1[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(store.doneShown2[static_cast<std::size_t>(i)]);
        if (i > count) {
            EXPECT_EQ(rec.text1, "") << "slot " << i;
            EXPECT_EQ(rec.text2, "") << "slot " << i;
        }
    }
}

// Learning state and stale texts everywhere, as a quiz and an earlier file leave them.
void dirty(RecordStore& store, std::mt19937& random)
{
    // The record numbers in the views and the record count are left alone, so the caller sets the
    // count before rebuilding.
    for (int i = 0; i < kSlots; ++i) {
        LearnRecord& rec = store.record(i);
        rec.missCount = static_cast<std::int16_t>(random() % 5);
        rec.askedShown1 = random() % 2 == 0;
        rec.askedShown2 = random() % 2 == 0;
        store.doneShown1[static_cast<std::size_t>(i)] = random() % 2 == 0;
        store.doneShown2[static_cast<std::size_t>(i)] = random() % 2 == 0;
        store.view1[i].text = "stale";
        store.view2[i].text = "stale";
        store.view1[i].otherPos = static_cast<std::int16_t>(random() % kSlots);
        store.view2[i].otherPos = static_cast<std::int16_t>(random() % kSlots);
        // Record 0 keeps its texts, since the slot belongs to no learnable record.
        if (i > 0) {
            rec.text1 = "alt " + std::to_string(i);
            rec.text2 = "old " + std::to_string(i);
        }
    }
}

}  // namespace

TEST(RecordStore, TextOrderIsBytewiseUnsignedWithPrefixFirst)
{
    struct Row {
        const char* name;
        std::string before;
        std::string after;
    };
    const Row rows[] = {
        {"capital before small", "Zebra", "apfel"},
        {"same word capital first", "Apfel", "apfel"},
        {"accented letter after z", "zwei", "Äpfel"},
        {"prefix first", "Haus", "Hausboot"},
        {"digits before capitals", "9", "A"},
        {"number text by characters", "10", "9"},
        {"empty text first", "", "a"},
        {"euro sign above ASCII", "~", "€"},
        {"code page 1252 order, not code points: euro before no-break space", "€", "\u00A0"},
        {"code page 1252 order: Š (8A) before ¡ (A1)", "Š", "¡"},
        {"all of code page 1252 before other scripts", "ÿ", "Ā"},
        {"Latin Extended before Greek", "Łódź", "Ωμέγα"},
        {"Greek before Cyrillic", "ω", "А"},
        {"Cyrillic by code point", "Дом", "дом"},
        {"Ё (U+0401) before А (U+0410)", "Ёж", "Арбуз"},
        {"Cyrillic before Japanese", "я", "日本"},
        {"outside the basic plane last", "日本", "😀"},
        {"same first bytes of a character", "ж", "з"},
        {"prefix with a longer character", "дом", "дома"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(textBefore(row.before, row.after));
        // The reverse must be false as well, so a comparison that answered true for everything
        // would fail here.
        EXPECT_FALSE(textBefore(row.after, row.before));

        // The same order must come out of a rebuild, with the later text first in the file.
        auto store = std::make_unique<RecordStore>();
        // Record 1 holds the later text and record 2 the earlier one, so view 1 has to list the
        // records as 2, 1.
        fillStore(*store, {{row.after, "x"}, {row.before, "y"}});
        EXPECT_EQ(store->view1[1].text, row.before);
        EXPECT_EQ(store->view1[1].record, 2);
        EXPECT_EQ(store->view1[2].record, 1);
    }
}

TEST(RecordStore, ConstructionEqualsRebuildOfEmptyStore)
{
    auto fresh = std::make_unique<RecordStore>();
    EXPECT_EQ(fresh->recordCount, 0);
    // Unused positions are not zeroed throughout: each entry carries its own position as record
    // number, while its link is 0.
    for (int p = 0; p < kSlots; ++p) {
        EXPECT_EQ(fresh->view1[p].record, p);
        EXPECT_EQ(fresh->view2[p].record, p);
        EXPECT_EQ(fresh->view1[p].otherPos, 0);
    }
    auto rebuilt = std::make_unique<RecordStore>();
    std::mt19937 random(7);
    dirty(*rebuilt, random);
    // A count of 0 turns every slot from 1 up into a leftover that the rebuild has to blank.
    rebuilt->recordCount = 0;
    rebuilt->rebuildIndex();
    for (int p = 0; p < kSlots; ++p) {
        SCOPED_TRACE(p);
        for (int v = 1; v <= 2; ++v) {
            EXPECT_EQ(rebuilt->view(v)[p].text, fresh->view(v)[p].text);
            EXPECT_EQ(rebuilt->view(v)[p].record, fresh->view(v)[p].record);
            EXPECT_EQ(rebuilt->view(v)[p].otherPos, fresh->view(v)[p].otherPos);
        }
        EXPECT_EQ(rebuilt->record(p).text1, "");
    }
    expectInvariants(*rebuilt);
}

TEST(RecordStore, RebuildKeepsInvariantsOverRandomStores)
{
    // A small pool of texts, so that many records share a text in one or both fields.
    const std::vector<std::string> pool = {"",     "a", "A",    "ab",  "Haus", "Hausboot", "10",   "9", "Äpfel",
                                           "zwei", "€", "Łódź", "дом", "дома", "ж",        "日本", "😀"};
    std::mt19937 random(20261216);
    struct Run {
        int count;
        std::size_t prefix;  // bytes every text begins with: megabytes of texts are sorted otherwise
    };
    for (const Run run : {Run{0, 0}, Run{1, 0}, Run{2, 0}, Run{499, 0}, Run{500, 0}, Run{500, 9000}}) {
        SCOPED_TRACE("count " + std::to_string(run.count) + ", prefix " + std::to_string(run.prefix));
        const int count = run.count;
        const std::string prefix(run.prefix, 'x');
        auto store = std::make_unique<RecordStore>();
        // Spoiling comes before filling: slots 1..count get real texts below, and those above keep
        // stale ones for the rebuild to remove.
        dirty(*store, random);
        for (int i = 1; i <= count; ++i) {
            store->record(i).text1 = prefix + pool[random() % pool.size()];
            // The pool has 17 texts and the suffix 3 values, so field 2 has at most 51 different
            // texts; 500 records must therefore share some.
            store->record(i).text2 = prefix + pool[random() % pool.size()] + std::to_string(random() % 3);
        }
        store->recordCount = static_cast<std::int16_t>(count);
        store->rebuildIndex();
        expectInvariants(*store);
        // A second rebuild from the rebuilt state gives the same views.
        const auto first = std::make_unique<RecordStore>(*store);
        store->rebuildIndex();
        // The second rebuild starts from views already sorted, so records with equal texts must
        // come out in the same order whatever order the views had before.
        for (int p = 1; p <= count; ++p) {
            EXPECT_EQ(store->view1[p].record, first->view1[p].record);
            EXPECT_EQ(store->view2[p].record, first->view2[p].record);
        }
    }
}

TEST(RecordStore, EmptyFieldTextSortsFirstAndDuplicatesKeepTheirOwnLinks)
{
    auto store = std::make_unique<RecordStore>();
    fillStore(*store, {{"Hund", "dog"}, {"", "nothing"}, {"Hund", "hound"}});
    EXPECT_EQ(store->view1[1].record, 2);
    EXPECT_EQ(store->view1[0].record, 0);
    EXPECT_EQ(store->view1[0].text, "");
    // Both "Hund" entries stand on their own, each linked to its own field-2 text.
    EXPECT_EQ(store->view1[2].text, "Hund");
    EXPECT_EQ(store->view1[3].text, "Hund");
    EXPECT_NE(store->view1[2].record, store->view1[3].record);
    // Either "Hund" may come first, so the expected partner is chosen by record number, not by
    // position.
    for (int p = 2; p <= 3; ++p) {
        const ViewEntry& entry = store->view1[p];
        EXPECT_EQ(store->view2[entry.otherPos].text, entry.record == 1 ? "dog" : "hound");
    }
    expectInvariants(*store);
}

TEST(RecordStore, LoweringTheCountBlanksAndUnlinksTheSlotsAbove)
{
    auto store = std::make_unique<RecordStore>();
    std::vector<std::pair<std::string, std::string>> records;
    // Bytewise, "Wort 10" sorts between "Wort 1" and "Wort 2", so positions and record numbers
    // differ here.
    for (int i = 1; i <= 10; ++i) records.emplace_back("Wort " + std::to_string(i), "word " + std::to_string(i));
    fillStore(*store, records);
    // Shows that the link was set beforehand; otherwise the zeros expected below would prove
    // nothing.
    ASSERT_NE(store->view1[10].otherPos, 0);

    // Only the count changes here; the texts of records 5 to 10 are still in their slots until the
    // rebuild.
    store->recordCount = 4;
    store->rebuildIndex();
    for (int i = 5; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->record(i).text1, "");
        EXPECT_EQ(store->record(i).text2, "");
        EXPECT_EQ(store->view1[i].text, "");
        EXPECT_EQ(store->view2[i].text, "");
        EXPECT_EQ(store->view1[i].otherPos, 0);
        EXPECT_EQ(store->view2[i].otherPos, 0);
    }
    EXPECT_EQ(store->record(4).text1, "Wort 4");
    expectInvariants(*store);
}

TEST(RecordStore, CountOutsideTheTablesIsHeldToTheirRange)
{
    struct Row {
        const char* name;
        std::int16_t count;
        std::int16_t held;
    };
    const Row rows[] = {{"above capacity", 600, 500}, {"negative", -3, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto store = std::make_unique<RecordStore>();
        // No texts are filled in, so the count of 600, held to 500, gives 500 records with equal
        // empty texts, which must still each appear once.
        store->recordCount = row.count;
        store->rebuildIndex();
        EXPECT_EQ(store->recordCount, row.held);
        expectInvariants(*store);
    }
}

TEST(RecordStore, CodePage1252TextsSortAsTheirBytes)
{
    // Files that always were code page 1252 keep their order: comparing the
    // UTF-8 texts gives what comparing the old bytes gave, for every pair of
    // byte values and for random texts.
    auto bytesBefore = [](const std::string& a, const std::string& b) { return a.compare(b) < 0; };
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
            const std::string a(1, static_cast<char>(x));
            const std::string b(1, static_cast<char>(y));
            // std::string compares chars as unsigned, so byte 0x41 comes before 0xE4 even where
            // char is signed. Value 0 makes a one-byte text, not an empty one.
            ASSERT_EQ(textBefore(utf8FromCp1252(a), utf8FromCp1252(b)), bytesBefore(a, b)) << x << " " << y;
        }
    }
    std::mt19937 random(1252);
    for (int i = 0; i < 20000; ++i) {
        std::string a;
        std::string b;
        const int length = static_cast<int>(random() % 4);
        for (int k = 0; k < length; ++k) a += static_cast<char>(random() % 256);
        // b starts as a prefix of a, possibly empty or the whole of it, and then gains up to two
        // random bytes. This makes equal texts, prefixes and late differences frequent. The + 1
        // also keeps the divisor from being 0 when a is empty.
        b = a.substr(0, random() % (a.size() + 1));
        for (int k = static_cast<int>(random() % 3); k > 0; --k) b += static_cast<char>(random() % 256);
        ASSERT_EQ(textBefore(utf8FromCp1252(a), utf8FromCp1252(b)), bytesBefore(a, b));
        ASSERT_EQ(textBefore(utf8FromCp1252(b), utf8FromCp1252(a)), bytesBefore(b, a));
    }
}
