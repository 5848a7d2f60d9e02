#pragma once
// The record editor dialog "Datei bearbeiten oder neu anlegen": the two header
// lines, then the records one at a time, appended, deleted and stepped
// through, ended by "Fertig" (keep and save) or "Abbruch" (restore).

#include <string>

struct App;

inline constexpr int kRecordEditorDialog = 1;

// Control ids of the dialog.
inline constexpr int kDeleteRecordButton = 1;
inline constexpr int kNewRecordButton = 2;
inline constexpr int kForwardButton = 3;
inline constexpr int kBackwardButton = 4;
inline constexpr int kDoneButton = 5;
inline constexpr int kCancelButton = 6;
inline constexpr int kEditField1 = 11;
inline constexpr int kEditField2 = 12;
inline constexpr int kFieldLabel1 = 21;
inline constexpr int kFieldLabel2 = 22;
inline constexpr int kRecordNumberLabel = 32;
inline constexpr int kFileNameLabel = 33;

enum class EditorCheck { Accepted, Rejected, BothEmpty };

// Runs the dialog on the record store and returns saveRequested: true after
// "Fertig", false after "Abbruch". Afterwards the texts are normalised, the
// views rebuilt, and the main window is still minimised.
bool runRecordEditor(App& app);

// The dialog's own operations on the open dialog and the record store.
void showEditorRecord(App& app);
void commitEditorRecord(App& app);
EditorCheck checkEditorInput(App& app);
void deleteEditorRecord(App& app);

// Leading and trailing blanks (code 32 only) removed.
std::string trimBlanks(const std::string& text);
