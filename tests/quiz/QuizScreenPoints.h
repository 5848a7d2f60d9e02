#pragma once
// The quiz screen over the scripted world: where its buttons are, and what it
// drew and wrote.

#include "quiz/QuizScreen.h"

#include "TestApp.h"
#include "core/ScreenKit.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct Point {
    int x;
    int y;
};

inline constexpr Point kPrint{50, 32};
inline constexpr Point kLoad{50, 57};
inline constexpr Point kConcentrate{50, 82};
inline constexpr Point kOverview{50, 107};
inline constexpr Point kRestart{50, 132};
inline constexpr Point kLearn{100, 297};
inline constexpr Point kEdit{100, 327};
inline constexpr Point kBack{100, 372};
inline constexpr Point kHelpAfter1{530, 286};
inline constexpr Point kHelpAfter2{530, 308};
inline constexpr Point kNoHelp{530, 330};
inline constexpr Point kDirection1{530, 357};
inline constexpr Point kDirectionRandom{530, 401};

// The middle of answer row 0..3.
inline Point answerRow(int row)
{
    return {300, 146 + 33 * row};
}

inline void click(TestApp& t, Point p, int buttons = 1)
{
    t.services.click(p.x, p.y, buttons);
}

// n numbered records: both views list them in record order, so view position
// and record number agree.
inline void fillStore(App& app, int n, const std::string& fileName = "basis.LQO")
{
    app.store.currentFileName = fileName;
    ::fillStore(app.store, "Deutsch", "Englisch", numberedRecords(n));
}

inline std::string textAt(const TestApp& t, int x, int y)
{
    const auto text = t.services.lastTextAt(x, y);
    return text ? text->text : "<nothing>";
}

inline std::string rtrim(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

inline std::vector<Colour> pixels(const Canvas& c, int x1, int y1, int x2, int y2)
{
    std::vector<Colour> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(c.pixel(x, y));
    return out;
}

// Whether the emblem box shows the startled frame: drawing that frame again
// changes nothing, drawing the calm one would.
inline bool emblemStartled(TestApp& t)
{
    Canvas& c = t.canvas();
    const auto before = pixels(c, 580, 20, 612, 62);
    ImageHandle saved = c.grabImage(0, 0, 637, 419);
    drawEmblemStartled(t.app);
    const bool same = pixels(c, 580, 20, 612, 62) == before;
    c.putImage(0, 0, saved);
    return same;
}

// The records of a learning file from its 19th line on, as text pairs.
inline std::vector<std::pair<std::string, std::string>> recordsOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::vector<std::pair<std::string, std::string>> records;
    for (std::size_t i = 18; i + 1 < lines.size(); i += 2) records.emplace_back(lines[i], lines[i + 1]);
    return records;
}
