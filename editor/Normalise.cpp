#include "editor/Normalise.h"

#include "app/App.h"

void classifyFieldKinds(App&) {}
int numericPrefixLength(const std::string&) { return 0; }
void normaliseForSorting(App&) {}
