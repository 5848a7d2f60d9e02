/*
 * Collects typed characters, case folded, and scans the answer view from the top for the first
 * text beginning with them.
 */
#include "quiz/AnswerSearch.h"

#include "base/Utf8.h"
#include "core/App.h"

#include <string_view>

void AnswerSearch::type(char32_t character, std::int64_t nowMs)
{
    // A gap of exactly 1000 ms still continues the search.
    if (nowMs - lastMs_ > kPauseMs) typed_.clear();
    lastMs_ = nowMs;
    typed_ += foldedCase(character);
}

namespace {

bool beginsWith(std::string_view text, const std::u32string& typed)
{
    std::size_t pos = 0;
    for (const char32_t wanted : typed) {
        if (pos >= text.size()) return false;
        const std::optional<char32_t> c = decodeUtf8(text, pos);
        // Text that cannot be decoded counts as no match.
        if (!c || foldedCase(*c) != wanted) return false;
    }
    return true;
}

}  // namespace

int firstAnswerStartingWith(const App& app, const std::u32string& typed)
{
    // Nothing typed would match row 1.
    if (typed.empty()) return 0;
    const int answerView = app.quiz.shownView == 2 ? 1 : 2;
    const SortedView& view = app.store.view(answerView);
    for (int position = 1; position <= app.store.recordCount; ++position)
        if (beginsWith(view[position].text, typed)) return position;
    return 0;
}
