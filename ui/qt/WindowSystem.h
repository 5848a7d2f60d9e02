#pragma once
// What the window system lets the program do with its own windows. X11 lets
// a client place and activate its windows and move the pointer; Wayland
// leaves all of that to the compositor, and Qt warns on every attempt.

class QWidget;

// False on Wayland: no placing of windows, no moving of the pointer.
bool clientControlsWindows();

// Raises the window and gives it the keyboard where the client may; on
// Wayland the compositor does that for a window that is newly shown.
void bringForward(QWidget& window);
