// The quiz's work per click and the rebuild of the views after a load, with
// tones and pauses made instant by the scripted outside world.

#include "support/ScriptedServices.h"

#include "app/StartUp.h"
#include "core/App.h"
#include "quiz/QuizDisplay.h"
#include "quiz/QuizRules.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Words in no particular order, so that the sort has real work to do.
std::string scrambledWord(std::uint32_t& seed, const char* prefix)
{
    std::string word = prefix;
    for (int i = 0; i < 8; ++i) {
        seed = seed * 1664525u + 1013904223u;
        word += static_cast<char>('a' + (seed >> 24) % 26);
    }
    return word;
}

void fillStore(RecordStore& store, int count)
{
    std::uint32_t seed = 12345;
    store.recordCount = static_cast<std::int16_t>(count);
    for (int i = 1; i <= count; ++i) {
        store.record(i).text1 = scrambledWord(seed, "W");
        store.record(i).text2 = scrambledWord(seed, "w");
    }
}

struct QuizBenchWorld {
    ScriptedServices services;
    std::unique_ptr<App> app = std::make_unique<App>(services);

    explicit QuizBenchWorld(int helpAfter)
    {
        prepareApp(*app);
        services.openWindow(0, 0, 640, 441);
        fillStore(app->store, kMaxRecords);
        app->store.rebuildIndex();
        app->quiz.helpAfter = static_cast<std::uint8_t>(helpAfter);
        resetQuiz(*app);
        chooseQuestion(*app);
    }

    int rightAnswer() const
    {
        const QuizState& quiz = app->quiz;
        return app->store.view(quiz.shownView)[quiz.questionPos].otherPos;
    }
    int wrongAnswer() const { return rightAnswer() == 1 ? 2 : 1; }
};

void BM_JudgeAnswerRight(benchmark::State& state)
{
    QuizBenchWorld w(0);
    for (auto _ : state) {
        judgeAnswer(*w.app, w.rightAnswer());
        // Stay clear of completion, which would add its signal to every click.
        if (w.app->quiz.doneCount > kMaxRecords) {
            state.PauseTiming();
            resetQuiz(*w.app);
            state.ResumeTiming();
        }
        w.services.clearTextsDrawn();
    }
}
BENCHMARK(BM_JudgeAnswerRight)->Unit(benchmark::kMicrosecond);

void BM_JudgeAnswerWrong(benchmark::State& state)
{
    QuizBenchWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        judgeAnswer(*w.app, w.wrongAnswer());
        w.services.clearTextsDrawn();
    }
    state.SetLabel(state.range(0) ? "with help strip" : "without help");
}
BENCHMARK(BM_JudgeAnswerWrong)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Most of a click's time is the drawing: a right answer refreshes the display
// twice (new question, then statistics), a wrong one once.
void BM_RefreshQuizDisplay(benchmark::State& state)
{
    QuizBenchWorld w(0);
    for (auto _ : state) {
        refreshQuizDisplay(*w.app);
        w.services.clearTextsDrawn();
    }
}
BENCHMARK(BM_RefreshQuizDisplay)->Unit(benchmark::kMicrosecond);

void BM_RebuildIndex500(benchmark::State& state)
{
    auto store = std::make_unique<RecordStore>();
    fillStore(*store, kMaxRecords);
    for (auto _ : state) {
        store->rebuildIndex();
        benchmark::DoNotOptimize(store->view1[1].otherPos);
    }
}
BENCHMARK(BM_RebuildIndex500)->Unit(benchmark::kMicrosecond);

}  // namespace

// The canvas draws text with Qt fonts, which need a GUI application; it runs
// on the offscreen platform here.
