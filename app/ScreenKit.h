#pragma once
// Shorthands that every screen uses: the drawn widgets with the program's
// fonts and emblem place, and the pointer recording of the press protocol.

#include "app/App.h"
#include "ui/Widgets.h"

#include <string>

inline void drawButton(App& app, int x1, int x2, int y1, int y2, const std::string& label)
{
    drawButton(app.canvas, app.textFont, x1, x2, y1, y2, label);
}
inline void drawButtonPressed(App& app, int x1, int x2, int y1, int y2, const std::string& label)
{
    drawButtonPressed(app.canvas, app.textFont, x1, x2, y1, y2, label);
}
inline void drawEmblemCalm(App& app) { drawEmblemCalm(app.canvas, app.emblem); }
inline void drawEmblemStartled(App& app) { drawEmblemStartled(app.canvas, app.emblem); }

// The pointer position taken at the last Mouse or MouseHeld event. Screens
// test their hit areas against it, never against a position read later.
struct ClickPosition {
    int x = 0;
    int y = 0;

    void record(App& app, const Event& event)
    {
        if (event.kind == EventKind::Mouse || event.kind == EventKind::MouseHeld) {
            x = app.services.mouseX();
            y = app.services.mouseY();
        }
    }
};

// Draws the background of a full screen: the checker pattern of the screen's
// colour on white, framed by a one-pixel black outline.
void drawScreenBackground(App& app, Colour pattern);

// "Aktuell geladene Datei:  NAME  mit N Datensätzen." in the current font of
// the canvas. The lines were laid out for names of at most 12 characters; a
// longer name is shortened with an ellipsis so that the whole line stays
// within maxWidth pixels.
std::string fileStatusText(App& app, int maxWidth);

// text cut at its end, with "…" (code page 1252 0x85) appended, so that it is
// at most maxWidth pixels wide in the current font of the canvas.
std::string fitWithEllipsis(Canvas& canvas, const std::string& text, int maxWidth);
