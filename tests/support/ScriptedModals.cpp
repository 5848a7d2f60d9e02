// The scripted world's modal windows: alert boxes, file selectors, dialog
// windows with their controls, and the printer, each answered from the script
// and recorded for the test to read.

#include "ScriptedServices.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Records output into the services' own list of documents, so the services must outlive the
// printer. The current document is kept as an index, not a pointer, because a push_back into
// documents_ may move the elements. index_ is set only between startDocument and endDocument, and
// drawing or page changes outside that span throw.
class RecordingPrinter : public Printer {
public:
    RecordingPrinter(std::vector<PrintedDocument>& documents, int dpi) : documents_(documents), dpi_(dpi) {}

    int deviceVerticalDpi() const override { return dpi_; }
    bool startDocument(const std::string& name) override
    {
        // The inner braces give the document one empty page at once, so drawText can use
        // pages.back() before any newPage.
        documents_.push_back({name, dpi_, {{}}, false, {}});
        index_ = documents_.size() - 1;
        return true;
    }
    void selectFont(const FontRequest& font) override { font_ = font; }
    void setBackgroundMode(BackgroundMode) override {}
    void drawText(int x, int y, const std::string& text) override
    {
        if (!index_) throw std::logic_error("printed outside a document");
        documents_[*index_].pages.back().push_back({x, y, font_, text});
    }
    void drawPicture(int x, int y, int width, const CanvasImage& picture) override
    {
        if (!index_) throw std::logic_error("printed outside a document");
        auto& doc = documents_[*index_];
        // Pictures are stored beside the pages with a page index counted from 0: drawn after one
        // newPage, when there are two pages, a picture gets page 1.
        doc.pictures.push_back({static_cast<int>(doc.pages.size()) - 1, x, y, width, picture});
    }
    void newPage() override
    {
        if (!index_) throw std::logic_error("new page outside a document");
        documents_[*index_].pages.emplace_back();
    }
    void endDocument() override
    {
        if (!index_) throw std::logic_error("ended a document never started");
        auto& doc = documents_[*index_];
        // The page opened by the last newPage holds nothing and was never printed.
        if (doc.pages.size() > 1 && doc.pages.back().empty()) doc.pages.pop_back();
        doc.ended = true;
        index_.reset();
    }

private:
    std::vector<PrintedDocument>& documents_;
    int dpi_;
    FontRequest font_;
    std::optional<std::size_t> index_;
};

}  // namespace

