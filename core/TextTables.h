#pragma once
// All user-interface texts, in UTF-8, filled once at start-up.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

inline constexpr int kInfoLines = 40;
inline constexpr int kInfoRows = 11;

// The texts that came after the numbered message table, known by name, so
// that a new text never takes a number another one relies on. Each group
// keeps its own block; a new text goes at the end of its group.
enum class Text {
    // Files, tables and the command line.
    FileExistsQuestion,  // %1: the file's name
    FileNotSaved,        // followed by the reason
    WriteLinkLeadsNowhere,
    WriteReadOnly,
    WriteCannotCreate,
    WriteNoSpace,
    WriteIncomplete,
    WriteCannotRename,
    TableNotText,
    TableWithoutRecords,
    TableRowsOverLimit,  // %1: the most records a file holds; followed by the rows left out
    TableOneRowBeyond,
    TableRowsBeyond,  // %1: how many
    TableOneOneFieldRow,
    TableOneFieldRows,  // %1: how many
    ConvertUnreadable,  // %1: the file's name, in each of these
    ConvertNeitherKind,
    ConvertBroken,
    ConvertProblem,  // %2: what went wrong
    ConvertDone,     // %1: records, %2: the new file's name, %3: rows
    OneRecord,
    Records,  // %1: how many
    OneRow,
    Rows,             // %1: how many
    UnknownOption,    // %1: the option
    SecondStartFile,  // %1: the second file named
    ConvertNeedsTwoFiles,
    CommandLineUsage,  // %1: the examples' folder
    NoDisplay,
    ScreenTooSmall,     // %1 × %2: the least screen size
    UnexpectedFailure,  // %1: the failure's number
    PrintCouldNotStart,
    PrintingUnavailable,
    SaveTypeLearnFile,
    SaveTypeTabTable,
    SaveTypeCsvTable,
    SecondFileNotice,         // followed by the most records a file holds and message 71
    FileTooLarge,             // %1: the largest size a file may have, in MB
    ConvertSameFile,          // %1: the file's name
    ConvertNoFolder,          // %1: the file's name, %2: its folder
    ConvertUnknownExtension,  // %1: the file's name
    TooManyRecords,           // %1: the count the file gives, %2: the most a file holds
    TableEmptyCellRow,        // a row with an empty first or second field, left out
    TableEmptyCellRows,       // %1: how many
    TableOneTextCut,          // longer than a learning file's line
    TableTextsCut,            // %1: how many
    TableUnclosedQuote,       // %1: the line where the quote opens
    TableHasMore,             // %1: the table's name

    // The desktop: display, window, dialogs.
    DisplayUnusable,  // %1: the display that was named, as "DISPLAY=:1"

    // Unsaved records, files changed on disk, people's habits.
    UnsavedQuestion,      // %1: the name of the file the records came from
    UnsavedNewQuestion,   // records that no file ever held
    SaveDiscardCancel,    // the buttons of both: "Ja", "Nein", "Abbruch"
    FileChangedQuestion,  // %1: the file's name
    BackPartNotSaved,

    // The review history and the progress picture.
    DueToday,        // before the number of records due today
    NewToday,        // between it and the number of new records
    AskDueButton,    // the quiz's action that asks only what is due
    StepDueButton,   // the learn mode's choice to step through what is due
    ProgressButton,  // opens the progress picture
    NothingDue,      // the due-only quiz with nothing due
    HistoryCannotCreate,
    HistoryLocked,
    HistoryCorrupt,
    HistoryFull,
    HistoryReadOnly,
    HistoryFailed,
    ProgressTitle,  // before the file name on the progress picture
    ProgressNew,
    ProgressLearning,
    ProgressKnown,
    ProgressForecast,  // the heading of the bar chart
    ProgressToday,     // the label of its first bar
    ProgressCalendar,  // the heading of the calendar
    WeekdayInitials,   // seven two-letter names, Monday first, blank-separated
    ProgressMissed,    // the heading of the list of records missed most often
    ProgressNoMisses,
    ProgressTimes,  // after a miss count: "3×"
    ProgressPrintTitle,
    HelpHistory,   // --help: where the history lives and how to delete it
    BadRetention,  // a misused --behalten

    // Keyboard focus and the accessibility tree.
    AnswerTableName,  // the quiz's answer table as a list
    JudgedRight,      // the judgement of an answer, said by a screen reader
    JudgedWrong,
    PreviousCard,  // the learn mode's arrow buttons
    NextCard,
    ScrollUp,  // the file overview's arrow buttons
    ScrollDown,
    HelpKeys,  // --help: the keys

    // Other programs' word lists.
    WordListKvtml,  // the kinds, as %1 in the texts below
    WordListPauker,
    WordListMnemosyne,
    WordListAnki,
    WordListBroken,          // %1: the kind
    WordListWithoutRecords,  // %1: the kind
    WordListUnknownXml,
    WordListWrongEncoding,  // %1: the kind
    WordListEntities,       // %1: the kind
    WordListTooLarge,       // %1: the kind, %2: the most it may unpack to, in MB
    WordListUnsafePaths,    // %1: the kind
    WordListOneTaken,       // followed by what was left out
    WordListTaken,          // %1: how many; followed by what was left out
    WordListFirstTaken,     // %1: the most records a file holds; followed by the entries left out
    WordListOneBeyond,
    WordListBeyond,      // %1: how many
    WordListNotCounted,  // %1: the most entries read
    WordListOneEmptyEntry,
    WordListEmptyEntries,  // %1: how many
    WordListOneSound,
    WordListSounds,  // %1: how many
    WordListOneImage,
    WordListImages,  // %1: how many
    OneEntry,
    Entries,  // %1: how many

    Count
};

struct TextTables {
    std::array<std::string, 101> messageTable;
    std::array<std::string, 41> infoText;
    std::array<std::string, static_cast<std::size_t>(Text::Count)> namedTexts;

    const std::string& message(int index) const { return messageTable.at(static_cast<std::size_t>(index)); }
    const std::string& info(int index) const { return infoText.at(static_cast<std::size_t>(index)); }
    const std::string& text(Text name) const { return namedTexts.at(static_cast<std::size_t>(name)); }
};

void fillTexts(TextTables& texts);

// The text with %1 to %9 replaced by the values in turn, so that a sentence
// keeps its words together and a value may stand wherever the language wants it.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values);
