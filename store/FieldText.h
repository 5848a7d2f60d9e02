#pragma once
// The texts of other programs' fields made into the one-line texts of a
// record: plain texts as they stand, HTML fields as the text a reader sees.

#include <string>
#include <string_view>

// What an HTML field referred to that a text cannot hold.
struct MediaCount {
    int sounds = 0;  // [sound:…], <audio>, <video>
    int images = 0;  // <img>
};

// Line breaks, tabs and runs of blanks become one blank, control characters
// go, the ends are trimmed, and the text is cut to the length of a
// learning-file line. Markup is kept literally: "R&D <Test>" stays.
std::string plainFieldText(std::string_view text);

// An HTML field as plain text: tags removed (line breaks, paragraphs, list
// items and blocks separate words with a blank), pictures and sounds removed
// and counted, cloze markup {{c1::text::hint}} reduced to its text, and only
// then entities decoded, once, so "&lt;b&gt;" gives the text "<b>"; &nbsp; is
// a blank. Then as plainFieldText.
std::string htmlFieldText(std::string_view html, MediaCount& media);

// The character an HTML entity name stands for ("amp", "auml"), or 0 when the
// name is unknown.
char32_t htmlEntity(std::string_view name);
