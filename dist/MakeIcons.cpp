// Draws the program's icons from the calm emblem: enlarged by whole numbers
// where the emblem fits, reduced by whole numbers (each block takes its most
// frequent colour) where it does not, centred on a transparent square.

#include "ui/Canvas.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr int kBoxWidth = 33;
constexpr int kBoxHeight = 43;
// A colour the emblem never uses, made transparent in the icon.
constexpr Colour kKey = colourFromRgb(1, 2, 3);

QImage emblemImage()
{
    Canvas canvas;
    const EmblemSettings settings{10, 20, kKey};
    drawEmblemCalm(canvas, settings);
    QImage image(kBoxWidth, kBoxHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kBoxHeight; ++y)
        for (int x = 0; x < kBoxWidth; ++x) {
            const Colour c = canvas.pixel(settings.emblemX + x, settings.emblemY - 10 + y);
            image.setPixel(x, y, c == kKey ? 0u : (0xFF000000u | c));
        }
    return image;
}

// The calm frame leaves the rows above the mortarboard empty; the icon uses
// only the drawn part.
QImage cropped(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return image;
    return image.copy(left, top, right - left + 1, bottom - top + 1);
}

QImage reduced(const QImage& source, int divisor)
{
    const int w = (source.width() + divisor - 1) / divisor;
    const int h = (source.height() + divisor - 1) / divisor;
    QImage out(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::map<QRgb, int> votes;
            for (int dy = 0; dy < divisor; ++dy)
                for (int dx = 0; dx < divisor; ++dx) {
                    const int sx = x * divisor + dx, sy = y * divisor + dy;
                    if (sx < source.width() && sy < source.height()) ++votes[source.pixel(sx, sy)];
                }
            QRgb best = 0;
            int bestCount = -1;
            for (const auto& [colour, count] : votes) {
                // Drawn pixels win ties against the transparent background.
                const int weight = count * 2 + (qAlpha(colour) ? 1 : 0);
                if (weight > bestCount) {
                    best = colour;
                    bestCount = weight;
                }
            }
            out.setPixel(x, y, best);
        }
    return out;
}

QImage icon(const QImage& emblem, int size)
{
    const int extent = std::max(emblem.width(), emblem.height());
    const int factor = size / extent;
    const QImage art = factor >= 1 ? emblem.scaled(emblem.width() * factor, emblem.height() * factor)
                                   : reduced(emblem, (extent + size - 1) / size);
    QImage out(size, size, QImage::Format_ARGB32);
    out.fill(0u);
    const int left = (size - art.width()) / 2;
    const int top = (size - art.height()) / 2;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) out.setPixel(left + x, top + y, art.pixel(x, y));
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    const QImage emblem = cropped(emblemImage());
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QString::fromLocal8Bit(argv[1]) + "/" + QString::number(size);
        QDir().mkpath(folder);
        if (size < 8 || !icon(emblem, size).save(folder + "/lernquirl.png")) {
            std::fprintf(stderr, "cannot write the icon of size %d\n", size);
            return 1;
        }
    }
    return 0;
}
