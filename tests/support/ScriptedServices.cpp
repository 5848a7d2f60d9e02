/*
 * Plays a scripted user against a virtual clock. Builder calls such as click and type only append
 * timed steps to steps_; these fire when the program waits, polls, pauses, sounds a tone or stands
 * in a modal box. Firing updates the pointer, buttons and dialogs and puts messages on queue_,
 * from which waitInput and pollInput hand them out one at a time. Steps must stay in order of
 * time, which schedule sees to, because only the front one is checked for being due. Modal windows
 * keep mouse and key messages from the main window, while the button state changes regardless.
 */
#include "ScriptedServices.h"

#include "base/Utf8.h"
#include "progress/DayNumber.h"
#include "ui/WaitingInput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

// Polling without any script left and without time passing means the
// program spins; polling past this much idle virtual time means it waits for
// input the script does not hold.
constexpr long kIdlePollLimit = 100000;
constexpr long kIdleVirtualMs = 10 * 60 * 1000;

}  // namespace

ScriptedServices::ScriptedServices()
{
    canvas_.setTextLog(&texts_);
}

std::optional<DrawnText> ScriptedServices::lastTextAt(int x, int y) const
{
    // Searching from the end finds what was drawn last at that exact point, so a text drawn over
    // an older one wins. The result is a copy and outlives clearTextsDrawn.
    for (auto it = texts_.rbegin(); it != texts_.rend(); ++it)
        if (it->x == x && it->y == y) return *it;
    return std::nullopt;
}
ScriptedServices::~ScriptedServices() = default;

// ---- Script building

ScriptedServices& ScriptedServices::after(long ms)
{
    // Delays do not add up: after(100).after(50) leaves 50, and the next scheduled step uses it
    // up.
    nextDelay_ = ms;
    return *this;
}

ScriptedServices& ScriptedServices::schedule(Step step)
{
    // On a fresh script a click presses at 3000 and releases at 3110, and a second click presses
    // at 6110. If the clock already stands at 10000, the next press comes at 13000 instead. As
    // long as delays are not negative, steps_ stays sorted.
    const long base = std::max(clockMs_, lastStepMs_);
    step.atMs = base + nextDelay_.value_or(kDefaultStepMs);
    nextDelay_.reset();
    lastStepMs_ = step.atMs;
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedServices& ScriptedServices::click(int x, int y, int buttons)
{
    press(x, y, buttons);
    after(kClickHoldMs);
    return release();
}

ScriptedServices& ScriptedServices::hold(int x, int y, long holdMs, int buttons)
{
    press(x, y, buttons);
    after(holdMs);
    return release();
}

ScriptedServices& ScriptedServices::press(int x, int y, int buttons)
{
    return schedule({0, StepKind::Press, x, y, buttons, 0, 0, {}});
}

ScriptedServices& ScriptedServices::release()
{
    return schedule({0, StepKind::Release, 0, 0, 0, 0, 0, {}});
}

ScriptedServices& ScriptedServices::moveTo(int x, int y)
{
    return schedule({0, StepKind::Move, x, y, 0, 0, 0, {}});
}

ScriptedServices& ScriptedServices::closeRequest()
{
    return schedule({0, StepKind::Close, 0, 0, 0, 0, 0, {}});
}
ScriptedServices& ScriptedServices::redraw()
{
    return schedule({0, StepKind::Redraw, 0, 0, 0, 0, 0, {}});
}
ScriptedServices& ScriptedServices::key(KeyCode code)
{
    Step step{0, StepKind::Key, 0, 0, 0, 0, 0, {}};
    step.key = code;
    schedule(step);
    step.kind = StepKind::KeyUp;
    // The release shares the key's time, so both fire in the same run of fireDueSteps, before the
    // program can take the key message.
    after(0);
    return schedule(step);
}

ScriptedServices& ScriptedServices::type(const std::string& text)
{
    std::size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        // The loop relies on decodeUtf8 moving pos on. What cannot be decoded is typed as a
        // question mark.
        const char32_t c = decodeUtf8(text, pos).value_or(U'?');
        Step step{0, StepKind::Key, 0, 0, 0, 0, 0, {}};
        // As on the keyboard: the digits 1 to 4 and the blank are keys of their own.
        if (c >= U'1' && c <= U'4') {
            // Needs Digit1 to Digit4 to be consecutive in KeyCode: '3' gives Digit1 + 2.
            step.key = static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + static_cast<int>(c - U'1'));
        } else if (c == U' ') {
            step.key = KeyCode::Space;
        } else {
            step.key = KeyCode::Character;
            step.character = c;
        }
        // The first character keeps the default delay or one set by the caller through after: "ab"
        // on a fresh script is typed at 3000 and 3150.
        if (!first) after(kTypingGapMs);
        first = false;
        schedule(step);
        step.kind = StepKind::KeyUp;
        after(0);
        schedule(step);
    }
    return *this;
}

