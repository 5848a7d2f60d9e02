#include "app/WindowSystem.h"

namespace {

bool isSet(const char* value)
{
    return value && *value;
}

}  // namespace

std::string chosenPlatform(const DisplayEnvironment& environment)
{
    if (isSet(environment.userPlatform)) return {};
    const bool x11 = isSet(environment.x11Display);
    const bool wayland = isSet(environment.waylandDisplay);
    // Qt 6.4's own Wayland client draws a title bar with a maximise button on a
    // fixed-size window, cannot place dialogs beside their owner and may hang
    // in its teardown; through XWayland every desktop behaves as on X11.
    if (x11 && wayland) return "xcb;wayland";
    if (x11) return "xcb";
    if (wayland) return "wayland";
    return {};
}

bool noDisplayNamed(const DisplayEnvironment& environment)
{
    return !isSet(environment.userPlatform) && !isSet(environment.x11Display) &&
           !isSet(environment.waylandDisplay);
}

std::string namedDisplay(const DisplayEnvironment& environment)
{
    if (isSet(environment.userPlatform)) return std::string("QT_QPA_PLATFORM=") + environment.userPlatform;
    std::string named;
    if (isSet(environment.x11Display)) named = std::string("DISPLAY=") + environment.x11Display;
    if (isSet(environment.waylandDisplay)) {
        if (!named.empty()) named += ", ";
        named += std::string("WAYLAND_DISPLAY=") + environment.waylandDisplay;
    }
    return named;
}
