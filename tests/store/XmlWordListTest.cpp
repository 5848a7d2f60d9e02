// KDE vocabulary documents, Pauker lessons and Mnemosyne card sets, built as
// those programs write them.

#include "store/KvtmlReader.h"
#include "store/MnemosyneReader.h"
#include "store/PaukerReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// With its byte-order mark.
std::string utf16Le(std::u16string_view text)
{
    // These two bytes are U+FEFF with the low byte first, which tells a reader the byte order.
    std::string bytes = "\xFF\xFE";
    // Goes by code units, so ä, U+00E4, becomes E4 00, and a surrogate pair would come out as two
    // units in their order.
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Pairs of strings can be compared as a whole list, so one assertion catches missing, surplus and
// swapped records alike.
Records recordsOf(const WordList& list)
{
    Records records;
    for (const RecordTexts& record : list.records) records.emplace_back(record.text1, record.text2);
    return records;
}

// As KDE's library writes it: an external document type, an identifier with
// only its locale, an empty translation without <text>, sub-lessons before a
// lesson's own entry references, and an entry in no lesson.
constexpr const char* kKdeDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
  <information>
    <generator>Parley 1.1</generator>
    <title>Tiere</title>
  </information>
  <identifiers>
    <identifier id="0">
      <name></name>
      <locale>de</locale>
    </identifier>
    <identifier id="1">
      <name>Englisch</name>
      <locale>en</locale>
    </identifier>
  </identifiers>
  <entries>
    <entry id="0">
      <translation id="0"><text>Hund</text></translation>
      <translation id="1"><text>dog</text></translation>
    </entry>
    <entry id="1">
      <translation id="0"><text>Welpe</text><comment>jung</comment></translation>
      <translation id="1"><text>puppy</text></translation>
    </entry>
    <entry id="2">
      <translation id="0"><text>Katze</text></translation>
      <translation id="1"/>
    </entry>
    <entry id="3">
      <translation id="0"><text>F&amp;E &lt;Test&gt;</text></translation>
      <translation id="1"><text>R&amp;D &lt;Test&gt;</text></translation>
    </entry>
    <entry id="4">
      <translation id="0"><text>Maus</text></translation>
      <translation id="1"><text>mouse</text></translation>
    </entry>
  </entries>
  <lessons>
    <container>
      <name>Haustiere</name>
      <inpractice>true</inpractice>
      <container>
        <name>Junge Tiere</name>
        <entry id="1"/>
      </container>
      <entry id="0"/>
    </container>
    <container>
      <name>Sonstige</name>
      <entry id="3"/>
      <entry id="2"/>
    </container>
  </lessons>
  <wordtypes>
    <container><name>Nomen</name><entry id="4"/><entry id="0"/></container>
  </wordtypes>
</kvtml>
)";

}  // namespace

// Hund comes before Welpe although the sub-lesson with Welpe stands first in its container, and
// Maus, which is in no lesson, comes last. The container under wordtypes names Maus before Hund
// and must not influence the order. Escaped signs are decoded once: &lt;Test&gt; stays in the text
// as <Test> and is not taken for markup.
TEST(Kvtml, KdeDocumentGivesItsEntriesInKdesOrder)
{
    const WordList list = readKvtml(kKdeDocument);
    EXPECT_EQ(list.status, WordListStatus::Read);
    EXPECT_EQ(list.definition1, "de") << "no name: the locale";
    EXPECT_EQ(list.definition2, "Englisch");
    EXPECT_EQ(recordsOf(list),
              (Records{{"Hund", "dog"}, {"Welpe", "puppy"}, {"F&E <Test>", "R&D <Test>"}, {"Maus", "mouse"}}));
    // Four records and this one account for all five entries; an entry lacking one side is
    // counted, not silently dropped.
    EXPECT_EQ(list.emptyEntries, 1) << "Katze has no translation";
    EXPECT_EQ(list.entriesOverLimit, 0);
}

// The identifiers stand in the order 2, 0, 1, so the first column takes translation 2 and the
// second translation 0. Neither the numeric order of the ids nor the order of the translations
// decides, and house, with id 1, is left out.
TEST(Kvtml, TranslationsFollowTheFirstTwoIdentifiers)
{
    const WordList list = readKvtml(R"(<kvtml version="2.0"><identifiers>
        <identifier id="2"><name>Französisch</name></identifier>
        <identifier id="0"><name>Deutsch</name></identifier>
        <identifier id="1"><name>Englisch</name></identifier></identifiers>
        <entries><entry id="7"><translation id="0"><text>Haus</text></translation>
        <translation id="1"><text>house</text></translation><translation id="2"><text>maison</text></translation>
        </entry></entries></kvtml>)");
    EXPECT_EQ(list.definition1, "Französisch");
    EXPECT_EQ(list.definition2, "Deutsch");
    EXPECT_EQ(recordsOf(list), (Records{{"maison", "Haus"}}));
}

