#pragma once
// Where the emblem stands on the current screen.

#include "ui/Palette.h"

struct EmblemSettings {
    int emblemX = 50;
    int emblemY = 105;
    Colour emblemBackground = Palette::White;
};
