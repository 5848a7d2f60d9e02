#pragma once
// Printing the loaded learning file as a record list, two lines per record, in
// file order or sorted by either field.

#include "ui/FontRequest.h"

struct App;

// The answer to the order question.
enum class PrintOrder { Original = 1, Field1 = 2, Field2 = 3, Cancel = 4 };

// The font a printout falls back to when the font dialog is cancelled before
// any printout had a font of its own: a plain sans of 10 points.
FontRequest defaultPrintFont();

// The request converted from points to device pixels of a printer with that
// many dots per inch. Only ever applied to a copy: the user's request stays
// in points, so a later printout never converts a converted height again.
FontRequest printingFont(const FontRequest& pointRequest, int deviceVerticalDpi);

void printLearnFile(App& app);
