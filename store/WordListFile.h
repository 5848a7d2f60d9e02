#pragma once
// Telling another program's word list by its content, and reading it with
// the reader of its kind. The name decides only what the content cannot:
// which kind a file was meant to be when it is damaged.

#include "store/WordList.h"

#include <optional>
#include <string>
#include <string_view>

// None when the file is no word list of a known kind (nor named as one): it
// is then read as a learning file or a table. A package (a ZIP file) is read
// from the file itself, entry by entry; anything else must come as bytes.
std::optional<WordList> readWordListPackageFile(const std::string& path, const WordListLimits& limits = {});
std::optional<WordList> readWordListBytes(std::string bytes, std::string_view path,
                                          const WordListLimits& limits = {});
