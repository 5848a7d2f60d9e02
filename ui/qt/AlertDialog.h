#pragma once
// The modal message box: frameless, light grey, centred on the screen, with an
// icon, the message lines and one row of equal-width buttons. exec() returns
// the chosen button's 1-based number; Escape and closing choose the last one.

#include "ui/AlertBoxLayout.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

class AlertDialog : public QDialog {
public:
    AlertDialog(const AlertBoxLayout& layout, QWidget* parent);
    ~AlertDialog() override;

    // The label as a Qt button text: the shortcut letter marked with "&".
    static QString buttonText(const std::string& label, int shortcut);

public:
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int escapeButton_ = 0;
    std::vector<std::unique_ptr<QLabel>> labels_;
    std::vector<std::unique_ptr<QPushButton>> buttons_;
};
