// Opening other programs' word lists: a large Anki package (30,000 notes, the
// first 500 taken and the rest counted), a typical KDE vocabulary file of
// 1,000 entries in lessons, each by its reader and the whole way a load
// goes, and refusing a gzip bomb at the unpacking limit.
// Limits: the Anki package opens in under 1 s, the KDE file in under 50 ms.

#include "core/FileReports.h"
#include "store/KvtmlReader.h"
#include "store/WordListFile.h"

#include "WordListFixtures.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The package as a file, as the program opens it; removed at the end.
class PackageFile {
public:
    explicit PackageFile(const std::string& bytes, const std::string& extension = ".apkg")
        : path_(std::filesystem::temp_directory_path() /
                ("lernquirl-bench-" + std::to_string(::getpid()) + extension))
    {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~PackageFile() { std::filesystem::remove(path_); }
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Notes as Anki keeps them: some markup, a sound now and then.
std::string ankiPackage(int notes)
{
    std::vector<std::vector<std::string>> fields;
    fields.reserve(static_cast<std::size_t>(notes));
    for (int i = 1; i <= notes; ++i) {
        const std::string n = std::to_string(i);
        fields.push_back({"<div>das Wort&nbsp;" + n + "</div>" + (i % 10 == 0 ? "[sound:w" + n + ".mp3]" : ""),
                          "the <b>word</b> " + n + "<br>(noun)"});
    }
    return ankiPackageBytes(basicAnkiCollection(fields), AnkiPackageForm::Current);
}

// As KDE's library writes it: 1,000 entries in ten lessons of two levels.
std::string kdeDocument(int entries)
{
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
 <information><generator>Parley</generator><title>Wortschatz</title></information>
 <identifiers>
  <identifier id="0"><name>Deutsch</name><locale>de</locale></identifier>
  <identifier id="1"><name>Englisch</name><locale>en</locale></identifier>
 </identifiers>
 <entries>
)";
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        xml += "  <entry id=\"" + n + "\">\n   <translation id=\"0\">\n    <text>Wort " + n +
               "</text>\n   </translation>\n   <translation id=\"1\">\n    <text>word " + n +
               "</text>\n    <comment>noun</comment>\n   </translation>\n  </entry>\n";
    }
    xml += " </entries>\n <lessons>\n";
    const int perLesson = entries / 10;
    for (int lesson = 0; lesson < 10; ++lesson) {
        xml += "  <container>\n   <name>Lektion " + std::to_string(lesson + 1) +
               "</name>\n   <inpractice>true</inpractice>\n   <container>\n    <name>Teil</name>\n";
        for (int i = 0; i < perLesson / 2; ++i)
            xml += "    <entry id=\"" + std::to_string(lesson * perLesson + perLesson / 2 + i) + "\"/>\n";
        xml += "   </container>\n";
        for (int i = 0; i < perLesson / 2; ++i)
            xml += "   <entry id=\"" + std::to_string(lesson * perLesson + i) + "\"/>\n";
        xml += "  </container>\n";
    }
    return xml + " </lessons>\n</kvtml>\n";
}

void BM_OpenAnkiPackageOf30000Notes(benchmark::State& state)
{
    const PackageFile package(ankiPackage(30000));
    for (auto _ : state) {
        const std::optional<WordList> list = readWordListPackageFile(package.path());
        if (!list || list->records.size() != 500 || list->entriesOverLimit != 29500)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_OpenAnkiPackageOf30000Notes)->Unit(benchmark::kMillisecond);

void BM_ReadKdeDocumentOf1000Entries(benchmark::State& state)
{
    const std::string document = kdeDocument(1000);
    for (auto _ : state) {
        const WordList list = readKvtml(document);
        if (list.records.size() != 500 || list.entriesOverLimit != 500) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ReadKdeDocumentOf1000Entries)->Unit(benchmark::kMillisecond);

// The whole way of "Laden", from the file's name to records with their
// definitions and the counts the message is made of.
void BM_LoadAnkiPackageOf30000NotesAsTheProgramDoes(benchmark::State& state)
{
    const PackageFile package(ankiPackage(30000));
    TextTables texts;
    fillTexts(texts);
    for (auto _ : state) {
        const ChosenFile chosen = readChosenFile(texts, package.path(), FileRole::Main);
        if (chosen.contents.records.size() != 500 || chosen.rowsOverLimit != 29500)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(BM_LoadAnkiPackageOf30000NotesAsTheProgramDoes)->Unit(benchmark::kMillisecond);

void BM_LoadKdeDocumentOf1000EntriesAsTheProgramDoes(benchmark::State& state)
{
    const PackageFile document(kdeDocument(1000), ".kvtml");
    TextTables texts;
    fillTexts(texts);
    for (auto _ : state) {
        const ChosenFile chosen = readChosenFile(texts, document.path(), FileRole::Main);
        if (chosen.contents.records.size() != 500 || chosen.rowsOverLimit != 500)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(BM_LoadKdeDocumentOf1000EntriesAsTheProgramDoes)->Unit(benchmark::kMillisecond);

// The longest a hostile file can keep the program busy: unpacking up to the limit.
void BM_RefuseGzipBombAtTheLimit(benchmark::State& state)
{
    const std::string bomb = gzipBytes(std::string(kMaxUnpackedBytes + 1, '\0'));
    for (auto _ : state) {
        const std::optional<WordList> list = readWordListBytes(bomb, "Bombe.pau.gz");
        if (!list || list->status != WordListStatus::TooLarge) state.SkipWithError("not refused");
    }
}
BENCHMARK(BM_RefuseGzipBombAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
