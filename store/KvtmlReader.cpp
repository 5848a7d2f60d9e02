/*
 * Reads a KDE vocabulary document in two steps: KvtmlParser collects identifiers, entries and
 * lessons from the token stream, then readKvtml walks the lessons and hands the texts of two
 * languages to the word list. Lessons refer to entries by id only, so the order of the entries is
 * settled after everything is read. parse() must run before problem(), and the document is used
 * only when problem() gives Read.
 */
#include "store/KvtmlReader.h"

#include "store/FieldText.h"
#include "store/GuardedXml.h"

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

struct Identifier {
    std::string id;
    std::string name;
    std::string locale;
};

// A language may be missing or occur twice; textOf takes the first match and gives an empty text
// for none.
struct Entry {
    std::vector<std::pair<std::string, std::string>> translations;  // identifier id, text
};

// Both members refer elsewhere: entries holds ids that the document may not have, subLessons holds
// indexes into Document::lessons, which stay valid while that vector grows.
struct Lesson {
    std::vector<std::string> entries;
    std::vector<std::size_t> subLessons;
};

struct Document {
    std::vector<Identifier> identifiers;
    // Keeps the order of the file, which the hash map below does not.
    std::vector<std::string> entryOrder;
    std::unordered_map<std::string, Entry> entries;
    std::vector<Lesson> lessons;
    std::vector<std::size_t> topLessons;
};

class KvtmlParser {
public:
    KvtmlParser(std::string_view bytes, WordList& list) : guarded_(bytes), list_(list) {}

    Document parse()
    {
        while (guarded_.next()) {
            if (guarded_.xml().isStartElement())
                start();
            else if (guarded_.xml().isEndElement())
                end();
        }
        // Moves the document out, so a parser can be run only once.
        return std::move(document_);
    }

    WordListStatus problem() const
    {
        const WordListStatus problem = guarded_.problem();
        // Well-formed XML with another root element counts as broken; a problem of the reader
        // itself goes first.
        return problem == WordListStatus::Read && !isKvtml_ ? WordListStatus::Broken : problem;
    }

private:
    QStringView parent() const { return path_.empty() ? QStringView() : QStringView(path_.back()); }
    bool inLessons() const { return path_.size() >= 2 && path_[1] == u"lessons"; }
    // Directly in <kvtml><identifiers>, where every identifier is kept.
    bool inIdentifiers(std::size_t depth) const { return path_.size() == depth && path_[1] == u"identifiers"; }

    void start()
    {
        const QString name = guarded_.xml().name().toString();
        if (path_.empty()) isKvtml_ = name == u"kvtml";
        // A taken element must not get onto path_: elementText() has used up its end tag, so end()
        // will not be called to take it off.
        if (takeText(name)) return;  // the element was read to its end
        if (name == u"identifier" && inIdentifiers(2)) {
            document_.identifiers.push_back({guarded_.attribute("id"), {}, {}});
        } else if (name == u"entry" && parent() == u"entries") {
            openEntry(guarded_.attribute("id"));
        } else if (name == u"e" && path_.size() == 1) {
            // The first entry becomes "0", the next "1".
            openEntry(std::to_string(document_.entryOrder.size()));  // version 1 entries have no id
        } else if (name == u"translation" && parent() == u"entry") {
            translationId_ = guarded_.attribute("id");
        } else if (name == u"container" && inLessons()) {
            openLesson();
        } else if (name == u"entry" && parent() == u"container" && inLessons() && !openLessons_.empty()) {
            document_.lessons[openLessons_.back()].entries.push_back(guarded_.attribute("id"));
        }
        path_.push_back(name);
    }

    void end()
    {
        if (path_.empty()) return;
        // Done while path_ still holds the container, as both the name test and inLessons() look
        // at it.
        if (path_.back() == u"container" && inLessons() && !openLessons_.empty()) openLessons_.pop_back();
        if (path_.back() == u"entry" || path_.back() == u"e") entry_ = nullptr;
        path_.pop_back();
    }

