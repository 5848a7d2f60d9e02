// Writes the heaviest learning file the format allows, in both kinds, and a
// small one beside them, for measuring how long the program takes to show
// them:
//
//     lernquirl_heavy_file FOLDER
//
// writes FOLDER/Schwer.LQO, FOLDER/Praefix.LQO and FOLDER/Klein.LQO.

#include "HeavyFile.h"

#include "base/TextFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: lernquirl_heavy_file FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const bool written =
        writeFileAtomically(folder + "/Schwer.LQO", heaviestFileBytes(false)) == WriteProblem::None &&
        writeFileAtomically(folder + "/Praefix.LQO", heaviestFileBytes(true)) == WriteProblem::None &&
        writeFileAtomically(folder + "/Klein.LQO", smallFileBytes()) == WriteProblem::None;
    if (!written) std::fputs("the files could not be written\n", stderr);
    return written ? 0 : 1;
}
