/*
 * Reads XML token by token from bytes in memory and stops for good once entities turn up. Callers
 * loop on next() and then ask problem(), because false may mean the end, damage or a refusal.
 * elementText() moves the same reader on. The bytes are viewed, not copied, and must outlive the
 * reader.
 */
#include "store/GuardedXml.h"

#include "base/Utf8.h"

namespace {

QByteArray viewOf(std::string_view bytes)
{
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool isUtf16(std::string_view bytes)
{
    const std::string_view start = bytes.substr(0, 2);
    // Without a byte order mark, a zero among the first two bytes gives it away: '<' is 3C 00 or
    // 00 3C.
    return start == "\xFF\xFE" || start == "\xFE\xFF" ||
           (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0'));
}

}  // namespace

GuardedXml::GuardedXml(std::string_view bytes) : bytes_(bytes), xml_(viewOf(bytes)) {}

bool GuardedXml::next()
{
    if (refusal_ != WordListStatus::Read || xml_.atEnd()) return false;
    const QXmlStreamReader::TokenType token = xml_.readNext();
    if (token == QXmlStreamReader::Invalid) return false;
    // Declarations are refused at the DTD token, before the content that would use them is read. A
    // DTD without entities passes.
    if (token == QXmlStreamReader::EntityReference ||
        (token == QXmlStreamReader::DTD && !xml_.entityDeclarations().isEmpty())) {
        refusal_ = WordListStatus::Entities;
        return false;
    }
    return token != QXmlStreamReader::EndDocument;
}

// A missing attribute gives an empty text, just as an empty one does.
std::string GuardedXml::attribute(const char* name) const
{
    return xml_.attributes().value(QLatin1StringView(name)).toString().toStdString();
}

std::string GuardedXml::elementText()
{
    QString text;
    // Call it on a start element, which is the 1. "<a>x<b>y</b>z</a>" gives "xyz" and leaves the
    // reader on "</a>". If reading stops early the text so far is returned.
    int depth = 1;
    while (depth > 0 && next()) {
        if (xml_.isStartElement()) ++depth;
        if (xml_.isEndElement()) --depth;
        if (xml_.isCharacters()) text += xml_.text();
    }
    return text.toStdString();
}

WordListStatus GuardedXml::problem() const
{
    // Comes first, as the XML reader itself reports no error after a refusal.
    if (refusal_ != WordListStatus::Read) return refusal_;
    if (!xml_.hasError()) return WordListStatus::Read;
    const QString declared = xml_.documentEncoding().toString();
    const bool utf8 =
        !isUtf16(bytes_) && (declared.isEmpty() || declared.compare(u"UTF-8", Qt::CaseInsensitive) == 0);
    // Only a document that passes for UTF-8 can have the wrong encoding, such as a lone byte E4
    // for "ä".
    if (utf8 && !isValidUtf8(bytes_)) return WordListStatus::WrongEncoding;
    return WordListStatus::Broken;
}

// Unguarded: up to the root element nothing is expanded, and a document
// with entities must still be told by its root, to be refused as what it is.
std::optional<std::string> xmlRootName(std::string_view bytes)
{
    QXmlStreamReader xml(viewOf(bytes));
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid)
        if (xml.isStartElement()) return xml.name().toString().toStdString();
    return std::nullopt;
}

bool startsAsXmlDeclaration(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (bytes.substr(0, 5) == "<?xml") return true;
    // Two bytes of mark and five characters of two bytes make 12; the length is given because of
    // the zeros.
    return bytes.substr(0, 12) == std::string_view("\xFF\xFE<\0?\0x\0m\0l\0", 12) ||
           bytes.substr(0, 12) == std::string_view("\xFE\xFF\0<\0?\0x\0m\0l", 12);
}
