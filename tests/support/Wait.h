#pragma once
// Waiting in tests: for a condition, with a time-out that only a fault reaches, never for a fixed time. A test
// that must show that something does not happen waits for it with a short time-out and expects false; a slow
// machine can then only make that check weaker, never make it fail.

#include <wx/app.h>

#include <chrono>
#include <functional>
#include <thread>

namespace qvt::test {

constexpr int kWaitTimeoutMs = 10000;

// Checks the condition until it holds or the time is up; answers the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = kWaitTimeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The same, delivering queued events to their handlers before each check.
inline bool PumpEventsUntil(const std::function<bool()>& condition, int timeoutMs = kWaitTimeoutMs)
{
    return WaitUntil(
        [&condition] {
            wxTheApp->ProcessPendingEvents();
            return condition();
        },
        timeoutMs);
}

// Whether an event has been queued for the GUI thread (by CallAfter or wxQueueEvent from another thread).
inline bool HasQueuedEvents()
{
    return wxTheApp->HasPendingEvents();
}

} // namespace qvt::test
