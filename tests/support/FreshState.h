#pragma once
// Every test starts from the state a fresh test process starts from, whatever ran before it in the same process:
// a gtest listener gives each test a home and temporary folder of its own and, once the test has ended, deletes
// the program's singletons, puts every installed hook back to its default and drops what the test left queued.
//
// A singleton or hook added to the program is added to the tables in FreshState.cpp. A test reads the program's
// headers and fails, naming the class, when a singleton there is missing from the table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvt::test {

// One long-lived object that the program creates on first use through its GetInstance.
struct SingletonReset {
    std::string name;  // the class
    bool (*exists)();
    void (*create)();
    void (*destroy)();
};

// In the order the program deletes them at shut-down (windows first, the settings last).
const std::vector<SingletonReset>& Singletons();

// One installed hook, with what puts it back to the program's default.
struct HookReset {
    std::string name;
    void (*reset)();
};

const std::vector<HookReset>& Hooks();

// Deletes every singleton, then resets every hook and the loading state, and drops pending events.
void ResetProgramState();
// Puts every hook back to the tests' default: the program's own, but for the prompt, which fails the test that
// asks a question it did not script.
void ResetHooks();

// Points HOME, the XDG folders and TMPDIR into the folder (created here) and forgets what was derived from them.
void UseHome(const std::string& folder);

class FreshStateListener : public ::testing::EmptyTestEventListener {
public:
    // Each test's home is a new folder under root, removed when the test has ended.
    explicit FreshStateListener(std::string root);

    void OnTestProgramStart(const ::testing::UnitTest& test) override;
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    std::string m_root;
    std::string m_workingFolder;
    std::string m_home;
    int m_count = 0;
};

} // namespace qvt::test
