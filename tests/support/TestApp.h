#pragma once
// A prepared program over the scripted world, for screen journeys.

#include "ScriptedServices.h"

#include "core/App.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TestApp {
    TestApp();

    ScriptedServices services;
    std::unique_ptr<App> appPtr;
    App& app;
    Canvas& canvas() { return services.canvas(); }

    // Runs a screen until the script runs out (the normal end of a journey)
    // and checks that every scripted step was consumed. ProgramExit passes.
    template <class Screen>
    void runUntilScriptEnds(Screen&& screen)
    {
        try {
            std::forward<Screen>(screen)(app);
            ADD_FAILURE() << "the screen returned before the script ended";
        } catch (const ScriptExhausted&) {
        }
        EXPECT_TRUE(services.scriptDone()) << "unconsumed script steps";
    }
};

// A learning file as the program writes it: CR LF lines, masked count.
std::string learnFileBytes(const std::string& definition1, const std::string& definition2,
                           const std::vector<std::pair<std::string, std::string>>& records);
// Puts the records into slots 1..n under the two definitions and rebuilds the
// views, as a load leaves the store.
void fillStore(RecordStore& store, const std::string& definition1, const std::string& definition2,
               const std::vector<std::pair<std::string, std::string>>& records);
// The same, leaving the definitions as they are.
void fillStore(RecordStore& store, const std::vector<std::pair<std::string, std::string>>& records);
// n records "Wort<i>" / "word<i>" with i = 1..n, zero-padded to three digits.
std::vector<std::pair<std::string, std::string>> numberedRecords(int n);

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path dir_;
};

// Puts the test runner back into the folder it started in: a file named at
// start makes its own folder the current one.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : before_(std::filesystem::current_path()) {}
    ~CurrentFolderGuard() { std::filesystem::current_path(before_); }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    std::filesystem::path before_;
};

// The test data folder.
std::string testDataPath(const std::string& name);