ScriptedControl* ScriptedDialog::control(int id)
{
    // With duplicate ids the first control created wins. The pointer leads into the vector, so a
    // later createControl on the same dialog may invalidate it.
    for (auto& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

// ---- Modal interactions

int ScriptedServices::showAlert(const AlertBoxLayout& layout)
{
    queue_.clear();  // the box swallows whatever input was waiting
    // The queue is emptied before this wait and not after it, so a close request or redraw falling
    // due while the box is open still reaches the program afterwards. fileSelector clears after
    // its wait and loses those too.
    waitForAnswer();
    modalClosed();
    // A layout without a default button (0) is answered with 1. A scripted answer replaces either
    // and is not checked against the number of labels.
    int answer = layout.defaultButton > 0 ? layout.defaultButton : 1;
    if (!alertAnswers_.empty()) {
        answer = alertAnswers_.front();
        alertAnswers_.pop_front();
    }
    std::string message;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) message += (i ? "|" : "") + layout.lines[i];
    std::string buttons;
    for (std::size_t i = 0; i < layout.labels.size(); ++i) buttons += (i ? "|" : "") + layout.labels[i];
    alerts_.push_back({layout.icon, message, layout.defaultButton, buttons, layout, answer});
    journal_.push_back("alert:" + message);
    return answer;
}

std::string ScriptedServices::fileSelector(const std::string& pathAndPattern, const std::string& defaultName)
{
    // Call and journal entry are written before the check for an answer, so a test that runs into
    // ScriptExhausted can still see which selector was asked for.
    selectorCalls_.push_back(pathAndPattern + "|" + defaultName);
    journal_.push_back("selector:" + pathAndPattern);
    if (selectorAnswers_.empty())
        throw ScriptExhausted("file selector for '" + pathAndPattern + "' has no scripted answer");
    std::string answer = selectorAnswers_.front();
    selectorAnswers_.pop_front();
    waitForAnswer();
    queue_.clear();
    modalClosed();
    return answer;
}

// Saving takes its answers from the same script; the journal tells the two apart.
std::string ScriptedServices::saveFileSelector(const std::string& pathAndPattern, const std::string& defaultName)
{
    std::string answer = fileSelector(pathAndPattern, defaultName);
    // Works because the selector's entry is still the newest: steps fired during its wait add
    // nothing to the journal. If fileSelector throws, the entry keeps its "selector:" form.
    journal_.back() = "save-selector:" + pathAndPattern;
    return answer;
}

// ---- Dialog windows

ScriptedDialog& ScriptedServices::dialogRef(int number)
{
    // The map keeps its elements in place, so the reference stays valid while other dialogs open
    // or close, until this one is closed.
    auto it = dialogs_.find(number);
    if (it == dialogs_.end()) throw std::logic_error("dialog " + std::to_string(number) + " is not open");
    return it->second;
}

const ScriptedDialog* ScriptedServices::dialog(int number) const
{
    auto it = dialogs_.find(number);
    return it == dialogs_.end() ? nullptr : &it->second;
}

void ScriptedServices::openDialog(int dialog, int x, int y, int width, int height, const std::string& title)
{
    // A number in use is closed first, so the former dialog lands in closedDialogs_ and the
    // journal shows a close before the open. The new one blocks no input until showDialog marks it
    // shown.
    if (dialogs_.count(dialog)) closeDialog(dialog);
    ScriptedDialog d;
    d.x = x;
    d.y = y;
    d.width = width;
    d.height = height;
    d.title = title;
    dialogs_[dialog] = d;
    journal_.push_back("dialog-open:" + std::to_string(dialog));
}

void ScriptedServices::createControl(int dialog, const std::string& text, int id, int x, int y, int width,
                                     int height, ControlKind kind)
{
    dialogRef(dialog).controls.push_back({id, kind, text, x, y, width, height});
}

void ScriptedServices::showDialog(int dialog)
{
    auto& d = dialogRef(dialog);
    d.shown = true;
    ++d.showCount;
    // As the real dialogs do: the first edit field takes the keyboard unless
    // it is already in one, and without edit fields the first push button.
    const ScriptedControl* focused = d.control(d.focused);
    if (focused && focused->kind == ControlKind::EditField) return;
    d.focused = 0;
    // With push buttons 1 and 2 and edit field 7, focus goes to 1, stays there at 2, and ends on
    // 7. Without the field it remains on 1, since only a focus of 0 is filled by a button.
    for (const ScriptedControl& c : d.controls) {
        if (c.kind == ControlKind::EditField) {
            d.focused = c.id;
            return;
        }
        if (isPushButton(c.kind) && d.focused == 0) d.focused = c.id;
    }
}

ScriptedDialog* ScriptedServices::shownDialogWith(int buttonId)
{
    // Hidden dialogs are passed over; if several shown ones have the button, the lowest dialog
    // number wins.
    for (auto& [number, d] : dialogs_) {
        const ScriptedControl* c = d.control(buttonId);
        if (d.shown && c && isPushButton(c->kind)) return &d;
    }
    return nullptr;
}

void ScriptedServices::focusControl(int dialog, int id)
{
    ScriptedDialog& d = dialogRef(dialog);
    const ScriptedControl* c = d.control(id);
    if (!c) throw std::logic_error("no control " + std::to_string(id));
    // Asking for a label is no error but leaves the keyboard where it was.
    if (c->kind != ControlKind::LeftText) d.focused = id;
}

void ScriptedServices::setDialogBackground(int dialog, Colour colour)
{
    dialogRef(dialog).background = colour;
}

std::string ScriptedServices::getControlText(int dialog, int id)
{
    ScriptedControl* c = dialogRef(dialog).control(id);
    if (!c) throw std::logic_error("no control " + std::to_string(id));
    return c->text;
}

void ScriptedServices::setControlText(int dialog, int id, const std::string& text)
{
    ScriptedControl* c = dialogRef(dialog).control(id);
    if (!c) throw std::logic_error("no control " + std::to_string(id));
    c->text = text;
}

void ScriptedServices::closeDialog(int dialog)
{
    auto it = dialogs_.find(dialog);
    if (it == dialogs_.end()) return;
    // The copy must be taken before erase destroys the dialog. Closing a number that is not open
    // returns earlier and leaves no trace in the journal.
    closedDialogs_.push_back(it->second);
    dialogs_.erase(it);
    journal_.push_back("dialog-close:" + std::to_string(dialog));
    modalClosed();
}

// ---- Printing

std::unique_ptr<Printer> ScriptedServices::printerDialog(const std::string& documentName)
{
    journal_.push_back("printer-dialog:" + documentName);
    waitForAnswer();
    modalClosed();
    // A missing answer and a scripted refusal both give null, but the refusal must be used up, or
    // it would answer the next printer dialog as well.
    if (printerAnswers_.empty() || !printerAnswers_.front().accept) {
        if (!printerAnswers_.empty()) printerAnswers_.pop_front();
        return nullptr;
    }
    const int dpi = printerAnswers_.front().dpi;
    printerAnswers_.pop_front();
    return std::make_unique<RecordingPrinter>(documents_, dpi);
}

bool ScriptedServices::fontDialog(Printer&, FontRequest& request)
{
    journal_.push_back("font-dialog");
    waitForAnswer();
    modalClosed();
    if (fontAnswers_.empty()) return false;
    const auto answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    // The queue holds optionals: an empty one is a scripted cancel, used up like any answer. On
    // both ways of cancelling, request keeps the caller's font.
    if (!answer) return false;
    request = *answer;
    return true;
}
