#pragma once
// The start screen over the scripted world: running the main loop to its
// end, and what the screen drew.

#include "app/MainLoop.h"

#include "TestApp.h"

#include "base/ErrorTrap.h"

#include <algorithm>
#include <optional>
#include <string>

// Runs the main loop until the program ends; the exit status, or none when
// the script ran out first.
inline std::optional<int> runUntilExit(TestApp& t)
{
    try {
        runMainLoop(t.app);
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const ScriptExhausted&) {
    }
    return std::nullopt;
}

// The start screen as drawn before its loop begins, on a canvas of its own.
inline ImageHandle startScreenPicture()
{
    TestApp reference;
    drawStartScreen(reference.app);
    return reference.canvas().grabImage(0, 0, 637, 419);
}

inline int differingPixels(const Canvas& canvas, const ImageHandle& picture)
{
    int n = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            n += canvas.pixel(x, y) != picture->pixels[static_cast<std::size_t>(y * picture->width + x)];
    return n;
}

// Was a button's label drawn in the pressed look?
inline bool drawnPressed(const ScriptedServices& s, const std::string& label)
{
    return std::any_of(s.textsDrawn().begin(), s.textsDrawn().end(), [&](const DrawnText& t) {
        return t.text == label && t.foreground == Palette::White && t.background == Palette::Red;
    });
}

inline int timesDrawn(const ScriptedServices& s, const std::string& text)
{
    return static_cast<int>(std::count_if(s.textsDrawn().begin(), s.textsDrawn().end(),
                                          [&](const DrawnText& t) { return t.text == text; }));
}
