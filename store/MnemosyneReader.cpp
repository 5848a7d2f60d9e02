/*
 * Gathers the facts, cards and card types of a Mnemosyne card set, then joins them into word
 * pairs. readMnemosyneCards lets readLogEntry fill a CardSet from one log element after another;
 * afterwards fieldKeys goes from a fact to its card's type and picks the two fields to use. The
 * joining waits until the reading has ended, so a fact may stand before its card and its card
 * type.
 */
#include "store/MnemosyneReader.h"

#include "store/FieldText.h"
#include "store/GuardedXml.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kFactEntry = "16";
constexpr std::string_view kCardEntry = "6";
constexpr std::string_view kCardTypeEntry = "22";

using Fields = std::vector<std::pair<std::string, std::string>>;  // key, text or name

struct Fact {
    std::string id;
    Fields fields;
};

struct CardSet {
    std::vector<Fact> facts;
    std::unordered_map<std::string, std::string> cardTypeOfFact;
    std::unordered_map<std::string, Fields> declaredTypes;  // keys and names
};

// The quoted strings of a Python list literal, in order:
// "[('f', 'Front'), ('b', 'Back')]" gives f, Front, b, Back.
std::vector<std::string> quotedStrings(std::string_view text)
{
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char quote = text[i];
        if (quote != '\'' && quote != '"') continue;
        std::string value;
        // A backslash gives the next character as it is, so 'it\'s' yields it's. The other kind of
        // quote is plain text inside, and a string left open runs to the end of the text.
        for (++i; i < text.size() && text[i] != quote; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            value += text[i];
        }
        strings.push_back(std::move(value));
    }
    return strings;
}

Fields keysAndNames(std::string_view literal)
{
    const std::vector<std::string> strings = quotedStrings(literal);
    Fields fields;
    // A last string without a partner is dropped.
    for (std::size_t i = 0; i + 1 < strings.size(); i += 2) fields.emplace_back(strings[i], strings[i + 1]);
    return fields;
}

// Reads one <log> entry that has just started.
void readLogEntry(GuardedXml& guarded, CardSet& set, WordList& list, bool& reading)
{
    // The attributes come first, because next() moves the reader off the start tag.
    const std::string type = guarded.attribute("type");
    const std::string id = guarded.attribute("o_id");
    if (type == kCardEntry) {
        // The first card of a fact settles its type; try_emplace changes nothing when further
        // cards follow.
        set.cardTypeOfFact.try_emplace(guarded.attribute("fact"), guarded.attribute("card_t"));
    } else if (type == kFactEntry) {
        // A refusal also ends the caller's loop, once this entry is read to its end.
        reading = mayReadEntry(list);
        if (reading) set.facts.push_back({id, {}});
    }
    Fields fields;
    while (guarded.next()) {
        QXmlStreamReader& xml = guarded.xml();
        // elementText() has taken the end tags of the children, so the first one seen here belongs
        // to the log element.
        if (xml.isEndElement()) break;  // the end of the log entry
        if (xml.isStartElement()) fields.emplace_back(xml.name().toString().toStdString(), guarded.elementText());
    }
    if (type == kFactEntry && reading) set.facts.back().fields = std::move(fields);
    if (type == kCardTypeEntry)
        for (const auto& [key, value] : fields)
            if (key == "fact_keys_and_names") set.declaredTypes[id] = keysAndNames(value);
}

// The keys of the two fields a fact of this card type is drilled with. The
// built-in types are known by their number, their clones by the number
// before "::": front and back, or a word (sentence) and its meaning, where
// the second key of their list would be its pronunciation.
std::pair<std::string, std::string> fieldKeys(const CardSet& set, const Fact& fact, const Fields** declared)
{
    const auto card = set.cardTypeOfFact.find(fact.id);
    const std::string type = card == set.cardTypeOfFact.end() ? std::string() : card->second;
    // "3::x" gives "3"; without "::" find returns npos and substr keeps the whole type.
    const std::string builtIn = type.substr(0, type.find("::"));
    const auto found = set.declaredTypes.find(type);
    *declared = found == set.declaredTypes.end() ? nullptr : &found->second;
    if (builtIn == "1" || builtIn == "2") return {"f", "b"};
    if (builtIn == "3" || builtIn == "6") return {"f", "m_1"};
    const Fields& order = *declared ? **declared : fact.fields;
    // For other types the first two keys count, as declared or else in the order of the fact's own
    // elements. A missing key stays empty, and valueOf then finds no text.
    return {order.size() > 0 ? order[0].first : "", order.size() > 1 ? order[1].first : ""};
}

std::string valueOf(const Fields& fields, const std::string& key)
{
    for (const auto& [known, value] : fields)
        if (known == key) return value;
    return {};
}

}  // namespace

WordList readMnemosyneCards(std::string_view cardsXml, const WordListLimits& limits)
{
    WordList list = startWordList(WordListKind::Mnemosyne, limits);
    GuardedXml guarded(cardsXml);
    CardSet set;
    bool isCardSet = false;
    bool reading = true;
    int depth = 0;
    while (reading && guarded.next()) {
        QXmlStreamReader& xml = guarded.xml();
        if (xml.isEndElement()) --depth;
        if (!xml.isStartElement()) continue;
        if (depth == 0) isCardSet = xml.name() == u"openSM2sync";
        if (depth == 1 && xml.name() == u"log") {
            readLogEntry(guarded, set, list, reading);
            // readLogEntry has used up the end tag of the log element, so depth must not be raised
            // for it.
            continue;
        }
        ++depth;
    }
    WordListStatus problem = guarded.problem();
    if (problem == WordListStatus::Read && !isCardSet) problem = WordListStatus::Broken;
    if (problem != WordListStatus::Read) return refusedWordList(WordListKind::Mnemosyne, problem);

    MediaCount media;
    for (const Fact& fact : set.facts) {
        const Fields* declared = nullptr;
        const auto [key1, key2] = fieldKeys(set, fact, &declared);
        // The card type of the first fact names both columns; without a declaration the
        // definitions stay as they were.
        if (&fact == &set.facts.front() && declared) {
            list.definition1 = plainFieldText(valueOf(*declared, key1));
            list.definition2 = plainFieldText(valueOf(*declared, key2));
        }
        addEntry(list, htmlFieldText(valueOf(fact.fields, key1), media),
                 htmlFieldText(valueOf(fact.fields, key2), media));
    }
    // Counted over all facts, so copied only after the loop.
    list.soundReferences = media.sounds;
    list.imageReferences = media.images;
    finishWordList(list);
    return list;
}
