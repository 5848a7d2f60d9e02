/*
 * Checks how a record's two per-direction memories become one stage, one due verdict, a file's
 * counts and forecast, and a ranking by misses. Records are built by running answers through the
 * real memory model, so the expected days follow from its intervals; where a test needs an exact
 * due day or miss count, it sets the field directly. Everything is measured against one fixed day,
 * so the results do not depend on the clock.
 */
#include "progress/DueRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kToday = 20000;

// A record answered on the given days with the given grades, in direction 1
// only or in both.
StoredRecord answered(std::vector<std::pair<int, Grade>> answers, bool bothDirections = true)
{
    const Fsrs model;
    StoredRecord record;
    record.id = 1;
    for (std::size_t side = 0; side < (bothDirections ? 2u : 1u); ++side) {
        // Each answer builds on the memory left by the one before, so the days must be given in
        // ascending order. A direction left out stays new.
        for (const auto& [day, grade] : answers)
            record.memory[side] = afterAnswer(model, record.memory[side], day, grade);
    }
    return record;
}

StoredRecord dueOn(int day)
{
    StoredRecord record = answered({{kToday, Grade::Good}});
    for (CardMemory& m : record.memory) m.dueDay = day;
    return record;
}

TEST(DueRecords, StagesAndDueness)
{
    struct Row {
        const char* name;
        StoredRecord record;
        RecordStage stage;
        bool due;
    };
    // One direction is enough to hold a record back: right today in direction 1 alone is still
    // Learning, and due, because direction 2 was never answered. The well learnt row keeps to the
    // schedule: the answer on day -18 gives 11 days, hence the next on day -7.
    const Row rows[] = {
        {"never answered", StoredRecord{}, RecordStage::New, false},
        {"right today", answered({{kToday, Grade::Good}}), RecordStage::Known, false},
        {"wrong today", answered({{kToday, Grade::Again}}), RecordStage::Learning, false},
        {"wrong yesterday", answered({{kToday - 1, Grade::Again}}), RecordStage::Learning, true},
        {"right long ago", answered({{kToday - 30, Grade::Good}}), RecordStage::Learning, true},
        {"right today in one direction only", answered({{kToday, Grade::Good}}, false), RecordStage::Learning,
         true},
        {"well learnt",
         answered({{kToday - 20, Grade::Good}, {kToday - 18, Grade::Good}, {kToday - 7, Grade::Good}}),
         RecordStage::Known, false},
    };
    const Fsrs model;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(stageOf(row.record, model, kToday), row.stage);
        EXPECT_EQ(isDueRecord(row.record, kToday), row.due);
        // A new record is not due by itself, so this must hold for either case.
        EXPECT_EQ(isNewOrDue(row.record, kToday), row.due || row.stage == RecordStage::New);
    }
}

TEST(DueRecords, SummaryCountsRecordsAndForecastsTheirNextDueDay)
{
    const std::vector<StoredRecord> records = {
        StoredRecord{},                                                // new
        StoredRecord{},                                                // new
        answered({{kToday - 1, Grade::Again}}),                        // due today
        answered({{kToday - 40, Grade::Good}}),                        // overdue: today
        answered({{kToday, Grade::Again}}),                            // due tomorrow
        answered({{kToday, Grade::Good}}),                             // due in 2 days
        answered({{kToday - 2, Grade::Good}, {kToday, Grade::Good}}),  // due in 11 days
        dueOn(kToday + kForecastDays),                                 // beyond the forecast
    };
    const FileProgress p = summarize(records, Fsrs(), kToday);
    EXPECT_EQ(p.newCount, 2);
    EXPECT_EQ(p.dueCount, 2);
    // The three stages split the 8 records without overlap. Due records are counted a second time
    // in dueCount, so that is left out of the sum.
    EXPECT_EQ(p.newCount + p.learningCount + p.knownCount, 8);
    EXPECT_EQ(p.forecast[0], 2);
    EXPECT_EQ(p.forecast[1], 1);
    EXPECT_EQ(p.forecast[2], 1);
    EXPECT_EQ(p.forecast[11], 1);
    // Of 8 records, 2 are new and 1 lies just past the last forecast day, which leaves 5.
    int inForecast = 0;
    for (const int n : p.forecast) inForecast += n;
    EXPECT_EQ(inForecast, 5) << "new records and those due after two weeks are not in the forecast";
}

TEST(DueRecords, MostMissedCountsBothDirectionsAndKeepsFileOrderOnTies)
{
    // Record 2 has 1 + 2 = 3 misses, records 1 and 4 have 2 each, and record 5 has 1; records 0
    // and 3 have none and are left out. A limit of 2 cuts through the tie, so file order decides
    // for record 1.
    std::vector<StoredRecord> records(6);
    records[1].memory[0].misses = 2;
    records[2].memory[0].misses = 1;
    records[2].memory[1].misses = 2;
    records[4].memory[1].misses = 2;
    records[5].memory[0].misses = 1;
    EXPECT_EQ(mostMissed(records, 10), (std::vector<int>{2, 1, 4, 5}));
    EXPECT_EQ(mostMissed(records, 2), (std::vector<int>{2, 1}));
    EXPECT_TRUE(mostMissed(std::vector<StoredRecord>(3), 10).empty());
}

}  // namespace
