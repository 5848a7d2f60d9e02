/*
 * Lets a test run the record editor without a user: the store is filled, typed texts and button
 * presses are queued in the scripted services, and run() then plays them against the dialog. Input
 * has to be queued before run(), since the editor consumes the script while it runs and is stopped
 * by an exception once nothing is left. The helpers share one app, so the checks afterwards
 * compare the dialog, the app's state and the store with each other.
 */
#pragma once
// The record editor over the scripted world: a file's records put in place,
// texts typed into the dialog, and what it shows and stores read back.

#include "TestApp.h"
#include "editor/RecordEditor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using Records = std::vector<std::pair<std::string, std::string>>;

// An empty optional, so it equals neither the true nor the false that a closed dialog returns.
inline constexpr std::optional<bool> kStillOpen;

inline std::string recordLabel(int record, int count)
{
    return "Satz-Nr.:" + std::to_string(record) + " von " + std::to_string(count);
}

class RecordEditorJourney : public ::testing::Test {
protected:
    // Must stay the first member: the references below bind into it during construction.
    TestApp t;
    ScriptedServices& s = t.services;
    App& app = t.app;
    RecordStore& store = app.store;

    void load(const std::string& definition1, const std::string& definition2, const Records& records)
    {
        store.definition1 = definition1;
        store.definition2 = definition2;
        store.recordCount = static_cast<std::int16_t>(records.size());
        // Record numbers start at 1, so records[0] goes to record 1; number 0 means the header
        // lines in the editor.
        for (std::size_t i = 0; i < records.size(); ++i) {
            store.record(static_cast<int>(i) + 1).text1 = records[i].first;
            store.record(static_cast<int>(i) + 1).text2 = records[i].second;
        }
        store.rebuildIndex();
    }

    void type(const std::string& text1, const std::string& text2)
    {
        s.typeInto(kRecordEditorDialog, kEditField1, text1);
        s.typeInto(kRecordEditorDialog, kEditField2, text2);
    }

    // The dialog's result, or none when it was still open as the script ran out.
    std::optional<bool> run()
    {
        try {
            return runRecordEditor(app);
        } catch (const ScriptExhausted&) {
            return std::nullopt;
        }
    }

    // A control's text in the open dialog, or in the last closed one.
    std::string text(int id) const
    {
        const ScriptedDialog* open = s.dialog(kRecordEditorDialog);
        const ScriptedDialog& dialog = open ? *open : s.closedDialogs().back();
        for (const ScriptedControl& control : dialog.controls) {
            if (control.id == id) return control.text;
        }
        ADD_FAILURE() << "no control " << id;
        return {};
    }

    void expectShown(const std::string& text1, const std::string& text2, int record, int count) const
    {
        EXPECT_EQ(text(kEditField1), text1);
        EXPECT_EQ(text(kEditField2), text2);
        EXPECT_EQ(text(kRecordNumberLabel), recordLabel(record, count));
        EXPECT_EQ(app.editorRecord, record);
        EXPECT_EQ(store.recordCount, count);
    }

    void expectRecords(const Records& records) const
    {
        // A wrong count ends this helper before records are compared, but the calling test goes
        // on.
        ASSERT_EQ(store.recordCount, static_cast<int>(records.size()));
        for (std::size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE("record " + std::to_string(i + 1));
            EXPECT_EQ(store.record(static_cast<int>(i) + 1).text1, records[i].first);
            EXPECT_EQ(store.record(static_cast<int>(i) + 1).text2, records[i].second);
        }
    }
};

inline Records fiveRecords()
{
    return {{"Bern", "Schweiz"},
            {"Berlin", "Deutschland"},
            {"Paris", "Frankreich"},
            {"Rom", "Italien"},
            {"Wien", std::string("Österreich")}};
}
