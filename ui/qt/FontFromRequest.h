#pragma once
// The Qt font a printing font request names, for the printer and for the font
// dialog that offers the last choice again.

#include "ui/ScreenServices.h"

#include <QFont>

// The font a request names, with its height in pixels of the device it is used on.
QFont fontFromRequest(const FontRequest& request);
