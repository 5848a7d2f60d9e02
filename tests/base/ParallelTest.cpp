/*
 * Counts in atomics how often each part or item runs, because the callbacks may run on several
 * threads, also when a part throws or starts parts itself.
 */
#include "base/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

TEST(Parallel, EveryPartRunsOnceAndAFailureComesBackAfterAll)
{
    for (const std::size_t parts : {0, 1, 3, 50}) {
        SCOPED_TRACE(parts);
        std::vector<std::atomic<int>> runs(parts);
        runInParallel(parts, [&](std::size_t part) { ++runs[part]; });
        for (std::size_t i = 0; i < parts; ++i) EXPECT_EQ(runs[i], 1) << "part " << i;
        // Items in runs: more runs than items, and fewer.
        for (const std::size_t items : {std::size_t{0}, std::size_t{2}, 3 * parts + 1}) {
            // With 3 parts the item counts are 0, 2 and 10; with 0 parts they are 0, 2 and 1, so
            // items get done even when zero runs are asked for.
            std::vector<std::atomic<int>> done(items);
            forEachInParallel(items, parts, [&](std::size_t item) { ++done[item]; });
            for (std::size_t i = 0; i < items; ++i) EXPECT_EQ(done[i], 1) << items << " items, item " << i;
        }
    }
    std::vector<std::atomic<int>> runs(20);
    EXPECT_THROW(runInParallel(20,
                               [&](std::size_t part) {
                                   ++runs[part];
                                   // Parts 3, 10 and 17 throw; the caller gets one exception,
                                   // after all 20 parts have run.
                                   if (part % 7 == 3) throw std::runtime_error("Teil");
                               }),
                 std::runtime_error);
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << "part " << i;
    // The threads are free again after a failure.
    std::atomic<int> after = 0;
    runInParallel(8, [&](std::size_t) { ++after; });
    EXPECT_EQ(after, 8);
}

TEST(Parallel, PartsThatRunPartsThemselvesEnd)
{
    std::atomic<int> inner = 0;
    // Outer parts wait for their inner ones, which must not need a thread the waiting parts hold.
    runInParallel(6, [&](std::size_t) { runInParallel(5, [&](std::size_t) { ++inner; }); });
    EXPECT_EQ(inner, 30);
}

TEST(Parallel, SmallWorkStaysOnOneCore)
{
    EXPECT_EQ(coresFor(0), 1U);
    EXPECT_EQ(coresFor(kBytesWorthAThread), 1U);
}
