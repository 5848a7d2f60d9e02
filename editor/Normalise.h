#pragma once
// Field kinds and the rewriting of texts so that byte order sorts them well.

#include <string>

struct App;

void classifyFieldKinds(App& app);
int numericPrefixLength(const std::string& text);
void normaliseForSorting(App& app);
