/*
 * Builds a QFont from a request; without a face, the request's other fields are ignored.
 */
#include "ui/qt/FontFromRequest.h"

#include "ui/QtText.h"

#include <algorithm>

QFont fontFromRequest(const FontRequest& request)
{
    if (request.face.empty()) return QFont();
    QFont font(toQString(request.face));
    // Qt rejects pixel sizes of zero or less, so 0 becomes 1.
    font.setPixelSize(std::max(1, request.height));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight, 100, 900)));
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strikeOut);
    return font;
}
