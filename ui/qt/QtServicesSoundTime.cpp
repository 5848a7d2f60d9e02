#include "ui/qt/QtServicesImpl.h"

#include <QApplication>

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

}  // namespace

void QtServices::pause(int ticks)
{
    impl_->runLoop(false, Clock::now() + milliseconds(kTickMs) * std::max(ticks, 0));
}

void QtServices::tone(int frequency, int ticks)
{
    // The tone lasts until the system's tick counter has advanced ticks + 1
    // times: between ticks and ticks + 1 ticks from now. A call that comes
    // before the previous tone has ended counts from that end.
    const milliseconds tick(kTickMs);
    const auto now = std::max(Clock::now(), impl_->toneEnd);
    const auto elapsedTicks = (now - impl_->tickOrigin) / tick;
    const auto end = impl_->tickOrigin + tick * (elapsedTicks + std::max(ticks, 0) + 1);
    impl_->toneEnd = end;
    // The whole tone is queued at once and the wait only serves the windows:
    // what the server still holds at the return sounds out, and the next
    // tone joins it without a gap.
    impl_->tones.play(frequency, end);
    impl_->runLoop(false, end - milliseconds(kToneReturnsEarlyMs));
}

void QtServices::beep()
{
    // The X11 bell is silent on most desktops; it stays only for one without
    // a sound server.
    if (!impl_->tones.beep()) QApplication::beep();
}