// Three ways to state the encoding: UTF-8 in the declaration, Latin-1 in the declaration, and a
// byte-order mark with no declaration at all. In each case the records have to come out as UTF-8.
TEST(Kvtml, OldVersionAndOtherEncodingsAreRead)
{
    struct Row {
        const char* name;
        std::string document;
        Records records;
        const char* definition1;
        const char* definition2;
    };
    // In the first row the languages come from the l attributes of the first entry, and the second
    // entry, which has none, does not clear them. Its third text, arbre, is dropped because a
    // record has two sides. In the second row the single byte DF has to become the two-byte ß of
    // UTF-8.
    const Row rows[] = {
        {"version 1 with languages",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml SYSTEM "kvoctrain.dtd">
<kvtml encoding="UTF-8" generator="kvoctrain v0.8.3" cols="2" lines="2" title="Alt">
 <lesson width="138"><desc no="1" query="1">Lektion 1</desc></lesson>
 <e m="1"><o width="200" l="de">Haus</o><t width="200" l="en">house</t></e>
 <e m="1"><o>Baum</o><t>tree</t><t>arbre</t></e>
</kvtml>)",
         {{"Haus", "house"}, {"Baum", "tree"}},
         "de",
         "en"},
        {"declared Latin-1",
         std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><kvtml><e><o>Stra\xDF"
                     "e</o><t>street</t></e></kvtml>"),
         {{"Straße", "street"}},
         "",
         ""},
        {"UTF-16 with byte-order mark", utf16Le(u"<kvtml><e><o>ä</o><t>a</t></e></kvtml>"), {{"ä", "a"}}, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WordList list = readKvtml(row.document);
        EXPECT_EQ(list.status, WordListStatus::Read);
        EXPECT_EQ(recordsOf(list), row.records);
        // Documents that name no language give empty names, not invented ones.
        EXPECT_EQ(list.definition1, row.definition1);
        EXPECT_EQ(list.definition2, row.definition2);
    }
}

TEST(Kvtml, DamagedDocumentsAreRefused)
{
    struct Row {
        const char* name;
        std::string document;
        WordListStatus status;
    };
    // The cut after 900 bytes falls behind the complete entries Hund and Welpe, so records already
    // gathered have to be thrown away. The document with another root has entries of the right
    // shape, yet the root alone rules it out. The last two are well-formed with the right root and
    // merely hold nothing to learn, hence NoRecords and not Broken.
    const Row rows[] = {
        {"declares UTF-8, holds Latin-1",
         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvtml><e><o>Stra\xDF"
                     "e</o><t>x</t></e></kvtml>"),
         WordListStatus::WrongEncoding},
        {"cut off", std::string(kKdeDocument).substr(0, 900), WordListStatus::Broken},
        {"another root", "<vocabulary><e><o>a</o><t>b</t></e></vocabulary>", WordListStatus::Broken},
        {"no entries", "<kvtml version=\"2.0\"><entries/></kvtml>", WordListStatus::NoRecords},
        {"identifier names out of place",
         "<kvtml><identifiers><group><name>x</name></group></identifiers><identifier><name>y</name></identifier>"
         "</kvtml>",
         WordListStatus::NoRecords},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WordList list = readKvtml(row.document);
        EXPECT_EQ(list.status, row.status);
        EXPECT_TRUE(list.records.empty());
    }
}

// The four cards lie in three batches, with an empty batch between them that must not end the
// reading. Attributes and the Font element have no effect on the texts.
TEST(Pauker, CardsOfEveryBatchInOrder)
{
    const WordList list = readPaukerLesson(R"(<?xml version="1.0" encoding="UTF-8"?>
<Lesson LessonFormat="1.7">
  <Description>Englisch, Kapitel 1</Description>
  <Batch>
    <Card>
      <FrontSide Orientation="LTR" RepeatByTyping="false"><Text>Haus</Text><Font Background="-1" Bold="false" Family="Dialog" Foreground="-16777216" Italic="false" Size="12"/></FrontSide>
      <ReverseSide Orientation="LTR" RepeatByTyping="false"><Text>house</Text></ReverseSide>
    </Card>
  </Batch>
  <Batch>
    <Card>
      <FrontSide LearnedTimestamp="1206537600000"><Text>Guten
Morgen</Text></FrontSide>
      <ReverseSide><Text>good morning</Text></ReverseSide>
    </Card>
    <Card>
      <FrontSide><Text>leer</Text></FrontSide>
      <ReverseSide><Text></Text></ReverseSide>
    </Card>
  </Batch>
  <Batch/>
  <Batch>
    <Card><FrontSide><Text>&lt;b&gt;fett&lt;/b&gt;</Text></FrontSide><ReverseSide><Text>bold</Text></ReverseSide></Card>
  </Batch>
</Lesson>
)");
    EXPECT_EQ(list.status, WordListStatus::Read);
    // The line break inside Guten Morgen becomes a space. The escaped <b> is kept as written,
    // because a lesson's text is plain, unlike the facts of a Mnemosyne card set, whose tags are
    // removed.
    EXPECT_EQ(recordsOf(list),
              (Records{{"Haus", "house"}, {"Guten Morgen", "good morning"}, {"<b>fett</b>", "bold"}}));
    // The card with the front leer has an empty reverse side, so it is counted and gives no
    // record.
    EXPECT_EQ(list.emptyEntries, 1);
    EXPECT_TRUE(list.definition1.empty()) << "a lesson names no fields";
}

