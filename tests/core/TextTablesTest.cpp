#include "core/TextTables.h"
#include "ui/Cp1252.h"

#include <gtest/gtest.h>

TEST(TextTables, KeepBlanksAndCodePageBytes)
{
    TextTables texts;
    fillTexts(texts);
    EXPECT_EQ(texts.message(1), "    Ja    |  Nein  ");
    EXPECT_EQ(texts.message(2), "Nicht genug Speicher zur Programmausf\xFChrung");
    EXPECT_EQ(texts.message(67) + "basis.LQO" + texts.message(68) + "3" + texts.message(65),
              cp1252FromUtf8("Aktuell geladene Datei:  basis.LQO  mit 3 Datensätzen."));
    EXPECT_EQ(texts.message(8), "");
    EXPECT_EQ(texts.message(100), "");
    EXPECT_EQ(texts.info(36), std::string(56, ' ') + "Textende");
    EXPECT_EQ(texts.info(35), "");
}
