#pragma once
// Saves killed at random instants: a child process saves two versions of a file in turn, over and over, and is
// killed with SIGKILL after a random delay. Every time, the file on disk must be one of the two versions, whole;
// and the next save must leave no temporary file behind.

#include "foundation/AtomicSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace qvt::test {

struct SaveKind {
    const char* name;
    std::string target;
    // Writes version 0 or 1 of the file to target with the program's own writer.
    std::function<bool(int version)> save;
    // For a writer whose bytes differ from one save of the same content to the next: whether the file at the
    // path is whole. Empty: the file must be byte for byte one of the two versions.
    std::function<bool(const std::string& path)> isWhole = {};
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Saves in turn until killed; the child never returns into the test program.
[[noreturn]] inline void SaveForever(const SaveKind& kind)
{
    for (int version = 0;; version = 1 - version)
        kind.save(version);
}

// The kills land within maxDelay (microseconds) or three of the kind's saves as timed here, whichever is longer,
// so that they land before, inside and between saves, however slow the build.
inline void ExpectKilledSavesLeaveAWholeFile(const SaveKind& kind, int kills, int maxDelay, std::mt19937& random)
{
    SCOPED_TRACE(kind.name);
    ASSERT_TRUE(kind.save(1));
    const std::string second = ReadWholeFile(kind.target);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(kind.save(0));
    const auto took = std::chrono::steady_clock::now() - start;
    const long long timed = 3 * std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    const std::string first = ReadWholeFile(kind.target);
    ASSERT_NE(first, second);
    const auto whole = [&](const std::string& bytes, bool newest) {
        if (kind.isWhole)
            return kind.isWhole(kind.target);
        return newest ? bytes == second : bytes == first || bytes == second;
    };

    std::uniform_int_distribution<long long> delay(0, std::max<long long>(maxDelay, timed));
    for (int i = 0; i < kills; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(kind);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string now = ReadWholeFile(kind.target);
        ASSERT_TRUE(whole(now, false)) << "after kill " << i << ": " << now.size() << " bytes";
    }
    ASSERT_TRUE(kind.save(1));
    EXPECT_TRUE(whole(ReadWholeFile(kind.target), true));
    EXPECT_TRUE(qvt::FindStraySaveFiles(wxString(kind.target)).empty());
}

}  // namespace qvt::test
