#pragma once
// KDE vocabulary documents (.kvtml), as KDE's learning programs write them:
// version 2 (identifiers, entries with translations, lessons of entry
// references) and the older version 1 (<e><o>…</o><t>…</t></e>).

#include "store/WordList.h"

#include <string_view>

// Each entry's texts of the first two identifiers, in KDE's own order: a
// lesson's own entries, then its sub-lessons, lesson after lesson; entries in
// no lesson follow in the order of the entry list. The definitions are the
// identifiers' names, else their locales. Texts are plain, never HTML.
WordList readKvtml(std::string_view bytes, const WordListLimits& limits = {});