ScriptedServices& ScriptedServices::activate(int element)
{
    Step step{0, StepKind::Activate, 0, 0, 0, 0, element, {}};
    return schedule(step);
}

ScriptedServices& ScriptedServices::holdKey(KeyCode code, long holdMs)
{
    Step step{0, StepKind::Key, 0, 0, 0, 0, 0, {}};
    step.key = code;
    schedule(step);
    step.autoRepeat = true;
    long at = kRepeatDelayMs;
    long previous = 0;
    // Times here count from the first press, while after wants the distance to the previous step.
    // Holding for 800 ms repeats at 660, 700, 740 and 780, then releases 20 ms later. A hold of
    // 660 ms or less gives no repeat.
    for (; at < holdMs; at += kRepeatIntervalMs) {
        after(at - previous);
        schedule(step);
        previous = at;
    }
    step.kind = StepKind::KeyUp;
    step.autoRepeat = false;
    after(holdMs - previous);
    return schedule(step);
}

ScriptedServices& ScriptedServices::doubleClick(int x, int y, int buttons)
{
    hold(x, y, kDoubleClickHoldMs, buttons);
    // The gap is measured from press to press, so the 60 ms already held are taken off: release at
    // 60, second press at 150, last release at 210.
    after(kDoubleClickGapMs - kDoubleClickHoldMs);
    press(x, y, buttons);
    after(kDoubleClickHoldMs);
    return release();
}

ScriptedServices& ScriptedServices::wheel(int steps)
{
    // The notches travel in the step's buttons field, where fire reads them back as wheelSteps.
    return schedule({0, StepKind::Wheel, 0, 0, steps, 0, 0, {}});
}

ScriptedServices& ScriptedServices::typeInto(int dialog, int id, const std::string& text)
{
    return schedule({0, StepKind::Type, 0, 0, 0, dialog, id, text});
}

ScriptedServices& ScriptedServices::command(int id)
{
    return schedule({0, StepKind::Command, 0, 0, 0, 0, id, {}});
}

ScriptedServices& ScriptedServices::spaceInDialog()
{
    return schedule({0, StepKind::DialogSpace, 0, 0, 0, 0, 0, {}});
}

void ScriptedServices::answerAlerts(std::initializer_list<int> answers)
{
    alertAnswers_.insert(alertAnswers_.end(), answers.begin(), answers.end());
}

void ScriptedServices::answerFileSelector(const std::string& path)
{
    selectorAnswers_.push_back(path);
}

void ScriptedServices::answerPrinterDialog(bool accept, int dpi)
{
    printerAnswers_.push_back({accept, dpi});
}

void ScriptedServices::answerFontDialog(std::optional<FontRequest> font)
{
    fontAnswers_.push_back(std::move(font));
}

void ScriptedServices::scriptRandom(std::initializer_list<int> values)
{
    randomAnswers_.insert(randomAnswers_.end(), values.begin(), values.end());
}

// ---- Running the script