    // Texts that end their element: identifier names and locales, entry texts.
    bool takeText(const QString& name)
    {
        if (inIdentifiers(3) && parent() == u"identifier" && (name == u"name" || name == u"locale")) {
            std::string text = plainFieldText(guarded_.elementText());
            Identifier& identifier = document_.identifiers.back();
            (name == u"name" ? identifier.name : identifier.locale) = std::move(text);
            return true;
        }
        if (name == u"text" && parent() == u"translation" && entry_) {
            entry_->translations.emplace_back(translationId_, guarded_.elementText());
            return true;
        }
        // Version 1: the original and its first translation, with their languages.
        if ((name == u"o" || name == u"t") && parent() == u"e" && entry_) {
            // An o "cat" with l "en" and a t "Katze" with l "de" are kept as cat under "0" and
            // Katze under "1", with the locales en and de.
            const std::string id = name == u"o" ? "0" : "1";
            for (const auto& [known, text] : entry_->translations)
                if (known == id) return false;  // a further translation: not read
            if (document_.identifiers.size() < 2) document_.identifiers.resize(2);
            Identifier& identifier = document_.identifiers[name == u"o" ? 0 : 1];
            identifier.id = id;
            // The attribute must be read before elementText() moves past the start tag. The first
            // entry to name a language settles it.
            if (identifier.locale.empty()) identifier.locale = plainFieldText(guarded_.attribute("l"));
            entry_->translations.emplace_back(id, guarded_.elementText());
            return true;
        }
        return false;
    }

    void openEntry(std::string id)
    {
        entry_ = nullptr;
        // While entry_ is null, takeText() passes over entry texts, so the first entry of an id
        // wins and a repeated one adds nothing.
        if (!mayReadEntry(list_) || document_.entries.count(id)) return;
        document_.entryOrder.push_back(id);
        // The pointer survives later insertions, because an unordered_map does not move its
        // elements when it grows.
        entry_ = &document_.entries[std::move(id)];
    }

    void openLesson()
    {
        const std::size_t index = document_.lessons.size();
        document_.lessons.emplace_back();
        if (openLessons_.empty())
            document_.topLessons.push_back(index);
        else
            document_.lessons[openLessons_.back()].subLessons.push_back(index);
        openLessons_.push_back(index);
    }

    GuardedXml guarded_;
    WordList& list_;
    Document document_;
    std::vector<QString> path_;
    std::vector<std::size_t> openLessons_;
    Entry* entry_ = nullptr;
    std::string translationId_;
    bool isKvtml_ = false;
};

// Lesson by lesson, each lesson's own entries before its sub-lessons; then
// the entries no lesson names. An entry named twice counts once.
std::vector<const Entry*> entriesInOrder(const Document& document)
{
    // Points into document, which must outlive the result.
    std::vector<const Entry*> order;
    std::unordered_set<std::string> taken;
    const auto take = [&](const std::string& id) {
        const auto found = document.entries.find(id);
        if (found != document.entries.end() && taken.insert(id).second) order.push_back(&found->second);
    };
    // The stack is filled in reverse so that the first lesson comes off first. With top lessons A
    // and B, and A1 and A2 inside A, the order is A, A1, A2, B. No recursion is needed, however
    // deep lessons are nested.
    std::vector<std::size_t> pending(document.topLessons.rbegin(), document.topLessons.rend());
    while (!pending.empty()) {
        const Lesson& lesson = document.lessons[pending.back()];
        pending.pop_back();
        for (const std::string& id : lesson.entries) take(id);
        pending.insert(pending.end(), lesson.subLessons.rbegin(), lesson.subLessons.rend());
    }
    for (const std::string& id : document.entryOrder) take(id);
    return order;
}

std::string textOf(const Entry& entry, const std::string& identifierId)
{
    for (const auto& [id, text] : entry.translations)
        if (id == identifierId) return plainFieldText(text);
    return {};
}

}  // namespace

WordList readKvtml(std::string_view bytes, const WordListLimits& limits)
{
    WordList list = startWordList(WordListKind::Kvtml, limits);
    KvtmlParser parser(bytes, list);
    const Document document = parser.parse();
    if (const WordListStatus problem = parser.problem(); problem != WordListStatus::Read)
        return refusedWordList(WordListKind::Kvtml, problem);

    // Defaults for a document with fewer than two identifiers: its translations are then looked up
    // under "0" and "1".
    std::array<Identifier, 2> fields = {Identifier{"0", {}, {}}, Identifier{"1", {}, {}}};
    for (std::size_t i = 0; i < 2 && i < document.identifiers.size(); ++i) fields[i] = document.identifiers[i];
    list.definition1 = fields[0].name.empty() ? fields[0].locale : fields[0].name;
    list.definition2 = fields[1].name.empty() ? fields[1].locale : fields[1].name;
    for (const Entry* entry : entriesInOrder(document))
        addEntry(list, textOf(*entry, fields[0].id), textOf(*entry, fields[1].id));
    finishWordList(list);
    return list;
}
