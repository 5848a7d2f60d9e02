#pragma once
// Every program-wide instance in one object, created in main and passed by
// reference: no globals, no singletons.

#include "core/ProgressState.h"
#include "core/QuizState.h"
#include "core/TextTables.h"
#include "store/LearnFileState.h"
#include "store/RecordStore.h"
#include "ui/Canvas.h"
#include "ui/Emblem.h"
#include "ui/FontRequest.h"
#include "ui/ScreenServices.h"

#include <optional>
#include <string>
#include <vector>

enum class LearnDirection { Field1, Field2 };
enum class OverviewOrder { FileOrder = 0, Field1 = 1, Field2 = 2 };
enum class FieldKind { None = 0, LowerInitial = 1, UpperInitial = 2, Numeric = 3 };

struct App {
    explicit App(ScreenServices& screenServices);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    ScreenServices& services;
    Canvas& canvas;

    TextTables texts;
    const std::string& message(int index) const { return texts.message(index); }
    const std::string& text(Text name) const { return texts.text(name); }

    FontRequest titleFont;
    FontRequest textFont;
    FontRequest smallFont;
    int pauseTicks = 1;
    int screenWidth = 0;
    int screenHeight = 0;

    int activeMode = 0;
    int animCounter = 0;
    int infoScroll = 0;
    ImageHandle screenSnapshot;
    ImageHandle helpStripImage;
    EmblemSettings emblem;

    RecordStore store;
    LearnFileState file;
    QuizState quiz;

    int learnPos = 0;
    LearnDirection learnDirection = LearnDirection::Field1;
    // Stepping only through the cards new or due today, and which records those are.
    bool learnDueOnly = false;
    std::vector<bool> learnDueRecords;
    int overviewTop = 0;
    OverviewOrder overviewOrder = OverviewOrder::FileOrder;

    int editorRecord = 0;
    bool saveRequested = false;
    FieldKind kind1 = FieldKind::None;
    FieldKind kind2 = FieldKind::None;
    int splitAfter = 0;

    // A learning file named on the command line, opened in the learn mode at start.
    std::string startFile;

    // The review history, opened at its first use.
    ProgressState progress;

    // The font the user chose for the last printout, in points.
    std::optional<FontRequest> lastPrintFont;
};
