#pragma once
// The three actions that reshape a whole learning file without the record
// editor, each run from its row of the edit-mode screen and saved at once:
// merging a second file into the loaded one, splitting the loaded file in two,
// and swapping its two fields. Each expects a loaded file; the edit screen
// checks that and draws the row's button around the action.

struct App;

// Appends the records of a second file, up to 500 records in all. A second
// file that was not read in full adds nothing.
void mergeFiles(App& app);
// Saves records 1..splitAfter and the rest as two files; the rest stays loaded.
void splitFile(App& app);
// Exchanges field 1 and field 2, header lines included.
void swapFields(App& app);
