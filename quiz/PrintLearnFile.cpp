/*
 * Defines printLearnFile with an empty body, so calling it changes nothing.
 */
#include "quiz/PrintLearnFile.h"

#include "app/App.h"

void printLearnFile(App&) {}
