#include "ui/qt/EditField.h"

#include "ui/AltCodes.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <array>
#include <limits>

namespace {

// QLineEdit keeps this many pixels free on each side of its text.
constexpr int kLineEditMargin = 2;
// Room for the text cursor behind the last character.
constexpr int kCursorWidth = 1;

class FieldValidator : public QValidator {
public:
    explicit FieldValidator(const EditField& field) : field_(field) {}
    State validate(QString& input, int&) const override
    {
        return field_.acceptsEdit(input) ? Acceptable : Invalid;
    }

private:
    const EditField& field_;
};

}  // namespace

QString firstCharacters(const QString& text, int count)
{
    qsizetype end = 0;
    for (int characters = 0; end < text.size() && characters < count; ++characters)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end);
}

int keypadDigit(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    // With Num Lock off the keypad sends the keys printed under the digits.
    constexpr std::array<int, 10> kNavigation = {Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down,  Qt::Key_PageDown,
                                                 Qt::Key_Left,   Qt::Key_Clear, Qt::Key_Right, Qt::Key_Home,
                                                 Qt::Key_Up,     Qt::Key_PageUp};
    for (std::size_t digit = 0; digit < kNavigation.size(); ++digit)
        if (kNavigation[digit] == key) return static_cast<int>(digit);
    return -1;
}

EditField::EditField(QWidget* parent) : QLineEdit(parent), validator_(std::make_unique<FieldValidator>(*this))
{
    // No maximum length: Qt's own, 32767 characters, would cut a longer text
    // from a file as soon as it is shown. The limit binds typing only,
    // through the validator, which compares an edit with the text before it.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(validator_.get());
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

EditField::~EditField()
{
    setValidator(nullptr);
}

int EditField::visibleWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditMargin - kCursorWidth;
}

void EditField::setTextFromStart(const QString& text)
{
    // Known before the line edit validates it, so that the text counts as
    // valid and every later edit is measured against it.
    accepted_ = text;
    setText(text);
    setCursorPosition(0);
}

bool EditField::fits(const QString& text) const
{
    if (firstCharacters(text, kMaxLength).size() != text.size()) return false;
    return fontMetrics().horizontalAdvance(text) <= visibleWidth();
}

bool EditField::acceptsEdit(const QString& edited) const
{
    if (fits(edited)) return true;
    // A text longer or wider than typing may make it came from a file; the
    // user may still shorten it or change it in place, only not lengthen it.
    return edited.size() <= accepted_.size() &&
           fontMetrics().horizontalAdvance(edited) <= fontMetrics().horizontalAdvance(accepted_);
}

void EditField::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int digit = keypadDigit(event->key());
    if ((mods & Qt::AltModifier) && (mods & Qt::KeypadModifier) && digit >= 0) {
        altDigits_ += static_cast<char>('0' + digit);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return presses nothing here: no button of the dialog is a default button.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditField::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Alt && !altDigits_.empty()) {
        const std::optional<char32_t> character = altCodeCharacter(altDigits_);
        altDigits_.clear();
        // insert() goes through the validator, so the width limit holds here too.
        if (character) insert(QString::fromUcs4(&*character, 1));
        event->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void EditField::focusOutEvent(QFocusEvent* event)
{
    altDigits_.clear();
    QLineEdit::focusOutEvent(event);
}
