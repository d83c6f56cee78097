#pragma once
// A named pipe (FIFO) made at a path, and a watch over it: a reader that opens it waits for a writer for good, so
// once the time-out has passed without the test being done, the watch plays the writer (opens the pipe for
// writing and closes it at once, again and again), which lets a stuck reader go on with an empty file, and
// notes that it had to. A test that expects the program never to open the pipe checks HadToUnblock().

#include "support/Wait.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qvt::test {

class PipeWatch {
public:
    explicit PipeWatch(std::string path, int timeoutMs = kWaitTimeoutMs) : m_path(std::move(path))
    {
        m_made = mkfifo(m_path.c_str(), 0600) == 0;
        m_thread = std::thread([this, timeoutMs] { Run(timeoutMs); });
    }
    ~PipeWatch()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool Made() const { return m_made; }
    const std::string& Path() const { return m_path; }
    bool HadToUnblock()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_unblocked;
    }

private:
    void Run(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_done; }))
            return;
        // Opening for writing without waiting succeeds only while a reader holds the pipe open (or waits in
        // its open); closing at once gives that reader the end of the file.
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; })) {
            const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_unblocked = true;
                close(fd);
            }
        }
    }

    std::string m_path;
    bool m_made = false;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_unblocked = false;
};

}  // namespace qvt::test
