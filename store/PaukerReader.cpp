/*
 * Walks the XML once, keeping the names of the open elements in a path so that a tag counts only
 * at its expected depth. A card's texts are held until its end tag adds them as one entry. A
 * problem at any point discards the whole list.
 */
#include "store/PaukerReader.h"

#include "store/FieldText.h"
#include "store/GuardedXml.h"

#include <vector>

WordList readPaukerLesson(std::string_view xmlBytes, const WordListLimits& limits)
{
    WordList list = startWordList(WordListKind::Pauker, limits);
    GuardedXml guarded(xmlBytes);
    std::vector<QString> path;
    bool isLesson = false;
    bool reading = true;
    std::string front;
    std::string reverse;
    while (reading && guarded.next()) {
        QXmlStreamReader& xml = guarded.xml();
        if (xml.isEndElement()) {
            // Tested before the pop, while the path still ends with the card itself.
            if (xml.name() == u"Card" && path.size() == 3) addEntry(list, std::move(front), std::move(reverse));
            if (!path.empty()) path.pop_back();
            continue;
        }
        if (!xml.isStartElement()) continue;
        const QString name = xml.name().toString();
        if (path.empty()) isLesson = name == u"Lesson";
        if (name == u"Card" && path.size() == 2 && path[1] == u"Batch") {
            reading = mayReadEntry(list);
            // Cleared so that a card lacking a side gets an empty text, not an earlier card's.
            front.clear();
            reverse.clear();
        }
        // <Lesson><Batch><Card><FrontSide><Text>
        if (name == u"Text" && path.size() == 4 && path[2] == u"Card") {
            // Reading the text also takes its end tag, so the name is never pushed.
            if (path[3] == u"FrontSide") front = plainFieldText(guarded.elementText());
            if (path[3] == u"ReverseSide") reverse = plainFieldText(guarded.elementText());
            continue;
        }
        path.push_back(name);
    }
    WordListStatus problem = guarded.problem();
    if (problem == WordListStatus::Read && !isLesson) problem = WordListStatus::Broken;
    if (problem != WordListStatus::Read) return refusedWordList(WordListKind::Pauker, problem);
    finishWordList(list);
    return list;
}
