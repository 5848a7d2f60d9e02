/*
 * Finds a path's file name by its last slash of either kind: "a/b\c.txt" gives c.txt, "a/"
 * nothing.
 */
#include "store/LearnFile.h"

#include "app/App.h"

std::string fileNameOf(const std::string& path)
{
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Placeholder bodies until the file format lands.
void loadLearnFile(App&) {}
SecondFileResult loadSecondFile(App&) { return SecondFileResult::Cancelled; }
void saveLearnFile(App&) {}
