#pragma once
// Mnemosyne card sets (.cards): the cards.xml inside the ZIP, a log of
// entries as Mnemosyne's synchronisation writes them. A fact (entry type 16)
// holds the texts by key, a card (type 6) shows a fact through a card type,
// and a card type of the user's own (type 22) names its keys.

#include "store/WordList.h"

#include <string_view>

// One record per fact, however many cards show it: its first two fields as
// its card type orders them (front and back, a word and its meaning), the
// texts read as the HTML Mnemosyne shows. The definitions are the field
// names of the first fact's card type where the file names them.
WordList readMnemosyneCards(std::string_view cardsXml, const WordListLimits& limits = {});
