#include "editor/FileOperations.h"

#include "app/App.h"

void mergeFiles(App&) {}
void splitFile(App&) {}
void swapFields(App&) {}
