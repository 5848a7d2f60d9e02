#pragma once
// Which of Qt's window systems the program opens, chosen from the environment
// it was started in, and how the display it tried is named to the user.

#include <string>

struct DisplayEnvironment {
    const char* userPlatform = nullptr;    // QT_QPA_PLATFORM
    const char* x11Display = nullptr;      // DISPLAY
    const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
};

// The value for QT_QPA_PLATFORM, or empty to leave it as it is: a platform the
// user named always wins. Where an X display is there too, a Wayland desktop
// runs the program through XWayland, with Wayland itself as the fallback.
std::string chosenPlatform(const DisplayEnvironment& environment);

// True when no display of any kind is named.
bool noDisplayNamed(const DisplayEnvironment& environment);

// The display that could not be opened, as the user set it: "DISPLAY=:99",
// "WAYLAND_DISPLAY=wayland-1", both, or the platform the user named.
std::string namedDisplay(const DisplayEnvironment& environment);
