/*
 * Gives the screen tests their starting points: a prepared App over scripted services with its
 * window open, and word lists to run it on. A list reaches the program in one of two ways: as
 * bytes from learnFileBytes, written into a TempDir and loaded from there, or straight into a
 * RecordStore through fillStore.
 */
#include "TestApp.h"

#include "app/StartUp.h"

#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

// The header's declaration order sets the order here: services first, because App is built on it,
// then appPtr, then the reference into it.
TestApp::TestApp() : appPtr(std::make_unique<App>(services)), app(*appPtr)
{
    prepareApp(app);
    services.openWindow(0, 0, 640, 441);
}

std::string learnFileBytes(const std::string& definition1, const std::string& definition2,
                           const std::vector<std::pair<std::string, std::string>>& records)
{
    const int n = static_cast<int>(records.size());
    // The third line masks the count as n + 17 * 42 - 11 * 93 = n - 309, so one record gives -308.
    const int k1 = 42, k2 = 7, k3 = 93;
    std::vector<std::string> lines = {
        "Lernquirl       ", std::to_string(n),  std::to_string(n + 17 * k1 - 11 * k3),
        std::to_string(k1), std::to_string(k2), std::to_string(k3)};
    for (int i = 0; i < 5; ++i) lines.push_back("9");
    for (int i = 0; i < 5; ++i) lines.push_back("");
    lines.push_back(definition1);
    lines.push_back(definition2);
    for (const auto& [a, b] : records) {
        lines.push_back(a);
        lines.push_back(b);
    }
    std::string out;
    for (const auto& line : lines) out += line + "\r\n";
    return out;
}

void fillStore(RecordStore& store, const std::vector<std::pair<std::string, std::string>>& records)
{
    int number = 1;
    for (const auto& [text1, text2] : records) {
        store.record(number).text1 = text1;
        store.record(number).text2 = text2;
        ++number;
    }
    // The cast to 16 bits limits a list to 32767 records. The index is rebuilt last, once texts
    // and count are in place.
    store.recordCount = static_cast<std::int16_t>(records.size());
    store.rebuildIndex();
}

void fillStore(RecordStore& store, const std::string& definition1, const std::string& definition2,
               const std::vector<std::pair<std::string, std::string>>& records)
{
    store.definition1 = definition1;
    store.definition2 = definition2;
    fillStore(store, records);
}

std::vector<std::pair<std::string, std::string>> numberedRecords(int n)
{
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 1; i <= n; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", i);
        records.emplace_back(std::string("Wort") + number, std::string("word") + number);
    }
    return records;
}

TempDir::TempDir()
{
    // mkdtemp writes the chosen name over the six X, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "lernquirl-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
}

TempDir::~TempDir()
{
    // With an error_code a failed removal does not throw, which in a destructor would end the
    // program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(dir_ / name, std::ios::binary);
    out << bytes;
    return path(name);
}

std::string TempDir::read(const std::string& name) const
{
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string testDataPath(const std::string& name)
{
#ifdef LERNQUIRL_TEST_DATA
    return std::string(LERNQUIRL_TEST_DATA) + "/" + name;
#else
    return "tests/data/" + name;
#endif
}
