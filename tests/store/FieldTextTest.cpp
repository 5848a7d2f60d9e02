// Fields of other programs made into one-line texts.

#include "store/FieldText.h"
#include "store/LearnFileFormat.h"

#include <gtest/gtest.h>

#include <string>

// Each row is one HTML field with the text and the media counts expected from it. The checks are
// EXPECT, so a failing row does not hide the rows after it, and its name appears in the failure
// message.
TEST(FieldText, HtmlFieldsBecomeTheTextAReaderSees)
{
    struct Row {
        const char* name;
        const char* html;
        const char* text;
        int sounds;
        int images;
    };
    // "&amp;amp;" must become "&amp;": a second decoding pass would turn it into "&". In "{{c1::a
    // {{c2::b::h}} c}}" the inner cloze gives "b" and loses its hint "h" before the outer one
    // gives "a b c".
    const Row rows[] = {
        {"plain word", "Haus", "Haus", 0, 0},
        {"bold and italics go", "<b>Haus</b> <i>(das)</i>", "Haus (das)", 0, 0},
        {"line break separates words", "Haus<br>house", "Haus house", 0, 0},
        {"self-closing break", "Haus<br/>house", "Haus house", 0, 0},
        {"divisions separate words", "<div>Haus</div><div>house</div>", "Haus house", 0, 0},
        {"paragraphs and list items", "<ul><li>eins</li><li>zwei</li></ul><p>drei</p>", "eins zwei drei", 0, 0},
        {"no-break space is a blank", "Guten&nbsp;Tag", "Guten Tag", 0, 0},
        {"typed no-break space too", "Guten\xC2\xA0Tag", "Guten Tag", 0, 0},
        {"entities decoded once", "&amp;amp; und &lt;b&gt;", "&amp; und <b>", 0, 0},
        {"umlauts and numbers", "&Auml;pfel &#228; &#xE4; &szlig;", "Äpfel ä ä ß", 0, 0},
        {"Greek letters", "&alpha;&Omega;&sigmaf;", "αΩς", 0, 0},
        {"unknown entity stays", "R&D &foo; AT&T", "R&D &foo; AT&T", 0, 0},
        {"text less-than is no tag", "a < b und 3<4", "a < b und 3<4", 0, 0},
        {"sound removed and counted", "Hund[sound:hund.mp3]", "Hund", 1, 0},
        {"two sounds", "[sound:a.mp3] Hund [sound:b.ogg]", "Hund", 2, 0},
        {"picture removed and counted", "<img src=\"haus.jpg\">Haus", "Haus", 0, 1},
        {"attribute holding >", "<img alt=\"a>b\" src='x.png'>Haus", "Haus", 0, 1},
        {"audio tag counts as a sound", "<audio src=\"a.mp3\"></audio>Hund", "Hund", 1, 0},
        {"cloze becomes its text", "{{c1::Berlin}} ist die Hauptstadt", "Berlin ist die Hauptstadt", 0, 0},
        {"cloze hint left out", "{{c2::Berlin::Stadt}} liegt an der Spree", "Berlin liegt an der Spree", 0, 0},
        {"nested cloze", "{{c1::a {{c2::b::h}} c}}", "a b c", 0, 0},
        {"cloze with markup", "{{c1::<b>Rom</b>}}", "Rom", 0, 0},
        {"style and script content go", "<style>.x{color:red}</style>Haus<script>alert(1)</script>", "Haus", 0, 0},
        {"comment goes", "Haus<!-- Anmerkung -->", "Haus", 0, 0},
        {"raw tabs and line breaks", "Haus\t(das)\r\nhouse", "Haus (das) house", 0, 0},
        {"blank runs and ends", "  <div> Haus </div>  ", "Haus", 0, 0},
        {"unclosed tag is text", "Haus <b", "Haus <b", 0, 0},
        {"entity for a control character goes", "Ha&#1;us", "Haus", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so the counts of one row cannot add to those of the next.
        MediaCount media;
        EXPECT_EQ(htmlFieldText(row.html, media), row.text);
        EXPECT_EQ(media.sounds, row.sounds);
        EXPECT_EQ(media.images, row.images);
    }
}

TEST(FieldText, PlainTextsKeepMarkupButNotLineBreaks)
{
    struct Row {
        const char* name;
        const char* plain;
        const char* text;
    };
    // The byte DF opens a two-byte character in UTF-8, but the "e" after it cannot continue one,
    // so EF BF BD, the replacement character U+FFFD, stands in its place. The literals are split
    // because "\xDFe" would be read as one longer hex escape.
    const Row rows[] = {
        {"markup is literal", "R&D <Test>", "R&D <Test>"},
        {"line breaks to one blank", "Zeile 1\n\nZeile 2", "Zeile 1 Zeile 2"},
        {"ends trimmed", " \t Haus \r\n", "Haus"},
        {"controls dropped", "Ha\x01us", "Haus"},
        {"broken bytes shown as such",
         "Stra\xDF"
         "e",
         "Stra\xEF\xBF\xBD"
         "e"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(plainFieldText(row.plain), row.text);
    }
}

TEST(FieldText, ALongTextIsCutBetweenCharacters)
{
    // Every "ä" takes two bytes. The "a" put in front moves each of them to an odd offset, so with
    // an even kMaxLineBytes a plain cut at the limit would fall inside a character.
    std::string umlauts;
    while (umlauts.size() < kMaxLineBytes + 10) umlauts += "ä";
    const std::string cut = plainFieldText("a" + umlauts);
    // Less is allowed as well, since stepping back to a character boundary costs a byte.
    EXPECT_LE(cut.size(), kMaxLineBytes);
    // A cut through the middle would leave the first byte of an "ä" at the end, and the last two
    // bytes would not match.
    EXPECT_EQ(cut.substr(cut.size() - 2), "ä");
}
