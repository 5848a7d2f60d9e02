#pragma once
// Field kinds and the rewriting of texts so that the views sort them as a
// person expects: numbers zero-filled to one length, words starting in the
// case record 1 uses, accented initials filed under their plain base letter.

#include "core/App.h"

#include <string>

// The kind a field has when record 1's text of it is this text.
FieldKind fieldKindOf(const std::string& text);
// kind1 and kind2 from record 1, whatever recordCount is.
void classifyFieldKinds(App& app);

// How many characters at the start of the text read as a number.
int numericPrefixLength(const std::string& text);

// Rewrites text1 and text2 of records 1..recordCount in place by the kinds;
// header lines, views and slots above recordCount stay untouched.
void normaliseForSorting(RecordStore& store, FieldKind kind1, FieldKind kind2);
void normaliseForSorting(App& app);
