// The folders form layers: a file may include from its own folder and from
// the folders below it, never from above, and no group of sources includes
// itself round in a circle. Reading the real tree keeps the rule from
// drifting as files move.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each folder with the folders directly below it. A folder may include from
// its own folder and from every folder below it, directly or further down.
const std::map<std::string, std::set<std::string>> kDirectlyBelow = {
    {"base", {}},
    {"ui", {"base"}},
    {"ui/qt", {"ui"}},
    {"store", {"base"}},
    {"progress", {"store"}},
    {"core", {"progress", "ui"}},
    {"learn", {"core"}},
    {"quiz", {"learn"}},
    {"editor", {"core"}},
    {"app", {"editor", "quiz"}},
};

std::set<std::string> allBelow(const std::string& folder)
{
    std::set<std::string> below;
    std::vector<std::string> open(kDirectlyBelow.at(folder).begin(), kDirectlyBelow.at(folder).end());
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        if (!below.insert(next).second) continue;
        for (const std::string& further : kDirectlyBelow.at(next)) open.push_back(further);
    }
    return below;
}

struct Include {
    std::string from;  // relative path of the including file
    std::string to;    // the quoted include path
};

std::string folderOf(const std::string& relative)
{
    if (relative.rfind("ui/qt/", 0) == 0) return "ui/qt";
    return relative.substr(0, relative.find('/'));
}

// A source and its header count as one unit: X.cpp including X.h is no circle.
std::string unitOf(const std::string& relative)
{
    return relative.substr(0, relative.rfind('.'));
}

std::vector<Include> projectIncludes()
{
    const fs::path root = LERNQUIRL_SOURCE_DIR;
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& layer : kDirectlyBelow) {
        const std::string& folder = layer.first;
        // A folder of the table may not exist yet while its first sources are written.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (std::regex_search(line, m, quoted)) found.push_back({relative, m[1]});
            }
        }
    }
    return found;
}

}  // namespace

TEST(IncludeLayers, NoFileIncludesFromAFolderAboveItsOwn)
{
    const std::vector<Include> includes = projectIncludes();
    ASSERT_GT(includes.size(), 50u) << "the source tree was not found at " << LERNQUIRL_SOURCE_DIR;
    for (const Include& inc : includes) {
        const std::string from = folderOf(inc.from);
        const std::string to = folderOf(inc.to);
        if (from == to) continue;
        // Only the program's entry point knows the real Qt backend.
        if (to == "ui/qt" && inc.from == "app/main.cpp") continue;
        EXPECT_TRUE(allBelow(from).count(to)) << inc.from << " includes " << inc.to;
    }
}

TEST(IncludeLayers, NoUnitsIncludeEachOtherInACircle)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& inc : projectIncludes()) {
        const std::string from = unitOf(inc.from);
        const std::string to = unitOf(inc.to);
        if (from != to) edges[from].insert(to);
    }
    enum class Mark { Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        marks[unit] = Mark::Open;
        path.push_back(unit);
        for (const std::string& next : edges[unit]) {
            const auto seen = marks.find(next);
            if (seen == marks.end()) {
                visit(next);
            } else if (seen->second == Mark::Open) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    circle += *it + " -> ";
                ADD_FAILURE() << "circle: " << circle << next;
            }
        }
        path.pop_back();
        marks[unit] = Mark::Done;
    };
    for (const auto& [unit, targets] : edges) {
        if (!marks.count(unit)) visit(unit);
    }
}
