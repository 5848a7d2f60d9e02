#include "ui/qt/DialogWindow.h"

#include "ui/qt/EditField.h"
#include "ui/qt/InputQueue.h"
#include "ui/qt/QtTranslation.h"
#include "ui/qt/WindowSystem.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// A push button that is never a default button. Space and Return activate it
// only while it has the focus.
class DialogButton : public QPushButton {
public:
    DialogButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
    {
        setAutoDefault(false);
        setDefault(false);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            animateClick();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// A static text. A text wider than the control ends in "…" rather than being
// cut off without a sign.
class LeftText : public QLabel {
public:
    LeftText(const QString& text, QWidget* parent) : QLabel(parent), full_(text)
    {
        setTextFormat(Qt::PlainText);
        // Centred in its height: accents on capitals reach above the font's ascent,
        // and a text at the very top would lose their upper pixels.
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setFocusPolicy(Qt::NoFocus);
    }
    const QString& fullText() const { return full_; }
    void setFullText(const QString& text)
    {
        full_ = text;
        setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
        // A screen reader reads the whole text, and names the field it labels by it.
        setAccessibleName(full_.trimmed());
        if (buddy()) buddy()->setAccessibleName(full_.trimmed());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        setFullText(full_);
    }

private:
    QString full_;
};

// Push buttons read "&" as a shortcut mark; the program's texts mean the sign.
QString buttonText(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString plainButtonText(const QString& text)
{
    QString plain = text;
    return plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The blanks that centre a label are no part of the button's name.
void nameButton(QPushButton& button, const QString& text)
{
    button.setAccessibleName(text.trimmed());
}

// The dialogs' outer sizes were laid out for a classic frame: a title bar of
// 19 pixels and borders of 3. Their content keeps the size that frame leaves,
// whatever frame the window manager draws instead.
constexpr int kClassicTitleBar = 19;
constexpr int kClassicBorder = 3;

QSize clientSize(const QRect& frame, bool titled)
{
    if (!titled) return frame.size();
    return {frame.width() - 2 * kClassicBorder, frame.height() - kClassicTitleBar - 2 * kClassicBorder};
}

Qt::WindowFlags dialogFlags(bool titled)
{
    if (!titled) return Qt::Window | Qt::FramelessWindowHint;
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

}  // namespace

DialogWindow::DialogWindow(const QString& title, const QRect& frame, InputQueue& input, QWidget* owner)
    : QWidget(owner, dialogFlags(!title.isEmpty())), input_(input), titled_(!title.isEmpty())
{
    // Its edit fields offer Qt's own menu.
    useGermanQtTexts();
    // The program waits for this dialog alone: a click on the main window
    // must not wait in the queue and act once the dialog is gone.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(title);
    move(frame.topLeft());
    setFixedSize(clientSize(frame, titled_));
}

DialogWindow::~DialogWindow() = default;

void DialogWindow::addControl(ControlKind kind, const QString& text, int id, const QRect& rect)
{
    std::unique_ptr<QWidget> widget;
    switch (kind) {
        case ControlKind::LeftText: {
            auto label = std::make_unique<LeftText>(text, this);
            label->setGeometry(rect);
            label->setFullText(text);
            widget = std::move(label);
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::CancelButton: {
            auto button = std::make_unique<DialogButton>(buttonText(text), this);
            nameButton(*button, text);
            connect(button.get(), &QPushButton::clicked, this,
                    [this, id] { input_.push(EventKind::Command, id); });
            widget = std::move(button);
            break;
        }
        case ControlKind::EditField: {
            auto field = std::make_unique<EditField>(this);
            field->setTextFromStart(text);
            // The text just before a field is its label, as the dialogs are laid out.
            if (!controls_.empty() && controls_.back().kind == ControlKind::LeftText) {
                auto* label = static_cast<LeftText*>(controls_.back().widget.get());
                label->setBuddy(field.get());
                field->setAccessibleName(label->fullText().trimmed());
            }
            widget = std::move(field);
            break;
        }
    }
    widget->setGeometry(rect);
    // Controls added after the dialog is shown appear at once too.
    if (isVisible()) widget->show();
    // Tab follows the order of creation.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if (it->kind == ControlKind::LeftText) continue;
        if (kind != ControlKind::LeftText) setTabOrder(it->widget.get(), widget.get());
        break;
    }
    controls_.push_back({id, kind, std::move(widget)});
}

void DialogWindow::showWithFocus()
{
    show();
    bringForward(*this);
    // Keys typed at once go into a text, never to a button that would act on
    // them: the first edit field takes the focus, unless the user is already
    // in one. Without edit fields the first button takes it.
    if (auto* focused = dynamic_cast<EditField*>(focusWidget()); focused && focused->isEnabled()) return;
    const Control* first = nullptr;
    for (const Control& c : controls_) {
        if (c.kind == ControlKind::LeftText || !c.widget->isEnabled()) continue;
        if (c.kind == ControlKind::EditField) {
            first = &c;
            break;
        }
        if (!first) first = &c;
    }
    if (first) first->widget->setFocus(Qt::TabFocusReason);
}

void DialogWindow::setBackground(Colour colour)
{
    QPalette background = palette();
    const QColor qcolour(static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                         static_cast<int>(colour & 0xFF));
    background.setColor(QPalette::Window, qcolour);
    background.setColor(QPalette::Button, qcolour);
    setPalette(background);
    setAutoFillBackground(true);
}

QWidget* DialogWindow::control(int id) const
{
    for (const Control& c : controls_)
        if (c.id == id) return c.widget.get();
    return nullptr;
}

QString DialogWindow::controlText(int id) const
{
    QWidget* widget = control(id);
    if (auto* label = dynamic_cast<LeftText*>(widget)) return label->fullText();
    if (auto* button = dynamic_cast<QPushButton*>(widget)) return plainButtonText(button->text());
    if (auto* field = dynamic_cast<QLineEdit*>(widget)) return field->text();
    return {};
}

void DialogWindow::setControlText(int id, const QString& text)
{
    QWidget* widget = control(id);
    if (auto* label = dynamic_cast<LeftText*>(widget)) label->setFullText(text);
    if (auto* button = dynamic_cast<QPushButton*>(widget)) {
        button->setText(buttonText(text));
        nameButton(*button, text);
    }
    if (auto* field = dynamic_cast<EditField*>(widget)) field->setTextFromStart(text);
}

void DialogWindow::focusControl(int id)
{
    if (QWidget* widget = control(id); widget && widget->focusPolicy() != Qt::NoFocus)
        widget->setFocus(Qt::OtherFocusReason);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape is the dialog's "Abbruch" where it has one, and nothing elsewhere.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (const Control& c : controls_) {
            if (c.kind != ControlKind::CancelButton) continue;
            if (auto* button = dynamic_cast<QPushButton*>(c.widget.get()); button && button->isEnabled()) {
                button->animateClick();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // Only the program ends a dialog, through the dialog's buttons; a close
    // request from the window manager (its key, or a menu) changes nothing.
    event->ignore();
}

void DialogWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (titled_) return;
    // Without a title bar the window manager draws no edge: draw a dialog frame.
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
