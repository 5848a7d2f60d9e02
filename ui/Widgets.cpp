#include "ui/Widgets.h"

// Placeholder bodies; the drawn widgets replace them.
void drawButton(Canvas&, const FontRequest&, int, int, int, int, const std::string&) {}
void drawButtonPressed(Canvas&, const FontRequest&, int, int, int, int, const std::string&) {}
void drawArrowDown(Canvas&, int, int) {}
void drawArrowUp(Canvas&, int, int) {}
void drawEmblemCalm(Canvas&, const EmblemSettings&) {}
void drawEmblemStartled(Canvas&, const EmblemSettings&) {}
