/*
 * Judges a record by the memories of its two directions together and adds the results up for a
 * file. summarize takes the stage first, then whether the record is due, and looks at future due
 * days just for what remains. A record answered in one direction is neither new nor known: it is
 * learning and due at once.
 */
#include "progress/DueRecords.h"

#include <algorithm>
#include <numeric>

namespace {

int missesOf(const StoredRecord& record)
{
    return record.memory[0].misses + record.memory[1].misses;
}

}  // namespace

bool isNewRecord(const StoredRecord& record)
{
    return record.memory[0].isNew() && record.memory[1].isNew();
}

bool isDueRecord(const StoredRecord& record, int today)
{
    if (isNewRecord(record)) return false;
    // An unanswered direction has no real due day, so isNew decides for it.
    return std::any_of(record.memory.begin(), record.memory.end(),
                       [&](const CardMemory& m) { return m.isNew() || m.dueDay <= today; });
}

bool isNewOrDue(const StoredRecord& record, int today)
{
    return isNewRecord(record) || isDueRecord(record, today);
}

RecordStage stageOf(const StoredRecord& record, const Fsrs& model, int today)
{
    if (isNewRecord(record)) return RecordStage::New;
    const bool known = std::all_of(record.memory.begin(), record.memory.end(), [&](const CardMemory& m) {
        return !m.isNew() && m.recallAtEndOf(model, today) >= kKnownRecall;
    });
    return known ? RecordStage::Known : RecordStage::Learning;
}

FileProgress summarize(const std::vector<StoredRecord>& records, const Fsrs& model, int today)
{
    FileProgress progress;
    for (const StoredRecord& record : records) {
        switch (stageOf(record, model, today)) {
            case RecordStage::New:
                ++progress.newCount;
                // Goes on to the next record, so new ones reach neither dueCount nor the forecast;
                // the breaks below leave just the switch.
                continue;
            case RecordStage::Learning:
                ++progress.learningCount;
                break;
            case RecordStage::Known:
                ++progress.knownCount;
                break;
        }
        if (isDueRecord(record, today)) {
            ++progress.dueCount;
            ++progress.forecast[0];
            continue;
        }
        // Both directions have been answered here, or the record would have been due already, so
        // both due days are real and the earlier one counts.
        const int next = std::min(record.memory[0].dueDay, record.memory[1].dueDay);
        const int offset = next - today;
        // With today 100, day 113 fills the last slot, 13; a record due on day 114 counts in its
        // stage but not in the forecast.
        if (offset > 0 && offset < kForecastDays) ++progress.forecast[static_cast<std::size_t>(offset)];
    }
    return progress;
}

std::vector<int> mostMissed(const std::vector<StoredRecord>& records, int count)
{
    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return missesOf(records[static_cast<std::size_t>(a)]) > missesOf(records[static_cast<std::size_t>(b)]);
    });
    std::vector<int> out;
    for (const int i : order) {
        // The order is descending, so the first record without misses ends the list; a count of
        // zero or less gives an empty one.
        if (static_cast<int>(out.size()) >= count || missesOf(records[static_cast<std::size_t>(i)]) == 0) break;
        out.push_back(i);
    }
    return out;
}
