/*
 * Checks what is derived from three environment values: the platform string to use, whether no
 * display is named, and a text naming what was set. One table feeds the same environment to all
 * three functions.
 */
#include "app/WindowSystem.h"

#include <gtest/gtest.h>

#include <string>

TEST(WindowSystem, ThePlatformTheUserNamedWinsAndXWaylandComesFirst)
{
    struct Row {
        const char* name;
        DisplayEnvironment environment;
        std::string platform;
        bool none;
        std::string named;
    };
    // The values stand in the order QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY. An empty platform
    // has two meanings here: with none false the user's own setting stands, with none true there
    // is nothing to choose from.
    const Row rows[] = {
        {"X11 alone", {nullptr, ":0", nullptr}, "xcb", false, "DISPLAY=:0"},
        {"Wayland alone", {nullptr, nullptr, "wayland-0"}, "wayland", false, "WAYLAND_DISPLAY=wayland-0"},
        {"a Wayland desktop with XWayland",
         {nullptr, ":1", "wayland-0"},
         "xcb;wayland",
         false,
         "DISPLAY=:1, WAYLAND_DISPLAY=wayland-0"},
        {"the user's platform", {"wayland", ":1", "wayland-0"}, "", false, "QT_QPA_PLATFORM=wayland"},
        {"the user's platform without a display",
         {"offscreen", nullptr, nullptr},
         "",
         false,
         "QT_QPA_PLATFORM=offscreen"},
        {"empty values count as unset", {"", "", ""}, "", true, ""},
        {"nothing set", {nullptr, nullptr, nullptr}, "", true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(chosenPlatform(row.environment), row.platform);
        EXPECT_EQ(noDisplayNamed(row.environment), row.none);
        EXPECT_EQ(namedDisplay(row.environment), row.named);
    }
}