// Six cards refer to four facts. A card's card_t decides which fields of its fact count: for
// 7::Länder the entry of type 22 lists land and stadt first, so these two become the sides and the
// third key, n, is not used. For fact2 the sides are f and m_1, and p_1 is passed over.
TEST(Mnemosyne, OneRecordPerFactWithItsCardTypesFields)
{
    const WordList list = readMnemosyneCards(R"(<openSM2sync number_of_entries="12">
<log type="10" o_id="tag1"><name>Erdkunde</name></log>
<log type="22" o_id="7::Länder"><name>Länder</name><fact_keys_and_names>[('land', 'Land'), ('stadt', 'Hauptstadt'), ('n', 'Notiz')]</fact_keys_and_names><fact_views>['7.1']</fact_views><unique_fact_keys>['land']</unique_fact_keys><required_fact_keys>['land', 'stadt']</required_fact_keys></log>
<log type="16" o_id="fact3"><land>Frankreich</land><stadt>Paris</stadt></log>
<log type="16" o_id="fact1"><f>Haus</f><b>house&lt;img src="house.png"&gt;</b></log>
<log type="16" o_id="fact2"><f>&lt;b&gt;Hund&lt;/b&gt;</f><p_1>hʊnt</p_1><m_1>dog</m_1></log>
<log type="16" o_id="fact4"><text>[Berlin] liegt an der Spree</text></log>
<log type="6" o_id="c1" card_t="7::Länder" fact="fact3" fact_v="7.1" tags="tag1" gr="-1" e="2.5" ac_rp="0" rt_rp="0" lps="0" ac_rp_l="0" rt_rp_l="0" l_rp="-1" n_rp="-1"></log>
<log type="6" o_id="c2" card_t="2" fact="fact1" fact_v="2.1" tags="tag1"></log>
<log type="6" o_id="c3" card_t="2" fact="fact1" fact_v="2.2" tags="tag1"></log>
<log type="6" o_id="c4" card_t="3" fact="fact2" fact_v="3.1" tags="tag1"></log>
<log type="6" o_id="c5" card_t="3" fact="fact2" fact_v="3.2" tags="tag1"></log>
<log type="6" o_id="c6" card_t="5" fact="fact4" fact_v="5.1" tags="tag1"></log>
</openSM2sync>
)");
    EXPECT_EQ(list.status, WordListStatus::Read);
    // Haus appears once although the cards c2 and c3 both point to fact1.
    EXPECT_EQ(recordsOf(list), (Records{{"Frankreich", "Paris"}, {"Haus", "house"}, {"Hund", "dog"}}))
        << "a fact shown both ways is one record; a vocabulary fact gives word and meaning";
    // The names come from the card type defined in the document, through the pairs ('land',
    // 'Land') and ('stadt', 'Hauptstadt').
    EXPECT_EQ(list.definition1, "Land");
    EXPECT_EQ(list.definition2, "Hauptstadt");
    EXPECT_EQ(list.emptyEntries, 1) << "the cloze fact has one field";
    // The img tag in fact1 is escaped in the XML and shows up only after decoding. It is taken out
    // of the text, leaving house, but counted.
    EXPECT_EQ(list.imageReferences, 1);
}

// A foreign root is Broken, while the right root with nothing in it is NoRecords, so the two cases
// can be told apart.
TEST(Mnemosyne, OtherXmlIsRefused)
{
    EXPECT_EQ(readMnemosyneCards("<kvtml/>").status, WordListStatus::Broken);
    EXPECT_EQ(readMnemosyneCards("<openSM2sync number_of_entries=\"0\"></openSM2sync>").status,
              WordListStatus::NoRecords);
}
