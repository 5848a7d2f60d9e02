#include "editor/RecordEditor.h"

#include "app/App.h"

bool runRecordEditor(App& app) { return app.saveRequested = false; }
