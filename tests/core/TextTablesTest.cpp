/*
 * Checks the filled text tables: padding blanks and umlauts must be kept, some numbers must give
 * an empty string, and no named text may be empty.
 */
#include "core/TextTables.h"

#include <gtest/gtest.h>

TEST(TextTables, KeepBlanksAndUtf8Letters)
{
    TextTables texts;
    fillTexts(texts);
    EXPECT_EQ(texts.message(1), "    Ja    |  Nein  ");
    EXPECT_EQ(texts.message(2), "Nicht genug Speicher zur Programmausführung");
    // The status line is joined from three messages, so a blank lost at either side of the name
    // would show.
    EXPECT_EQ(texts.message(67) + "basis.LQO" + texts.message(68) + "3" + texts.message(65),
              std::string("Aktuell geladene Datei:  basis.LQO  mit 3 Datensätzen."));
    EXPECT_EQ(texts.message(8), "");
    EXPECT_EQ(texts.message(100), "");
    EXPECT_EQ(texts.info(36), std::string(56, ' ') + "Textende");
    EXPECT_EQ(texts.info(35), "");
}

TEST(TextTables, EveryNamedTextIsFilled)
{
    TextTables texts;
    fillTexts(texts);
    for (std::size_t i = 0; i < texts.namedTexts.size(); ++i)
        EXPECT_FALSE(texts.text(static_cast<Text>(i)).empty()) << "named text " << i << " is empty";
}
