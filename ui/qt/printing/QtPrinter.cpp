/*
 * Draws text and pictures on the printer through one painter, active from startDocument until
 * endDocument or destruction. Pages open lazily: newPage only marks the current one as ended, and
 * openPage fetches the next sheet when something needs it. While no document is running, openPage
 * refuses and the drawing calls do nothing.
 */
#include "ui/qt/printing/QtPrinter.h"

#include "ui/QtText.h"
#include "ui/qt/FontFromRequest.h"

#include <QImage>

#include <algorithm>

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution)
{
    fixResolution();
}

QtPrinter::~QtPrinter()
{
    if (painter_.isActive()) painter_.end();
}

void QtPrinter::fixResolution()
{
    printer_.setResolution(kResolution);
}

int QtPrinter::deviceVerticalDpi() const
{
    return printer_.logicalDpiY();
}

bool QtPrinter::startDocument(const std::string& name)
{
    printer_.setDocName(toQString(name));
    failed_ = !painter_.begin(&printer_);
    // Beginning to paint already supplies the first page, so openPage must not ask for another
    // one.
    pageOpen_ = !failed_;
    return !failed_;
}

void QtPrinter::selectFont(const FontRequest& font)
{
    // Kept as well as set, so a font chosen before startDocument still applies: drawText sets it
    // again.
    font_ = fontFromRequest(font);
    if (painter_.isActive()) painter_.setFont(font_);
}

void QtPrinter::setBackgroundMode(BackgroundMode mode)
{
    mode_ = mode;
}

bool QtPrinter::openPage()
{
    if (!painter_.isActive()) return false;
    if (!pageOpen_) printer_.newPage();
    pageOpen_ = true;
    return true;
}

void QtPrinter::drawText(int x, int y, const std::string& utf8)
{
    if (utf8.empty() || !openPage()) return;
    painter_.setFont(font_);
    const QString text = toQString(utf8);
    const QFontMetrics metrics = painter_.fontMetrics();
    if (mode_ == BackgroundMode::Opaque)
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Qt::white);
    painter_.setPen(Qt::black);
    // (x, y) is the top-left of the text's cell; Qt places text on its baseline.
    painter_.drawText(QPoint(x, y + metrics.ascent()), text);
}

void QtPrinter::newPage()
{
    // A second call in a row opens a page here and ends it empty, which leaves a blank sheet.
    if (!openPage()) return;
    pageOpen_ = false;
}

void QtPrinter::drawPicture(int x, int y, int width, const CanvasImage& picture)
{
    if (picture.width <= 0 || picture.height <= 0 || !openPage()) return;
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int row = 0; row < picture.height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < picture.width; ++col)
            line[col] = 0xFF000000u | picture.pixels[static_cast<std::size_t>(row * picture.width + col)];
    }
    // Keeps the proportions, rounded down: 320 x 200 drawn 1000 wide becomes 625 high. The check
    // above rules out dividing by zero.
    const int height = width * picture.height / picture.width;
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.drawImage(QRect(x, y, width, height), image);
}

void QtPrinter::endDocument()
{
    if (painter_.isActive()) painter_.end();
}
