#include "ui/ScreenServices.h"

#include <chrono>

int ScreenServices::alertBox(int icon, const std::string& message, int defaultButton, const std::string& buttons)
{
    const AlertBoxLayout layout = parseAlertBox(icon, message, defaultButton, buttons);
    if (!layout.hasLabel()) return -1;
    return showAlert(layout);
}

void ScreenServices::showNotice(const std::string& message, int icon)
{
    alertBox(icon, message, 1, "    OK    ");
}

std::int64_t ScreenServices::clockMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}
