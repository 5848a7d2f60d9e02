/*
 * Pins down how file names are cut to a pixel width. The status line must shorten only the name
 * and keep its fixed words and record count, while the plain cut must leave valid UTF-8 that ends
 * in an ellipsis. Both are measured with the font selected on the canvas, so textFont is selected
 * before anything is cut.
 */
#include "core/ScreenKit.h"

#include "TestApp.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

TEST(ScreenKit, FileStatusShortensOnlyLongNames)
{
    TestApp t;
    Canvas& c = t.canvas();
    c.selectFont(t.app.textFont);
    t.app.store.recordCount = 12;

    t.app.store.currentFileName = "basis.LQO";
    EXPECT_EQ(fileStatusText(t.app, 470), std::string("Aktuell geladene Datei:  basis.LQO  mit 12 Datensätzen."));

    t.app.store.currentFileName = "eine-sehr-lange-vokabeldatei-fuer-die-schule.LQO";
    const std::string line = fileStatusText(t.app, 470);
    EXPECT_LE(c.textWidth(line), 470);
    EXPECT_NE(line.find("…"), std::string::npos) << "the cut is marked with an ellipsis";
    EXPECT_NE(line.find(std::string("  mit 12 Datensätzen.")), std::string::npos) << "the count stays readable";
    // rfind from position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(line.rfind(std::string("Aktuell geladene Datei:  eine"), 0), 0u);
}

TEST(ScreenKit, LongNamesInOtherScriptsAreCutBetweenCharacters)
{
    TestApp t;
    Canvas& c = t.canvas();
    c.selectFont(t.app.textFont);
    for (const char* name :
         {"Русские-слова-для-начинающих-урок-первый.LQO", "日本語の単語帳日本語の単語帳日本語の単語帳.LQO",
          "Łódź-Kraków-Gdańsk-Wrocław-Poznań-Szczecin.LQO"}) {
        SCOPED_TRACE(name);
        const std::string cut = fitWithEllipsis(c, name, 150);
        EXPECT_TRUE(isValidUtf8(cut));
        EXPECT_TRUE(cut.ends_with("…"));
        EXPECT_LE(c.textWidth(cut), 150);
        // The ellipsis takes several bytes, so its own size is taken off.
        EXPECT_TRUE(std::string_view(name).starts_with(cut.substr(0, cut.size() - std::string("…").size())));
    }
}
