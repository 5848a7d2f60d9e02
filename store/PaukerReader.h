#pragma once
// Pauker lessons (.pau.gz, .pau, .xml.gz) once unpacked: a <Lesson> of
// batches of cards, each with a front and a reverse side.

#include "store/WordList.h"

#include <string_view>

// Each card's front and reverse side texts, batch after batch in file order.
// The file names no fields, so the definitions stay empty.
WordList readPaukerLesson(std::string_view xmlBytes, const WordListLimits& limits = {});
