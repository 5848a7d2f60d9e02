#include "ui/EmblemArt.h"

namespace {

// The art keeps one row per line, as it is drawn.
// clang-format off

// Calm: the mortarboard sits on the head, its cord runs from the button to
// the right corner and the tassel hangs down the edge; the question mark's
// bowl frames a smiling face.
constexpr EmblemArt kCalm = {
    ".................................",
    ".................................",
    ".................................",
    ".................................",
    ".................................",
    ".................................",
    ".................................",
    ".................................",
    ".................................",
    ".................................",
    "...................KKKKKKKKKK....",
    "..........KKKKKKKKDDDDDDDKKKKKKKK",
    "..KKKKKKKKKKKKKKKKKKKKKKKDDDDDDKK",
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.K.",
    "...KKKKKKKKKKKKKKKKKKK.........K.",
    ".........KKKKKKKKKKKKKKK.......K.",
    ".........KKKKKKKKKKKKKKK.......K.",
    "..........KKKKKKKKKKKKK........K.",
    "..........RRRRRRRRRRRRR........K.",
    "........RRRRYYYYYYYYYRRRR......K.",
    ".......RRRYYBBYYYYYBBYYRRR.....K.",
    ".......RRRYYBBYYYYYBBYYRRR.....K.",
    ".......RRRYYYYYYYYYYYYYRRR.....K.",
    ".......KRRYRYYYYYYYYYRYRRR.....K.",
    "........KRYYRYYYYYYYRYYRR......K.",
    ".........KYYYRRRRRRRYYRR.......K.",
    "..........KKYYYYYYYYRRRR.......K.",
    "............KKKRRRRRRR.........K.",
    "...............RRRR............K.",
    "...............RRR.............K.",
    "...............RRR............KKK",
    "...............RRR............KKK",
    "...............RRR............KKK",
    "...............RRR............K.K",
    "...............RRR...............",
    "...............RRR...............",
    "...............RRR...............",
    "...............RRR...............",
    ".................................",
    "...............RRR...............",
    "..............RRRRR..............",
    "..............RRRRR..............",
    "...............RRR...............",
};

// Startled: the board jumps to the top of the box, the hair stands on end,
// the face turns green and frowns.
constexpr EmblemArt kStartled = {
    "...................KKKKKKKKKK....",
    "..........KKKKKKKKDDDDDDDKKKKKKKK",
    "..KKKKKKKKKKKKKKKKKKKKKKKDDDDDDKK",
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.K.",
    "...KKKKKKKKKKKKKKKKKKK.........K.",
    ".........KKKKKKKKKKKKKKK.......K.",
    ".........KKKKKKKKKKKKKKK.......K.",
    "..........KKKKKKKKKKKKK........K.",
    "...............................K.",
    "............R...R...R..........K.",
    "......R.....R...R...R.....R....K.",
    ".......R.....R..R..R.....R.....K.",
    "........R....R..R..R....R......K.",
    ".........R...R..R..R...R.......K.",
    "...R......R...R.R.R...R......R.K.",
    "....R......R..R.R.R..R......R..K.",
    ".....R......R.R.R.R.R......R...K.",
    "......RR....R.......R....RR....K.",
    "........R.RRRRRRRRRRRRR.R......K.",
    "........RRRRGGGGGGGGGRRRR......K.",
    ".......RRRGGBBGGGGGBBGGRRR....KKK",
    ".......RRRGGBBGGGGGBBGGRRR....KKK",
    ".......RRRGGGGGGGGGGGGGRRR....KKK",
    ".......KRRGGGGGrrrGGGGGRRR....K.K",
    "........KRGGGGrGGGrGGGRRR........",
    ".........KGGGrGGGGGrGGRR.........",
    "..........KKGGGGGGGGRRRR.........",
    "............KKKRRRRRRR...........",
    "...............RRRR..............",
    "...............RRR...............",
    "...............RRR...............",
    "...............RRR...............",
    "...............RRR...............",
    "...............RRR...............",
    "...............RRR...............",
    "...............RRR...............",
    "...............RRR...............",
    "...............RRR...............",
    ".................................",
    "...............RRR...............",
    "..............RRRRR..............",
    "..............RRRRR..............",
    "...............RRR...............",
};

// clang-format on

// Every row is exactly as wide as the box and uses only palette characters,
// so a slip in the art stops the build instead of shifting pixels.
constexpr bool wellFormed(const EmblemArt& art)
{
    for (const std::string_view row : art) {
        if (row.size() != static_cast<std::size_t>(kEmblemWidth)) return false;
        for (const char c : row)
            if (c != '.' && !emblemColour(c)) return false;
    }
    return true;
}
static_assert(wellFormed(kCalm));
static_assert(wellFormed(kStartled));

}  // namespace

const EmblemArt kEmblemCalmArt = kCalm;
const EmblemArt kEmblemStartledArt = kStartled;
