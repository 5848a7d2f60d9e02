// The developers' guide (docs/ARCHITECTURE.md) names functions, types, files
// and folders as code. Each of them must still exist, so that a renamed
// function or a moved file cannot leave the guide pointing at nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Spans that show a pattern rather than name something.
const std::set<std::string> kPatterns = {
    "kConstants", "lowerCamelCase", "runXxxMode(App&)", "Text::Name", "app.text(Text::Name)", "%1", "%2",
};

// Where the names the guide speaks of live.
const char* const kSourceFolders[] = {"app",    "core",     "ui",    "store", "base", "quiz",    "learn",
                                      "editor", "progress", "tests", "bench", "fuzz", "scripts", "dist"};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct SourceTree {
    fs::path root;
    std::set<std::string> words;      // every identifier of the sources and scripts
    std::set<std::string> fileNames;  // every file's own name
};

SourceTree readTree(const fs::path& root)
{
    SourceTree tree{root, {}, {}};
    const std::regex identifier(R"([A-Za-z_][A-Za-z0-9_]*)");
    const std::set<std::string> kinds = {".cpp", ".h", ".sh", ".txt", ".cmake"};
    const auto read = [&](const fs::path& file) {
        tree.fileNames.insert(file.filename().string());
        // This test writes stale names on purpose.
        if (!kinds.count(file.extension().string()) || file.filename() == "GuideNamesTest.cpp") return;
        const std::string text = readAll(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), identifier); it != std::sregex_iterator();
             ++it)
            tree.words.insert(it->str());
    };
    for (const char* folder : kSourceFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file()) read(entry.path());
    }
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_regular_file()) read(entry.path());
    return tree;
}

// A file or folder of the tree; a unit may be named without its extension,
// and a "*" stands for the rest of a name.
bool pathExists(const fs::path& root, const std::string& path)
{
    const std::size_t star = path.find('*');
    if (star == std::string::npos)
        return fs::exists(root / path) || fs::exists(root / (path + ".h")) || fs::exists(root / (path + ".cpp"));
    const fs::path prefix = root / path.substr(0, star);
    if (!fs::is_directory(prefix.parent_path())) return false;
    const std::string start = prefix.filename().string();
    for (const auto& entry : fs::directory_iterator(prefix.parent_path()))
        if (entry.path().filename().string().rfind(start, 0) == 0) return true;
    return false;
}

// What one backticked span names and the tree does not hold; empty when all is there.
std::vector<std::string> missingIn(const SourceTree& tree, const std::string& span)
{
    std::vector<std::string> missing;
    if (kPatterns.count(span)) return missing;
    std::istringstream parts(span);
    std::string part;
    const std::regex identifier(R"([A-Za-z_][A-Za-z0-9_]*)");
    while (parts >> part) {
        if (part.front() == '-') continue;  // a compiler flag or an option
        if (const auto equals = part.find('='); equals != std::string::npos) part.erase(equals);
        if (part.find('/') != std::string::npos) {
            // A path in the tree; what a build makes is not there to check.
            if (part.rfind("build", 0) == 0) continue;
            if (!pathExists(tree.root, part)) missing.push_back(part);
            continue;
        }
        if (const auto dot = part.rfind('.'); dot != std::string::npos && dot + 1 < part.size() &&
                                              std::regex_match(part.substr(dot + 1), std::regex("cpp|h|sh|md"))) {
            if (dot > 0 && !tree.fileNames.count(part)) missing.push_back(part);
            continue;
        }
        if (part.front() == '.') {
            if (!fs::exists(tree.root / part)) missing.push_back(part);
            continue;
        }
        for (auto it = std::sregex_iterator(part.begin(), part.end(), identifier); it != std::sregex_iterator();
             ++it)
            if (it->length() > 1 && !tree.words.count(it->str())) missing.push_back(it->str());
    }
    return missing;
}

std::vector<std::string> codeSpans(const std::string& markdown)
{
    std::vector<std::string> spans;
    const std::regex code("`([^`\n]+)`");
    for (auto it = std::sregex_iterator(markdown.begin(), markdown.end(), code); it != std::sregex_iterator();
         ++it)
        spans.push_back((*it)[1].str());
    return spans;
}

std::vector<std::string> missingNames(const SourceTree& tree, const std::string& markdown)
{
    std::vector<std::string> missing;
    for (const std::string& span : codeSpans(markdown))
        for (const std::string& name : missingIn(tree, span)) missing.push_back(name);
    return missing;
}

const SourceTree& projectTree()
{
    static const SourceTree tree = readTree(LERNQUIRL_SOURCE_DIR);
    return tree;
}

}  // namespace

TEST(GuideNames, AStaleNameIsFoundAndALiveOneIsNot)
{
    const std::string guide =
        "Step 2 is `mouseHeldAfterPause`, then `pressBeganAfterPause`; see `core/ScreenKit.h`, "
        "`ui/Nowhere.h`, `Nowhere.cpp`, `MainLoop.cpp`, `build/bench/lernquirl_bench_*`, `-Wall`, "
        "`QT_QPA_PLATFORM=offscreen`, `app.message(n)`, `.clang-format` and `kConstants`.";
    EXPECT_EQ(missingNames(projectTree(), guide),
              (std::vector<std::string>{"mouseHeldAfterPause", "ui/Nowhere.h", "Nowhere.cpp"}));
}

TEST(GuideNames, EveryNameTheGuideWritesAsCodeExists)
{
    const SourceTree& tree = projectTree();
    ASSERT_GT(tree.words.size(), 1000u) << "the source tree was not found at " << LERNQUIRL_SOURCE_DIR;
    const std::string guide = readAll(fs::path(LERNQUIRL_SOURCE_DIR) / "docs" / "ARCHITECTURE.md");
    ASSERT_GT(codeSpans(guide).size(), 50u);
    EXPECT_EQ(missingNames(tree, guide), std::vector<std::string>{});
}
