/*
 * Prints the loaded learning file through a short dialogue: sort order first, then printer, then
 * font. Nothing is drawn until the document has been started, and leaving the order or printer
 * question ends the run without output. Once started, a header goes on the first page, followed by
 * two text lines per record on as many pages as they need. The font chosen is kept in the
 * program-wide state in points, and only a converted copy reaches the printer.
 */
#include "core/PrintLearnFile.h"

#include "core/App.h"

#include <memory>
#include <string>

namespace {

constexpr int kLeft = 200;
constexpr int kDateX = 2000;
constexpr int kTitleY = 100;
constexpr int kDefinition1Y = 180;
constexpr int kDefinition2Y = 230;
// Entries advance y before drawing, so the first one stands at 190 + 130 = 320 and the 25th at
// 3440. Later pages start from y = 0, which puts their first entry at 130 and the 27th at 3510.
// Changing the step or a capacity moves these last positions.
constexpr int kFirstPageTop = 190;  // the first entry stands one step below
constexpr int kEntryStep = 130;
constexpr int kSecondLineOffset = 50;
constexpr int kEntriesOnFirstPage = 25;
constexpr int kEntriesOnLaterPages = 27;

struct EntryLines {
    std::string first;
    std::string second;
};

// The two lines of the i-th entry: the record itself in file order, or the
// i-th text of a view with its partner from the other view, indented.
EntryLines entryLines(const RecordStore& store, PrintOrder order, int i)
{
    if (order == PrintOrder::Original) return {store.record(i).text1, store.record(i).text2};
    const int sorted = order == PrintOrder::Field1 ? 1 : 2;
    // Swaps 1 and 2. otherPos is then a position in that other view, not a record number.
    const int other = 3 - sorted;
    const ViewEntry& entry = store.view(sorted)[i];
    return {entry.text, "   " + store.view(other)[entry.otherPos].text};
}

// Asks for the font; a cancelled dialog falls back to the last printout's
// choice, or to the plain default before any printout.
FontRequest chooseFont(App& app, Printer& printer)
{
    const FontRequest fallback = app.lastPrintFont.value_or(defaultPrintFont());
    FontRequest chosen = fallback;
    // The fallback is assigned again so that nothing a cancelled dialog left in chosen is used.
    if (!app.services.fontDialog(printer, chosen)) chosen = fallback;
    app.lastPrintFont = chosen;
    return chosen;
}

void printHeader(App& app, Printer& printer, PrintOrder order, const std::string& docName,
                 const std::string& today)
{
    const RecordStore& store = app.store;
    printer.drawText(kLeft, kTitleY,
                     docName + app.message(68) + std::to_string(store.recordCount) + app.message(65));
    printer.drawText(kDateX, kTitleY, today);
    // The definitions follow the entries: when field 2 is the sorted first line, its definition is
    // printed first as well.
    const bool swapped = order == PrintOrder::Field2;
    printer.drawText(kLeft, kDefinition1Y, swapped ? store.definition2 : store.definition1);
    printer.drawText(kLeft, kDefinition2Y, swapped ? store.definition1 : store.definition2);
}

void printEntries(App& app, Printer& printer, PrintOrder order)
{
    int y = kFirstPageTop;
    int onPage = 0;
    int pageCapacity = kEntriesOnFirstPage;
    for (int i = 1; i <= app.store.recordCount; ++i) {
        const EntryLines lines = entryLines(app.store, order, i);
        y += kEntryStep;
        printer.drawText(kLeft, y, lines.first);
        printer.drawText(kLeft, y + kSecondLineOffset, lines.second);
        // y, the count and the capacity are reset together; the larger capacity holds from the
        // second page on because only the first carries the header.
        if (++onPage < pageCapacity) continue;
        printer.newPage();
        y = 0;
        onPage = 0;
        pageCapacity = kEntriesOnLaterPages;
    }
}

PrintOrder askOrder(App& app)
{
    const int answer = app.services.alertBox(2, app.message(90), 1, app.message(91));
    // Answers 1 to 3 match the enum values, so the cast is valid; anything else counts as
    // cancelling.
    if (answer < 1 || answer > 3) return PrintOrder::Cancel;
    return static_cast<PrintOrder>(answer);
}

}  // namespace

FontRequest defaultPrintFont()
{
    FontRequest font;
    font.face = "DejaVu Sans";
    font.height = 10;
    return font;
}

FontRequest printingFont(const FontRequest& pointRequest, int deviceVerticalDpi)
{
    FontRequest font = pointRequest;
    // A point is 1/72 inch: 10 points at 720 dpi become 10 * 720 / 72 = 100 pixels.
    font.height = pointRequest.height * deviceVerticalDpi / 72;
    return font;
}

void printLearnFile(App& app)
{
    if (app.store.definition1.empty()) {
        app.services.showNotice(app.message(25));
        return;
    }
    if (!app.services.printingAvailable()) {
        app.services.showNotice(app.text(Text::PrintingUnavailable));
        return;
    }
    const PrintOrder order = askOrder(app);
    if (order == PrintOrder::Cancel) return;

    const std::string today = app.services.todayText();
    // A store without a file name prints under today's date.
    const std::string docName = app.store.currentFileName.empty() ? today : app.store.currentFileName;
    std::unique_ptr<Printer> printer = app.services.printerDialog(docName);
    if (!printer) return;

    // The font dialog needs the printer, so it comes after the printer dialog. Its choice is
    // remembered even if the document then fails to start.
    const FontRequest font = printingFont(chooseFont(app, *printer), printer->deviceVerticalDpi());
    if (!printer->startDocument(docName)) {
        app.services.showNotice(app.text(Text::PrintCouldNotStart));
        return;
    }
    printer->selectFont(font);
    printer->setBackgroundMode(BackgroundMode::Transparent);
    printHeader(app, *printer, order, docName, today);
    printEntries(app, *printer, order);

    printer->selectFont(FontRequest{});  // the device's own font
    printer->newPage();                  // ends the last page
    printer->endDocument();
}
