// The floor the program's start is measured against: the least a Qt program
// must do to show a frame like the start screen. A bare window of the
// canvas's size that loads one font file, draws one line of text into an
// image over the start screen's background pattern and paints that image.
// Runs until it is ended.
//
//     lernquirl_floor FONT_FILE

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kWidth = 638, kHeight = 420;

class FloorWindow : public QWidget {
public:
    explicit FloorWindow(QImage image) : image_(std::move(image)) { setFixedSize(kWidth, kHeight); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

QImage drawFrame(const QString& family)
{
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(Qt::white);
    tile.setPixel(0, 0, qRgb(192, 192, 192));
    tile.setPixel(1, 1, qRgb(192, 192, 192));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QBrush(tile));
    QFont font(family);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(QColor(130, 0, 0));
    painter.drawText(115, 50, QStringLiteral("Lernquirl"));
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: lernquirl_floor FONT_FILE\n", stderr);
        return 2;
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    FloorWindow window(drawFrame(families.value(0)));
    window.move(0, 0);
    window.show();
    return application.exec();
}
