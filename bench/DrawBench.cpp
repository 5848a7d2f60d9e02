// Drawing a full screen as the mode screens do: the checker background with
// its outline, ten push buttons and twenty texts. Target: about a millisecond,
// at most 2 ms.

#include "ui/Canvas.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// Measures the drawing at two levels: the full screen as one picture, and the background, a text,
// a button and the emblem one by one, so that a slow screen can be traced to one of its parts. The
// full screen draws its background first, because the buttons and texts go on top of it. Each
// benchmark creates its canvas before the timed loop, so the rounds paint over the same picture
// and creating the canvas is not counted.
void drawBackground(Canvas& c)
{
    c.setPenWidth(1);
    c.setFill(FillStyle::CheckerFill);
    c.setForeground(Palette::Red);
    c.setBackground(Palette::White);
    c.filledRectangle(0, 0, 637, 419);
    // The outline has the same corners as the checkered area, so it must come second or the
    // filling would cover it.
    c.setFill(FillStyle::Solid);
    c.setForeground(Palette::Black);
    c.rectangleOutline(0, 0, 637, 419);
}

void drawFullScreen(Canvas& c, const FontRequest& textFont)
{
    // Static, so the labels are built once, in the first call. The literals are split after the
    // hex escapes because the following c and b are hex digits too and would be read as part of
    // the escape.
    static const std::array<std::string, 10> labels = {"Laden",
                                                       "Neustart",
                                                       "C-Datei",
                                                       "Drucken",
                                                       "Zur\xFC"
                                                       "ck",
                                                       "Zufall",
                                                       "Richtung",
                                                       "\xDC"
                                                       "bersicht",
                                                       "Datei lernen",
                                                       "Datei editieren"};
    drawBackground(c);
    for (int i = 0; i < 10; ++i) {
        // Two columns of five: i = 9 gives x1 = 220 and y1 = 240 + 4 * 32 = 368, so the last
        // button ends at 400, 393, inside the background.
        const int x1 = 20 + (i % 2) * 200;
        const int y1 = 240 + (i / 2) * 32;
        drawButton(c, textFont, x1, x1 + 180, y1, y1 + 25, labels[static_cast<std::size_t>(i)]);
    }
    // drawText takes no font, unlike drawButton, so it is chosen here.
    c.selectFont(textFont);
    c.setForeground(Palette::DarkRed);
    c.setBackground(Palette::White);
    // The last text, i = 19, stands at 330, 200, above the first row of buttons at 240. Building
    // the strings counts towards the measured time.
    for (int i = 0; i < 20; ++i)
        c.drawText(30 + (i % 2) * 300, 20 + (i / 2) * 20, "Anzahl Fragen:   " + std::to_string(100 + i));
}

void BM_DrawFullScreen(benchmark::State& state)
{
    Canvas canvas;
    const FontRequest textFont = makeFont(13);
    drawFullScreen(canvas, textFont);  // warms the font cache
    for (auto _ : state) {
        drawFullScreen(canvas, textFont);
        benchmark::DoNotOptimize(canvas.bits());
    }
}
BENCHMARK(BM_DrawFullScreen)->Unit(benchmark::kMillisecond);

void BM_DrawBackground(benchmark::State& state)
{
    Canvas canvas;
    for (auto _ : state) {
        drawBackground(canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
}
BENCHMARK(BM_DrawBackground)->Unit(benchmark::kMicrosecond);

void BM_DrawText(benchmark::State& state)
{
    Canvas canvas;
    canvas.selectFont(makeFont(13));
    // Drawn once untimed, so that one-time work for the font and its characters stays out of the
    // result.
    canvas.drawText(30, 20, "Anzahl Fragen:   100");
    for (auto _ : state) {
        canvas.drawText(30, 20, "Anzahl Fragen:   100");
        benchmark::DoNotOptimize(canvas.bits());
    }
}
BENCHMARK(BM_DrawText)->Unit(benchmark::kMicrosecond);

void BM_DrawButton(benchmark::State& state)
{
    Canvas canvas;
    const FontRequest textFont = makeFont(13);
    for (auto _ : state) {
        drawButton(canvas, textFont, 20, 200, 255, 280, "Datei lernen");
        benchmark::DoNotOptimize(canvas.bits());
    }
}
BENCHMARK(BM_DrawButton)->Unit(benchmark::kMicrosecond);

void BM_DrawEmblemFrame(benchmark::State& state)
{
    Canvas canvas;
    const EmblemSettings place{50, 105, Palette::White};
    // The two pictures take turns, beginning with the calm one, so the result is the mean of both.
    bool startled = false;
    for (auto _ : state) {
        if (startled)
            drawEmblemStartled(canvas, place);
        else
            drawEmblemCalm(canvas, place);
        startled = !startled;
        benchmark::DoNotOptimize(canvas.bits());
    }
}
BENCHMARK(BM_DrawEmblemFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
