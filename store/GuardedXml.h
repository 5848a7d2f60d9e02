#pragma once
// Other programs' XML read with Qt's stream reader, guarded: a document that
// declares entities (expanding ones, or external files) or refers to one is
// refused at once, so nothing is ever expanded or fetched. Undeclared
// external document type definitions, as every KDE vocabulary file names
// one, are fine: the reader never loads them.

#include "store/WordList.h"

#include <QXmlStreamReader>

#include <optional>
#include <string>
#include <string_view>

class GuardedXml {
public:
    // bytes must outlive the reader.
    explicit GuardedXml(std::string_view bytes);

    // The next token; false at the end of the document and on any problem.
    bool next();
    bool isStart(QStringView name) const { return xml_.isStartElement() && xml_.name() == name; }
    bool isEnd(QStringView name) const { return xml_.isEndElement() && xml_.name() == name; }
    QXmlStreamReader& xml() { return xml_; }
    std::string attribute(const char* name) const;
    // The text of the element just started, its children's texts included,
    // up to its end tag.
    std::string elementText();
    // Read when the whole document was read without a problem.
    WordListStatus problem() const;

private:
    std::string_view bytes_;
    QXmlStreamReader xml_;
    WordListStatus refusal_ = WordListStatus::Read;
};

// The name of the root element of an XML document, or none when the bytes do
// not begin as one.
std::optional<std::string> xmlRootName(std::string_view bytes);
// Whether the bytes begin with an XML declaration ("<?xml"), in UTF-8 or UTF-16.
bool startsAsXmlDeclaration(std::string_view bytes);
