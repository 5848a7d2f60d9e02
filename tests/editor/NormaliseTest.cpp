/*
 * Checks how record texts are rewritten so that plain text order sorts them sensibly. The first
 * byte of record 1 decides the kind of each field, and that kind then governs the field in all
 * records up to the count: numbers are filled with zeros, words get a plain initial of the right
 * case. The tests go from the two judgements, prefix length and field kind, to the rewriting built
 * on them, and then to what it must leave alone. Accented texts pass through cp first, since the
 * rules look at single bytes.
 */
#include "editor/Normalise.h"
#include "store/RecordStore.h"
#include "ui/Cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Pair {
    std::string text1;
    std::string text2;
};

// Record numbers start at 1, so element 0 goes to record 1. Slots above the new count keep what
// they held.
void fill(RecordStore& store, const std::vector<Pair>& records)
{
    store.recordCount = static_cast<std::int16_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        store.record(static_cast<int>(i) + 1).text1 = records[i].text1;
        store.record(static_cast<int>(i) + 1).text2 = records[i].text2;
    }
}

std::vector<Pair> texts(const RecordStore& store)
{
    std::vector<Pair> result;
    for (int i = 1; i <= store.recordCount; ++i) result.push_back({store.record(i).text1, store.record(i).text2});
    return result;
}

// Takes both kinds from record 1 as it stands at the call, so a second run judges the already
// rewritten text. Needs a record 1 with the wanted kind; the last test passes the kinds itself
// instead.
void normalise(RecordStore& store)
{
    normaliseForSorting(store, fieldKindOf(store.record(1).text1), fieldKindOf(store.record(1).text2));
}

// The literals are UTF-8, where ä takes two bytes; in code page 1252 it is one, which is what the
// first-byte rules expect.
std::string cp(const char* utf8)
{
    return cp1252FromUtf8(utf8);
}

}  // namespace