void ScriptedServices::fire(const Step& step)
{
    switch (step.kind) {
        case StepKind::Move:
            mouseX_ = step.x;
            mouseY_ = step.y;
            toMainWindow({{liveButtons_ ? EventKind::MouseHeld : EventKind::Mouse, 0}, 0});
            break;
        case StepKind::Press: {
            mouseX_ = step.x;
            mouseY_ = step.y;
            liveButtons_ |= step.buttons;
            Event event{EventKind::MouseHeld, 0};
            event.pressed = step.buttons;
            // Compares the script times of the presses, not the clock, so two presses skipped over
            // by one long pause still count as 150 ms apart. The distance is tested on each axis
            // alone: 5 across and 5 down still passes.
            event.doubleClick = lastPress_ && lastPress_->buttons == step.buttons &&
                                step.atMs - lastPress_->atMs <= kDoubleClickMs &&
                                std::abs(step.x - lastPress_->x) <= kDoubleClickDistance &&
                                std::abs(step.y - lastPress_->y) <= kDoubleClickDistance;
            // As on the desktop, a third press begins a new double click.
            if (event.doubleClick) {
                lastPress_.reset();
            } else {
                lastPress_ = step;
            }
            toMainWindow({event, step.buttons});
            break;
        }
        case StepKind::Release:
            // Lets go of all buttons together, whichever were pressed.
            liveButtons_ = 0;
            toMainWindow({{EventKind::Mouse, 0}, 0});
            break;
        case StepKind::Close:
            // Close requests and redraws go straight to the queue, past the modal check in
            // toMainWindow, so an open box does not swallow them.
            queue_.push_back({{EventKind::CloseRequest, 0}, 0});
            break;
        case StepKind::Redraw:
            queue_.push_back({{EventKind::Redraw, 0}, 0});
            break;
        case StepKind::Key: {
            Event event{EventKind::Key, 0};
            event.key = step.key;
            event.autoRepeat = step.autoRepeat;
            event.character = step.character;
            toMainWindow({event, 0});
            break;
        }
        case StepKind::KeyUp:
            dropOnRelease(queue_, step.key, [](Queued& q) -> Event& { return q.event; });
            break;
        case StepKind::Activate: {
            Event event{EventKind::Activate, step.id};
            toMainWindow({event, 0});
            break;
        }
        case StepKind::Wheel: {
            Event event{EventKind::Wheel, 0};
            event.wheelSteps = step.buttons;
            toMainWindow({event, 0});
            break;
        }
        case StepKind::Type: {
            ScriptedControl* c = dialogRef(step.dialog).control(step.id);
            // The exception comes out of whichever program call made the step fire, such as a wait
            // or a pause, not out of typeInto.
            if (!c || c->kind != ControlKind::EditField)
                throw std::logic_error("typed into control " + std::to_string(step.id) + " that is no edit field");
            c->text = std::string(utf8Prefix(step.text, kMaxTypedCharacters));
            break;
        }
        case StepKind::Command:
            // Focus moves before the command is queued, so the program finds the button focused
            // when it takes the message. Without a shown dialog holding that button the command is
            // queued all the same.
            if (ScriptedDialog* d = shownDialogWith(step.id)) d->focused = step.id;
            queue_.push_back({{EventKind::Command, step.id}, 0});
            break;
        case StepKind::DialogSpace:
            for (auto& [number, d] : dialogs_) {
                ScriptedControl* c = d.shown ? d.control(d.focused) : nullptr;
                if (!c) continue;
                if (isPushButton(c->kind)) queue_.push_back({{EventKind::Command, c->id}, 0});
                if (c->kind == ControlKind::EditField) c->text += ' ';
            }
            break;
    }
}

bool ScriptedServices::modalOpen() const
{
    if (boxesOpen_ > 0) return true;
    return std::any_of(dialogs_.begin(), dialogs_.end(), [](const auto& d) { return d.second.shown; });
}

void ScriptedServices::toMainWindow(Queued queued)
{
    // A modal window takes the input; the buttons and the pointer change all the same.
    if (modalOpen()) return;
    if (joinNewestWaiting(queue_, queued.event, [](Queued& q) -> Event& { return q.event; })) return;
    queue_.push_back(queued);
}

void ScriptedServices::waitForAnswer()
{
    // Raised around the advance so that steps falling due meanwhile find modalOpen true. Even with
    // an answer time of 0, steps already due fire here, under the box.
    ++boxesOpen_;
    advanceTo(clockMs_ + answerMs_);
    --boxesOpen_;
}

void ScriptedServices::modalClosed()
{
    // Presses made before or during the modal window must not read as clicks afterwards. Waiting
    // messages stay but lose their presses; liveButtons_ is kept, so a button still held goes on
    // reading as down.
    latchedButtons_ = 0;
    for (Queued& queued : queue_) {
        queued.pressedButtons = 0;
        queued.event.pressed = 0;
    }
}

void ScriptedServices::fireDueSteps()
{
    while (!steps_.empty() && steps_.front().atMs <= clockMs_) {
        const Step step = steps_.front();
        steps_.pop_front();
        fire(step);
    }
}

void ScriptedServices::advanceTo(long ms)
{
    // The clock never runs backwards, and it jumps to its target before any step fires, so a step
    // may see a time later than its own.
    clockMs_ = std::max(clockMs_, ms);
    fireDueSteps();
}

Event ScriptedServices::take()
{
    const Queued q = queue_.front();
    queue_.pop_front();
    // The press is latched when its message is taken, so a click pressed and released during one
    // pause is still seen once by pointerButtons. The caller must make sure the queue is not
    // empty.
    latchedButtons_ |= q.pressedButtons;
    idlePolls_ = 0;
    return q.event;
}

