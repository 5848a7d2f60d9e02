/*
 * Lays keyboard focus over the raw input, so that a screen meets a keyed press as an ordinary
 * click. Events from waitInput and pollInput pass throughKeyboardFocus, which hands them on,
 * swallows them or turns them into a click. clickOn leaves the place and the press in
 * keyedPointer_ and keyedPress_, and the mouse reads answer from these.
 */
#include "ui/ScreenServices.h"

#include <chrono>
#include <optional>
#include <utility>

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

Event ScreenServices::waitEvent()
{
    // A swallowed event goes round again. The mark is brought up to date before each wait, because
    // the screen may have drawn since the last one.
    for (;;) {
        refreshFocusMark();
        if (const std::optional<Event> event = throughKeyboardFocus(waitInput())) return *event;
    }
}

Event ScreenServices::pollEvent()
{
    refreshFocusMark();
    // No loop here: a swallowed event comes back as an Event of kind None.
    return throughKeyboardFocus(pollInput()).value_or(Event{});
}

int ScreenServices::mouseX()
{
    return keyedPointer_ ? keyedPointer_->first : pointerX();
}

int ScreenServices::mouseY()
{
    return keyedPointer_ ? keyedPointer_->second : pointerY();
}

int ScreenServices::mouseButtons()
{
    int buttons = pointerButtons();
    if (keyedPress_) buttons |= 1;
    // Cleared by the read, so a keyed click shows as held once.
    keyedPress_ = false;
    return buttons;
}

void ScreenServices::showKeyboardFocus()
{
    keyboardFocus_ = true;
    refreshFocusMark();
}

void ScreenServices::refreshFocusMark()
{
    if (elements_.screenCount() != markedScreen_) {
        focusMark_.forget();
        markedScreen_ = elements_.screenCount();
    }
    // A screen drawn anew while the keyboard works it starts at its first stop.
    if (keyboardFocus_ && elements_.focus() < 0) elements_.moveFocus(1);
    const int target = keyboardFocus_ ? elements_.focusTarget() : -1;
    if (target < 0) {
        focusMark_.hide(canvas());
        return;
    }
    focusMark_.show(canvas(), elements_.all()[static_cast<std::size_t>(target)]);
}

std::optional<Event> ScreenServices::clickOn(int element)
{
    if (element < 0 || element >= static_cast<int>(elements_.all().size())) return std::nullopt;
    const ScreenElement& e = elements_.all()[static_cast<std::size_t>(element)];
    // A list as a whole has no single row to press, so Enter on a list without a focus row is
    // swallowed and does nothing.
    if (e.role == ElementRole::List || e.role == ElementRole::StaticText) return std::nullopt;
    keyedPointer_ = std::pair{(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2};
    keyedPress_ = true;
    Event click{EventKind::Mouse};
    click.pressed = 1;
    return click;
}

std::optional<Event> ScreenServices::throughKeyboardFocus(const Event& event)
{
    switch (event.kind) {
        case EventKind::Mouse:
        case EventKind::MouseHeld:
            // Even a plain move ends the keyed position, so mouseX and mouseY follow the real
            // pointer again.
            keyedPointer_.reset();
            keyedPress_ = false;
            if (event.pressed != 0 && keyboardFocus_) {
                keyboardFocus_ = false;
                refreshFocusMark();
            }
            return event;
        case EventKind::Activate:
            return clickOn(event.commandId);
        case EventKind::Key:
            break;
        default:
            return event;
    }
    if (event.key == KeyCode::Tab || event.key == KeyCode::BackTab) {
        const int steps = event.key == KeyCode::Tab ? event.keyPresses : -event.keyPresses;
        keyboardFocus_ = true;
        // The move has to come before the refresh: with no focus yet, refreshFocusMark would
        // itself take the first stop, and a single Tab would then land on the second.
        elements_.moveFocus(steps);
        refreshFocusMark();
        return std::nullopt;
    }
    const bool pressKey = event.key == KeyCode::Enter || event.key == KeyCode::Space;
    if (!pressKey || !keyboardFocus_ || elements_.focus() < 0) return event;
    // A held key presses once, as a held button does.
    if (event.autoRepeat) return std::nullopt;
    return clickOn(elements_.focusTarget());
}
