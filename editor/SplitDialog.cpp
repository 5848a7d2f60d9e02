/*
 * Asks for the record after which the loaded file is split, in a modal loop over the dialog's
 * events. runSplitDialog opens the dialog with the number from proposedSplit already in the field
 * and then waits for commands. "Weiter" passes the field's text through splitNumberOf and a range
 * check, and only a number that passes ends the loop with true. The result travels in
 * app.splitAfter, which is written on that path alone, so a caller may read it only after true.
 */
#include "editor/SplitDialog.h"

#include "base/NumberText.h"
#include "core/App.h"
#include "core/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kCountMessage = 64;     // "Diese Datei besteht aus "
constexpr int kRecordsMessage = 65;   // " Datensätzen."
constexpr int kQuestionMessage = 66;  // "Nach welcher Datensatz-Nummer soll getrennt werden?"
constexpr int kCancelMessage = 16;    // "Abbruch"
constexpr int kContinueMessage = 32;  // "Weiter"

constexpr int kDialogOffset = 100;
constexpr int kDialogWidth = 430;
constexpr int kDialogHeight = 150;
constexpr int kPointerOffsetX = 300;
constexpr int kPointerOffsetY = 200;
// Fits in an int as well as a long long, so the later narrowing in takeSplitNumber cannot
// overflow.
constexpr double kNumberLimit = 1e9;

void openSplitDialog(App& app, const WindowFrame& frame)
{
    ScreenServices& services = app.services;
    const std::string countText =
        app.message(kCountMessage) + std::to_string(app.store.recordCount) + app.message(kRecordsMessage);
    services.openDialog(kSplitDialog, frame.left + kDialogOffset, frame.top + kDialogOffset, kDialogWidth,
                        kDialogHeight, "");
    services.createControl(kSplitDialog, countText, kSplitCountText, 6, 10, 450, 17, ControlKind::LeftText);
    services.createControl(kSplitDialog, app.message(kQuestionMessage), kSplitQuestionText, 6, 30, 450, 17,
                           ControlKind::LeftText);
    services.createControl(kSplitDialog, std::to_string(proposedSplit(app.store.recordCount)), kSplitNumberField,
                           170, 60, 85, 26, ControlKind::EditField);
    services.createControl(kSplitDialog, app.message(kCancelMessage), kSplitCancelButton, 50, 110, 125, 25,
                           ControlKind::CancelButton);
    services.createControl(kSplitDialog, app.message(kContinueMessage), kSplitContinueButton, 250, 110, 125, 25,
                           ControlKind::PushButton);
    services.setDialogBackground(kSplitDialog, Palette::LightGrey);
}

// True when the typed number is a valid split point; it is then in splitAfter.
bool takeSplitNumber(App& app)
{
    const long long value = splitNumberOf(app.services.getControlText(kSplitDialog, kSplitNumberField));
    // Both parts must keep at least one record, so with 10 records 1 to 9 pass, while 0 and 10 are
    // refused. With fewer than two records no number passes and only "Abbruch" ends the dialog.
    if (value <= 0 || value >= app.store.recordCount) {
        app.services.beep();
        app.services.setControlText(kSplitDialog, kSplitNumberField, "");
        return false;
    }
    app.splitAfter = static_cast<int>(value);
    return true;
}

}  // namespace

int proposedSplit(int recordCount)
{
    // Integer division drops the half: 7 gives 3, which is odd and goes up to 4; 5 gives 2, which
    // is even and stays.
    const int half = recordCount / 2;
    if (recordCount % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

long long splitNumberOf(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    std::size_t at = first;
    // The sign is taken off here and put back after the scan, so scanDecimal starts behind it.
    const bool negative = text[at] == '-';
    if (text[at] == '+' || negative) ++at;
    // Read as the file reader reads numbers, whatever the locale's decimal
    // sign: "1.5e1" is 15 under a German locale too.
    const std::optional<DecimalNumber> number = scanDecimal(text, at);
    if (!number) return 0;
    // trunc cuts toward zero on both sides: "2.9" becomes 2 and "-2.9" becomes -2. "0.5" becomes
    // 0, which takeSplitNumber refuses.
    const double value = std::trunc(negative ? -number->value : number->value);
    // The clamp must come before the cast, because converting a double beyond the range of long
    // long is undefined.
    return static_cast<long long>(std::clamp(value, -kNumberLimit, kNumberLimit));
}

bool runSplitDialog(App& app)
{
    ScreenServices& services = app.services;
    const WindowFrame frame = services.windowFrame();
    openSplitDialog(app, frame);
    services.showDialog(kSplitDialog);
    // With the dialog's offset of 100 taken off, the pointer lands 200 right of and 100 below the
    // dialog's corner.
    services.setPointerPosition(frame.left + kPointerOffsetX, frame.top + kPointerOffsetY);
    services.setCursorShape(CursorShape::Arrow);

    bool confirmed = false;
    for (;;) {
        const Event event = services.waitEvent();
        if (event.kind == EventKind::Redraw) {
            // The snapshot goes back first and the dialog is shown after it, so that the picture
            // does not cover the dialog.
            putSnapshotBack(app);
            services.showDialog(kSplitDialog);
            continue;
        }
        if (event.kind != EventKind::Command) continue;
        if (event.commandId == kSplitCancelButton) break;
        // A refused number leaves the loop running, with the field emptied for another try.
        if (event.commandId == kSplitContinueButton && takeSplitNumber(app)) {
            confirmed = true;
            break;
        }
    }
    services.closeDialog(kSplitDialog);
    return confirmed;
}
