#pragma once
// Printing the loaded learning file as a record list.

struct App;

void printLearnFile(App& app);
