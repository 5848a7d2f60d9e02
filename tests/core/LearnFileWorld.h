#pragma once
// The interactive load and save operations over the scripted world: stores
// filled, notices expected, and a file size limit for writes that fail.

#include "core/LearnFile.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

inline constexpr const char* kOk = "    OK    ";

inline void fillStore(App& app, const std::vector<std::pair<std::string, std::string>>& records)
{
    ::fillStore(app.store, "Deutsch", "Englisch", records);
}

inline std::vector<std::pair<std::string, std::string>> oldRecords(int n)
{
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 1; i <= n; ++i) records.emplace_back("alt " + std::to_string(i), "old " + std::to_string(i));
    return records;
}

// A message number, or kLimitNotice for the notice on a count beyond the limit.
constexpr int kLimitNotice = -2;
inline std::string noticeText(const App& app, int message)
{
    if (message == kLimitNotice)
        return "Die Datei nennt 501 Datensätze.|Eine Lernquirl-Datei hält höchstens 500 Datensätze.";
    return app.message(message);
}

inline void expectOneNotice(const ScriptedServices& services, const std::string& message)
{
    ASSERT_EQ(services.alerts().size(), 1u);
    const RecordedAlert& alert = services.alerts()[0];
    EXPECT_EQ(alert.icon, 1);
    EXPECT_EQ(alert.message, message);
    EXPECT_EQ(alert.defaultButton, 1);
    EXPECT_EQ(alert.buttons, kOk);
}

// What every screen relies on after a load and the rebuild that follows it.
inline void expectConsistent(const RecordStore& store)
{
    ASSERT_GE(store.recordCount, 0);
    ASSERT_LE(store.recordCount, kMaxRecords);
    for (int p = 1; p <= store.recordCount; ++p) {
        EXPECT_EQ(store.view1[p].text, store.record(store.view1[p].record).text1);
        EXPECT_EQ(store.view2[store.view1[p].otherPos].record, store.view1[p].record);
    }
    for (int i = store.recordCount + 1; i < kSlots; ++i) {
        EXPECT_EQ(store.record(i).text1, "") << "slot " << i;
        EXPECT_EQ(store.view2[i].text, "") << "position " << i;
    }
}

inline std::vector<std::string> crLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Lets no write reach past the given file size, as on a full or quota-limited
// disk, so that a save fails half-way even for a user who may write anywhere.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};
