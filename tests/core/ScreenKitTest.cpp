#include "core/ScreenKit.h"

#include "TestApp.h"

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
    EXPECT_EQ(line.rfind(std::string("Aktuell geladene Datei:  eine"), 0), 0u);
}
