#pragma once
// The single-line edit field of the dialog windows. It takes every character;
// typing stops when the text fills its visible width (it never scrolls
// sideways) or reaches 259 characters, the longest a field is typed to; a
// longer text the program puts in stays whole. Alt plus a number typed on the numeric
// keypad enters a character, as the record editor's help block promises.

#include "ui/ScreenServices.h"

#include <QLineEdit>

#include <memory>
#include <string>

class EditField : public QLineEdit {
public:
    static constexpr int kMaxLength = kMaxTypedCharacters;

    explicit EditField(QWidget* parent);
    ~EditField() override;

    // Whether this text may be typed into the field: at most kMaxLength
    // characters and no wider than the visible width.
    bool fits(const QString& text) const;
    // Whether an edit by the user may give this text: one that fits, or one
    // no longer and no wider than a longer text the program put there.
    bool acceptsEdit(const QString& edited) const;
    int visibleWidth() const;
    // Sets the program's text (from a file or the program itself) and shows
    // its start: a text wider than the field is read from its beginning, and
    // it stays whole, however long it is.
    void setTextFromStart(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::unique_ptr<QValidator> validator_;
    QString accepted_;  // the text before the edit being validated
    std::string altDigits_;
};

// The first count characters of the text; a character beyond the basic plane
// is one character, though two UTF-16 units.
QString firstCharacters(const QString& text, int count);

// The digit a numeric-keypad key stands for, with or without Num Lock; -1 for other keys.
int keypadDigit(int key);