TEST(NumericPrefixLength, CountsTheCharactersThatReadAsANumber)
{
    struct Row {
        const char* name;
        std::string text;
        int length;
    };
    // The length includes leading blanks, sign and marker, so "  7" gives 3. Counting ends at the
    // first character that does not fit: "%1012" gives 4 because 2 is no binary digit, and "&O178"
    // gives 4 because 8 is not octal. An exponent letter counts by itself, but its sign only with
    // digits after it: "1e+" gives 2, "1e+5" gives 4.
    const Row rows[] = {
        {"year", "1492", 4},
        {"number then unit", "12 km", 2},
        {"decimal point", "3.5", 3},
        {"negative", "-7", 2},
        {"plus sign", "+7", 2},
        {"word", "Rom", 0},
        {"sign, blank, digit", "- 7", 0},
        {"sign alone", "-", 0},
        {"empty", "", 0},
        {"blanks only", "   ", 0},
        {"leading blanks count", "  7", 3},
        {"point before digits", ".5", 2},
        {"point after digits", "5.", 2},
        {"point alone", ".", 1},
        {"second point ends it", "1.2.3", 3},
        {"exponent letter alone", "1E", 2},
        {"exponent with sign and digits", "1e+5", 4},
        {"exponent D", "2D3", 3},
        {"exponent sign without digits", "1e+", 2},
        {"exponent then word", "1Ex", 2},
        {"no mantissa, no exponent", "E5", 0},
        {"hexadecimal", "$FF", 3},
        {"hexadecimal, small digits", "$ff zz", 3},
        {"hexadecimal marker alone", "$", 0},
        {"binary", "%1012", 4},
        {"ampersand H", "&HFF", 4},
        {"ampersand small h", "&h1f", 4},
        {"ampersand hex digits", "&FF", 3},
        {"ampersand X binary", "&X102", 4},
        {"ampersand O octal", "&O178", 4},
        {"ampersand Q octal", "&Q17", 4},
        {"ampersand H without digits", "&H", 0},
        {"negative hexadecimal", "-$10", 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(numericPrefixLength(row.text), row.length);
    }
}

// Only plain letters and digits decide a kind. " 12" and "-7" have a numeric prefix and still give
// None, so as record 1 they leave their field unchanged.
TEST(FieldKind, JudgedFromTheFirstByteOnly)
{
    struct Row {
        const char* name;
        std::string text;
        FieldKind kind;
    };
    const Row rows[] = {
        {"small letter", "rom", FieldKind::LowerInitial},
        {"capital letter", "Rom", FieldKind::UpperInitial},
        {"digit", "1492", FieldKind::Numeric},
        {"accented capital", cp("Äpfel"), FieldKind::None},
        {"empty", "", FieldKind::None},
        {"blank", " 12", FieldKind::None},
        {"sign", "-7", FieldKind::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fieldKindOf(row.text), row.kind);
    }
}

// Each row is normalised twice: first against the expected texts, then against its own result.
TEST(NormaliseForSorting, RewritesTheBeginningOfEachTextByItsFieldKind)
{
    struct Row {
        const char* name;
        std::vector<Pair> before;
        std::vector<Pair> after;
    };
    // In a number field zeros go in front until the numeric prefix is as long as the longest one:
    // beside 1492, 800 becomes 0800. "e5" has no prefix, but one zero makes it "0e5" with length
    // 3, so "5" becomes "005". In a word field a plain initial only changes case, while an
    // accented one stays and gets its base letter and a blank in front: äpfel becomes "A äpfel",
    // and ß gives "Ss ". A field of kind None is left as it is.
    const std::vector<Row> rows = {
        {"numbers and words",
         {{"1492", "Kolumbus"}, {"800", cp("ärzte")}},
         {{"1492", "Kolumbus"}, {"0800", cp("A ärzte")}}},
        {"zero filling to the longest prefix",
         {{"7", "x"}, {"12", "y"}, {"1492", "z"}},
         {{"0007", "x"}, {"0012", "y"}, {"1492", "z"}}},
        {"decimal beside integer", {{"3.5", "a"}, {"12", "b"}}, {{"3.5", "a"}, {"012", "b"}}},
        {"accented first record: kind None",
         {{cp("Äpfel"), "1"}, {"birne", "2"}},
         {{cp("Äpfel"), "1"}, {"birne", "2"}}},
        {"capital initials",
         {{"Rom", "x"},
          {cp("äpfel"), "x"},
          {cp("Ärger"), "x"},
          {cp("straße"), "x"},
          {cp("ßaß"), "x"},
          {cp("ß"), "x"}},
         {{"Rom", "x"},
          {cp("A äpfel"), "x"},
          {cp("A Ärger"), "x"},
          {cp("Straße"), "x"},
          {cp("Ss ßaß"), "x"},
          {cp("Ss ß"), "x"}}},
        {"small initials",
         {{"x", "haus"}, {"x", "Haus"}, {"x", cp("Élan")}, {"x", cp("ß")}},
         {{"x", "haus"}, {"x", "haus"}, {"x", cp("e Élan")}, {"x", cp("ss ß")}}},
        {"characters without a base letter stay",
         {{"Rom", "a"},
          {cp("£ Pfund"), "b"},
          {cp("¿Qué?"), "c"},
          {cp("Àla"), "d"},
          {cp("Ëbe"), "e"},
          {"7 Zwerge", "f"}},
         {{"Rom", "a"},
          {cp("£ Pfund"), "b"},
          {cp("¿Qué?"), "c"},
          {cp("Àla"), "d"},
          {cp("Ëbe"), "e"},
          {"7 Zwerge", "f"}}},
        {"every row of the base letter table",
         {{"A", "a"},
          {cp("Ç"), cp("¢")},
          {cp("ê"), cp("É")},
          {cp("î"), cp("ï")},
          {cp("ñ"), cp("Ñ")},
          {cp("ô"), cp("Ö")},
          {cp("µ"), cp("Ü")},
          {cp("ÿ"), cp("¥")},
          {cp("ª"), cp("Æ")}},
         {{"A", "a"},
          {cp("C Ç"), cp("c ¢")},
          {cp("E ê"), cp("e É")},
          {cp("I î"), cp("i ï")},
          {cp("N ñ"), cp("n Ñ")},
          {cp("O ô"), cp("o Ö")},
          {cp("U µ"), cp("u Ü")},
          {cp("Y ÿ"), cp("y ¥")},
          {cp("A ª"), cp("a Æ")}}},
        {"empty texts", {{"12", "Rom"}, {"", ""}}, {{"12", "Rom"}, {"00", ""}}},
        {"exponent joined by a zero", {{"5", "a"}, {"e5", "b"}}, {{"005", "a"}, {"0e5", "b"}}},
        // Zeros put in front of a blank or a sign end the number there, so the
        // zeros alone must reach the length.
        {"blank and sign after the zeros",
         {{"12345", "a"}, {" 12", "b"}, {"-5", "c"}},
         {{"12345", "a"}, {"00000 12", "b"}, {"00000-5", "c"}}},
        {"one number of 60,000 digits",
         {{std::string(60000, '9'), "a"}, {"7", "b"}},
         {{std::string(60000, '9'), "a"}, {std::string(59999, '0') + "7", "b"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordStore store;
        fill(store, row.before);
        normalise(store);
        const std::vector<Pair> once = texts(store);
        // The loops below index the expected and the first result by the same i, so the sizes must
        // agree first.
        ASSERT_EQ(once.size(), row.after.size());
        for (std::size_t i = 0; i < once.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(once[i].text1, row.after[i].text1);
            EXPECT_EQ(once[i].text2, row.after[i].text2);
        }
        // Merging, for one, may normalise records that were normalised before, so a second run
        // must change nothing: 0800 already has the full length, and "A äpfel" now begins with a
        // plain capital.
        normalise(store);
        const std::vector<Pair> twice = texts(store);
        for (std::size_t i = 0; i < twice.size(); ++i) {
            SCOPED_TRACE("second run, record " + std::to_string(i + 1));
            EXPECT_EQ(twice[i].text1, once[i].text1);
            EXPECT_EQ(twice[i].text2, once[i].text2);
        }
    }
}

// Each value left alone here is one the rules would change if they reached it: "5" in slot 3 would
// become "005", and "ähm" would get "a " in front. Since the view keeps its "7", the views have to
// be rebuilt after normalising.
TEST(NormaliseForSorting, LeavesHeaderLinesViewsAndSlotsAboveTheCountAlone)
{
    RecordStore store;
    fill(store, {{"1", "a"}, {"100", "b"}});
    store.definition1 = "zahl";
    store.definition2 = cp("ähm");
    store.record(3).text1 = "5";
    store.record(3).text2 = "c";
    store.view1[1].text = "7";
    normalise(store);
    // Shows that the run did its work, so the unchanged values below mean something.
    EXPECT_EQ(store.record(1).text1, "001");
    EXPECT_EQ(store.definition1, "zahl");
    EXPECT_EQ(store.definition2, cp("ähm"));
    EXPECT_EQ(store.record(3).text1, "5");
    EXPECT_EQ(store.record(3).text2, "c");
    EXPECT_EQ(store.view1[1].text, "7");
}

TEST(NormaliseForSorting, ChangesNothingWithoutRecords)
{
    RecordStore store;
    fill(store, {{"7", "x"}, {"12", "rom"}});
    // The texts stay in their slots and only the count drops to 0. Were the slots still read, "7"
    // would become "07" and "rom" would become "Rom".
    store.recordCount = 0;
    normaliseForSorting(store, FieldKind::Numeric, FieldKind::UpperInitial);
    EXPECT_EQ(store.record(1).text1, "7");
    EXPECT_EQ(store.record(2).text1, "12");
    EXPECT_EQ(store.record(2).text2, "rom");
}
