/*
 * Sounds the beats of one set from a worker thread that sleeps until each beat's due time on the
 * steady clock. StartFor picks the first beat still worth sounding, Entry waits and beeps, and
 * Stop wakes the thread through the condition variable and joins it. An object serves a single
 * run, since the stop request is not reset.
 */
#include "timing/ThreadMetronome.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>

namespace {

std::mutex g_hookMutex;
ThreadMetronome::BeepHook g_beepHook;

} // namespace

int ThreadMetronome::PeriodMs(float tempo)
{
    // The negated test also catches NaN. A tempo of 120 passes it and gives 500.
    if (!(tempo > 0.0f))
        return 1000;
    return static_cast<int>(60.0f / tempo * 1000.0f);
}

ThreadMetronome::Start ThreadMetronome::StartFor(int periodMs, int lateMs)
{
    if (lateMs <= kLateBeatMs || periodMs <= 0)
        return {};
    // Beat k is due k periods after the first: the first one due at most kLateBeatMs ago, or still to come.
    const int first = (lateMs - kLateBeatMs + periodMs - 1) / periodMs;
    // With a period of 500 and 620 late, first is 1069 / 500 = 2 and the wait is 1000 - 620 = 380.
    // At 530 late, beat 1 is 30 overdue and sounds at once.
    return {first, std::max(0, first * periodMs - lateMs)};
}

// m_periodMs must stay declared before m_start, whose initialiser reads it.
ThreadMetronome::ThreadMetronome(Switch metronomeOn, float tempo, int beats, int lateMs)
    : m_switch(std::move(metronomeOn)), m_beats(beats), m_periodMs(PeriodMs(tempo)),
      m_start(StartFor(m_periodMs, lateMs)),
      m_firstDue(std::chrono::steady_clock::now() - std::chrono::milliseconds(std::max(0, lateMs)))
{
}

ThreadMetronome::~ThreadMetronome()
{
    Stop();
}

bool ThreadMetronome::Run()
{
    if (m_thread.joinable())
        return false;
    // Cleared before the thread starts, or the true set by a loop that ends quickly could be
    // overwritten.
    m_finished = false;
    try {
        m_thread = std::thread(&ThreadMetronome::Entry, this);
    } catch (const std::system_error&) {
        m_finished = true;
        wxLogError("Can't start thread!");
        return false;
    }
    return true;
}

void ThreadMetronome::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopRequested = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ThreadMetronome::Entry()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Each beat waits for its own due time, counted from the first's, so the beats keep their phase.
    for (int beat = m_start.firstBeat; beat < m_beats; ++beat) {
        const auto due = m_firstDue + std::chrono::milliseconds(static_cast<std::int64_t>(beat) * m_periodMs);
        // The result is true only for a stop request; a beat already due returns false at once and
        // sounds.
        if (m_wake.wait_until(lock, due, [this] { return m_stopRequested; }))
            break;
        if (m_switch && m_switch->load())
            Beep();
    }
    m_finished = true;
}

void ThreadMetronome::SetBeepHook(BeepHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_beepHook = std::move(hook);
}

void ThreadMetronome::Beep()
{
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        if (g_beepHook) {
            // The hook runs with g_hookMutex held, so it must not call SetBeepHook itself.
            g_beepHook();
            return;
        }
    }
    if (wxTheApp)
        wxTheApp->CallAfter([] { wxBell(); });
}
