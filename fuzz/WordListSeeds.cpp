// Writes the first inputs of the word-list fuzzers: one small file of each
// kind, built as the tests build them, into the folder of each target.
//   word_list_seeds CORPUS_FOLDER

#include "WordListFixtures.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Creates the target's folder when needed; an existing folder is no error, and a file of the same
// name is replaced.
void write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::filesystem::create_directories(folder);
    // Binary mode keeps line feeds and packed bytes as they are; text mode on Windows would turn
    // each line feed into two bytes and damage the archives.
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Beside one complete pair this holds the gaps a reader must cope with: an identifier with an
// empty name, an entry whose second translation has no text, and a lesson container nested in
// another.
constexpr const char* kKvtml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0"><identifiers><identifier id="0"><name>Deutsch</name><locale>de</locale></identifier>
<identifier id="1"><name></name><locale>en</locale></identifier></identifiers>
<entries><entry id="0"><translation id="0"><text>Haus</text></translation><translation id="1"><text>house</text></translation></entry>
<entry id="1"><translation id="0"><text>Baum</text></translation><translation id="1"/></entry></entries>
<lessons><container><name>L1</name><container><name>L2</name><entry id="1"/></container><entry id="0"/></container></lessons>
</kvtml>)";

// The flat layout without identifiers or entry ids: each pair stands directly in an e element, and
// the languages are attributes.
constexpr const char* kKvtml1 =
    R"(<?xml version="1.0"?><kvtml><e><o l="de">Haus</o><t l="en">house</t></e></kvtml>)";

// The second batch is empty, so a batch without cards is covered too.
constexpr const char* kPauker = R"(<?xml version="1.0" encoding="UTF-8"?>
<Lesson LessonFormat="1.7"><Description>x</Description><Batch><Card><FrontSide Orientation="LTR"><Text>Haus</Text></FrontSide>
<ReverseSide><Text>house</Text></ReverseSide></Card></Batch><Batch/></Lesson>)";

// The type 6 entries point to the type 16 ones by the fact attribute, which matches their o_id.
// One fact uses the keys f and b, with escaped HTML in b, and the other uses f, p_1 and m_1.
constexpr const char* kCards = R"(<openSM2sync number_of_entries="4">
<log type="22" o_id="7::x"><fact_keys_and_names>[('a', 'A'), ('b', 'B')]</fact_keys_and_names></log>
<log type="16" o_id="f1"><f>Haus</f><b>house &lt;img src="x.png"&gt;</b></log>
<log type="16" o_id="f2"><f>Hund</f><p_1>x</p_1><m_1>dog</m_1></log>
<log type="6" o_id="c1" card_t="2" fact="f1" fact_v="2.1"></log><log type="6" o_id="c2" card_t="3" fact="f2" fact_v="3.1"></log>
</openSM2sync>)";

}  // namespace

// Takes the corpus folder as its only argument and returns 2 without writing anything when the
// count is wrong.
int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::filesystem::path corpus = argv[1];
    write(corpus / "kvtml", "kde.kvtml", kKvtml);
    write(corpus / "kvtml", "old.kvtml", kKvtml1);
    write(corpus / "pauker", "lesson.pau", kPauker);
    // The same lesson packed, so that the fuzzer starts with an input for either form.
    write(corpus / "pauker", "lesson.pau.gz", gzipBytes(kPauker));
    write(corpus / "mnemosyne", "cards.xml", kCards);
    write(corpus / "mnemosyne", "set.cards", zipBytes({{"cards.xml", kCards}, {"METADATA", "tags:\n"}}));
    // The first note carries bold markup and a sound reference, the second cloze markup, so the
    // text clean-up has something to work on.
    const AnkiCollection deck =
        basicAnkiCollection({{"<b>Haus</b>[sound:h.mp3]", "house"}, {"{{c1::Baum}}", "tree"}});
    // A copy, so that changing the schema leaves deck as it was for the files written from it
    // below.
    AnkiCollection legacy = deck;
    legacy.schema = AnkiSchema::Json11;
    // The bare collections reach readAnkiCollection directly, while the two packages below go
    // through the ZIP path of the Anki target.
    write(corpus / "anki", "collection.anki21", ankiCollectionBytes(legacy));
    write(corpus / "anki", "collection.anki21b", ankiCollectionBytes(deck));
    write(corpus / "anki", "current.apkg", ankiPackageBytes(deck, AnkiPackageForm::Current));
    write(corpus / "anki", "legacy.apkg", ankiPackageBytes(legacy, AnkiPackageForm::Legacy21));
    return 0;
}