Event ScriptedServices::waitInput()
{
    fireDueSteps();
    // One step may not be enough: a key release, typing into a dialog or input under a modal
    // window queues no message, so the clock moves from step to step until something arrives.
    while (queue_.empty()) {
        if (steps_.empty()) throw ScriptExhausted("waitEvent: the script holds no more input");
        advanceTo(steps_.front().atMs);
    }
    return take();
}

Event ScriptedServices::pollInput()
{
    fireDueSteps();
    if (!queue_.empty()) return take();
    if (steps_.empty()) {
        // Counted only once the script is used up, and every message taken resets the count. The
        // 100001st empty poll throws, as does one made over 600000 ms after the last step.
        if (++idlePolls_ > kIdlePollLimit || clockMs_ > lastStepMs_ + kIdleVirtualMs)
            throw ScriptExhausted("pollEvent: the script holds no more input");
    }
    return {};
}

int ScriptedServices::pointerButtons()
{
    const int buttons = liveButtons_ | latchedButtons_;
    // The latch is good for one reading: after a finished click is taken, the first call returns
    // its button and the next returns 0.
    latchedButtons_ = 0;
    // As in the real window: a press read while held does not count again
    // when its message is taken later.
    for (Queued& queued : queue_) queued.pressedButtons &= ~liveButtons_;
    return buttons;
}

void ScriptedServices::setPointerPosition(int screenX, int screenY)
{
    // The client area starts below the title bar of a frame at the window's place.
    mouseX_ = screenX - frame_.left - 1;
    mouseY_ = screenY - frame_.top - 20;
}

void ScriptedServices::pause(int ticks)
{
    journal_.push_back("pause:" + std::to_string(ticks));
    advanceTo(clockMs_ + static_cast<long>(std::max(ticks, 0)) * kTickMs);
}

void ScriptedServices::tone(int frequency, int ticks)
{
    tones_.push_back({frequency, ticks, clockMs_});
    journal_.push_back("tone:" + std::to_string(frequency) + ":" + std::to_string(ticks));
    // Takes one tick longer than asked, so a tone of 1 tick moves the clock by two, and one of 0
    // by one. The record above holds the starting time because it is made before the clock moves.
    advanceTo(clockMs_ + static_cast<long>(std::max(ticks, 0) + 1) * kTickMs);
}

void ScriptedServices::beep()
{
    ++beeps_;
    journal_.push_back("beep");
}

void ScriptedServices::advanceDays(int days)
{
    const std::optional<int> today = dayNumberFromText(today_);
    if (!today) throw std::logic_error("today is no date: " + today_);
    // Going through the day number carries over month and year ends: 05.03.1994 plus 30 days
    // becomes 04.04.1994.
    const CivilDate date = civilDate(*today + days);
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    today_ = text;
}

int ScriptedServices::randomInt(int n)
{
    if (n <= 0) throw std::logic_error("randomInt of " + std::to_string(n));
    if (!randomAnswers_.empty()) {
        const int value = randomAnswers_.front();
        randomAnswers_.pop_front();
        // For n = 6 only 0 to 5 pass. A value out of range fails loudly here instead of sending
        // the program down a path its real generator could not take.
        if (value < 0 || value >= n)
            throw std::logic_error("scripted random " + std::to_string(value) + " is outside 0.." +
                                   std::to_string(n - 1));
        return value;
    }
    // A xorshift generator: the fixed seed repeats the same sequence in each run, and a state that
    // is not zero never becomes zero. Scripted answers do not advance it.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 7;
    randomState_ ^= randomState_ << 17;
    return static_cast<int>(randomState_ % static_cast<std::uint64_t>(n));
}

std::optional<std::uint64_t> ScriptedServices::freeDiskBytes(const std::string& folder)
{
    diskQueries_.push_back(folder);
    return freeDisk_;
}

// ---- Window

void ScriptedServices::openWindow(int x, int y, int outerWidth, int outerHeight)
{
    frame_ = {x, y, outerWidth, outerHeight};
    windowOpen_ = true;
}

void ScriptedServices::moveWindow(int x, int y)
{
    frame_.left = x;
    frame_.top = y;
}

void ScriptedServices::showWindow(ShowMode mode)
{
    // Every mode except MinimisedInactive counts as a restore, in the flag and in the journal.
    minimised_ = mode == ShowMode::MinimisedInactive;
    journal_.push_back(minimised_ ? "minimise" : "restore");
}
