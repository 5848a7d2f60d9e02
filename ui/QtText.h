#pragma once
// Texts across the Qt boundary: the program's UTF-8 strings and Qt's QString.

#include <QString>

#include <string>
#include <string_view>

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string fromQString(const QString& text)
{
    return text.toStdString();
}
