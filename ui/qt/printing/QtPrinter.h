#pragma once
// A printer chosen in the print dialog, or a PDF file. Lives in the printing
// module, which the program loads when it first prints. The device has a fixed
// resolution of 360 dots per inch, so that the program's page layout in device
// pixels fills an A4 or Letter page alike on every printer.

#include "ui/ScreenServices.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

class QtPrinter : public Printer {
public:
    static constexpr int kResolution = 360;

    QtPrinter();
    ~QtPrinter() override;

    QPrinter& device() { return printer_; }
    // After the print dialog chose a device, which may bring its own resolution.
    void fixResolution();

    int deviceVerticalDpi() const override;
    bool startDocument(const std::string& name) override;
    void selectFont(const FontRequest& font) override;
    void setBackgroundMode(BackgroundMode mode) override;
    void drawText(int x, int y, const std::string& text) override;
    void newPage() override;
    void endDocument() override;
    void drawPicture(int x, int y, int width, const CanvasImage& picture) override;

private:
    bool openPage();

    QPrinter printer_;
    QPainter painter_;
    QFont font_;
    BackgroundMode mode_ = BackgroundMode::Opaque;
    // A page ends with newPage; the next one begins only when something is
    // drawn, or when newPage ends it empty.
    bool pageOpen_ = false;
    bool failed_ = false;
};
