#include "ui/qt/AlertDialog.h"

#include "base/Utf8.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kIconSize = 32;
constexpr int kIconGap = 4;
const QColor kBoxGrey(192, 192, 192);

// The box rules count in average character widths. With a proportional font a
// line of wide letters is longer than its count says, so the unit grows until
// every line and label fits.
int characterUnit(const AlertBoxLayout& layout, const QFontMetrics& metrics)
{
    int unit = metrics.averageCharWidth();
    auto widen = [&](const std::string& text) {
        if (text.empty()) return;
        const int width = metrics.horizontalAdvance(toQString(text));
        const int count = static_cast<int>(utf8Length(text));
        unit = std::max(unit, (width + count - 1) / count);
    };
    for (const auto& line : layout.lines) widen(line);
    for (const auto& label : layout.labels) widen(label);
    return unit;
}

QStyle::StandardPixmap iconPixmap(int icon)
{
    return icon == 2 ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxWarning;
}

}  // namespace

QString AlertDialog::buttonText(const std::string& label, int shortcut)
{
    QString text;
    for (std::size_t pos = 0; pos < label.size();) {
        if (static_cast<int>(pos) == shortcut) text += QLatin1Char('&');
        const std::size_t start = pos;
        decodeUtf8(label, pos);
        const QString character = toQString(std::string_view(label).substr(start, pos - start));
        text += character == QLatin1String("&") ? QStringLiteral("&&") : character;
    }
    return text;
}

AlertDialog::AlertDialog(const AlertBoxLayout& layout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), escapeButton_(layout.escapeButton())
{
    setModal(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kBoxGrey);
    grey.setColor(QPalette::Button, kBoxGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    const QFontMetrics metrics(font());
    const int ch = metrics.height();
    const AlertBoxGeometry g = alertBoxGeometry(layout, characterUnit(layout, metrics), ch, kIconSize, kIconSize);
    setFixedSize(g.width, g.height);

    if (layout.icon != 0) {
        auto icon = std::make_unique<QLabel>(this);
        icon->setPixmap(style()->standardIcon(iconPixmap(layout.icon)).pixmap(kIconSize, kIconSize));
        // Beside the first line, but lifted when a short message would put it
        // into the button row.
        const int iconY = std::max(kIconGap, std::min(g.textY, g.buttonY - kIconSize - kIconGap));
        icon->setGeometry(10, iconY, kIconSize, kIconSize);
        labels_.push_back(std::move(icon));
    }
    // The box has no title: a screen reader says its message as its name.
    QStringList message;
    for (const std::string& line : layout.lines) message << toQString(line).trimmed();
    setAccessibleName(message.join(QLatin1Char(' ')).simplified());
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        auto line = std::make_unique<QLabel>(toQString(layout.lines[i]), this);
        line->setTextFormat(Qt::PlainText);
        line->setGeometry(g.textX, g.textY + static_cast<int>(i) * ch, g.width - g.textX - 4, ch);
        labels_.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < layout.labels.size(); ++i) {
        auto button = std::make_unique<QPushButton>(buttonText(layout.labels[i], layout.shortcuts[i]), this);
        // Named without the shortcut's mark and the centring blanks.
        button->setAccessibleName(toQString(layout.labels[i]).trimmed());
        button->setGeometry(g.buttonX[i], g.buttonY, g.buttonWidth, g.buttonHeight);
        const int number = static_cast<int>(i) + 1;
        connect(button.get(), &QPushButton::clicked, this, [this, number] { done(number); });
        buttons_.push_back(std::move(button));
    }
    if (layout.defaultButton > 0) {
        QPushButton& chosen = *buttons_[static_cast<std::size_t>(layout.defaultButton - 1)];
        chosen.setDefault(true);
        chosen.setFocus();
    }

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->geometry().center() - rect().center());
}

AlertDialog::~AlertDialog() = default;

void AlertDialog::reject()
{
    done(escapeButton_);
}

void AlertDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Without a title bar the box needs an edge of its own to stand out.
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawLine(1, 1, width() - 3, 1);
    painter.drawLine(1, 1, 1, height() - 3);
    painter.setPen(QColor(130, 130, 130));
    painter.drawLine(1, height() - 2, width() - 2, height() - 2);
    painter.drawLine(width() - 2, 1, width() - 2, height() - 2);
}
