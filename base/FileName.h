#pragma once
// The parts of a path's last name: only "/" separates folders here, and
// backslash and colon are ordinary characters of a file name.

#include <string>
#include <string_view>

// The part of path after its last "/".
std::string fileNameOf(const std::string& path);

// The extension of the file name part, lower case (ASCII letters), without
// the dot; "" when the name has none or only starts with a dot.
std::string extensionOf(std::string_view path);

// The path with the extension of its file name replaced by extension, or
// extension appended when it has none; an empty path stays empty.
std::string withExtension(std::string_view path, std::string_view extension);
