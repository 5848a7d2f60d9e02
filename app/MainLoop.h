#pragma once
// The start screen with its info box and the loop that enters the modes.

struct App;
struct ClickPosition;

// Never returns normally; the program ends by ProgramExit.
void runMainLoop(App& app);
// The start screen as it stands before its loop begins: the picture its
// snapshot holds.
void drawStartScreen(App& app);
// The scrollable program description over the start screen's text field. It
// records the pointer in the start screen's click position, so a closing
// click that is still held acts on the start screen as well.
void showInfoBox(App& app, ClickPosition& click);
