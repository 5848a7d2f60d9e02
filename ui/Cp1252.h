#pragma once
// Every text of the program is a byte string in code page 1252. These are the
// only conversions to and from Unicode; they happen at the Qt boundary and
// where a text is written in the (UTF-8) source code.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Unicode code point of a code page 1252 byte. The five bytes the code page
// leaves undefined map to the C1 control of the same number.
char32_t cp1252ToUnicode(unsigned char byte);
// The code page 1252 byte of a code point, or none when the code page cannot hold it.
std::optional<unsigned char> unicodeToCp1252(char32_t codePoint);

// Converts a UTF-8 literal of the source code; characters the code page cannot
// hold become '?'.
std::string cp1252FromUtf8(std::string_view utf8);
std::string utf8FromCp1252(std::string_view cp1252);

QString toQString(std::string_view cp1252);
// None when the text holds a character outside the code page.
std::optional<std::string> fromQString(const QString& text);
