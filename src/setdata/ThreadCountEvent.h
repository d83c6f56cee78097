#pragma once
// The thread that waits out the delay of a count event during playback.
//
// A delayed event is measured in counts of the set being played: it waits delay x milliseconds per count (0 when
// that is above 5000 ms or negative). The thread only waits: when the time is up it hands the event to the GUI
// thread (its due handler posts there), and the GUI thread assigns the target from the thread's own copy of the
// source event. So nothing but the GUI thread touches a performer's state, and an edit of the source event while
// the thread waits cannot reach the thread. The thread is joinable and can be stopped at any time; its owner
// stops and joins it before the target goes away.

#include <wx/log.h>
#include <wx/thread.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace qvt {

// The milliseconds per count of the set being played (the performer list's, set by playback). Read on the GUI
// thread when a delayed event is scheduled. Without a source it is 0.
using MsPerCountSource = long long (*)();
void SetMsPerCountSource(MsPerCountSource source);
long long GetPlaybackMsPerCount();

// delay x msPerCount truncated to whole milliseconds; 0 when that is above 5000 or negative.
int DelayedEventSleepMs(double delay, long long msPerCount);

} // namespace qvt

template <class Event>
class ThreadCountEvent : public wxThread {
public:
    // Called on this thread when the wait is over (not when stopped); it must only hand over to the GUI thread.
    using DueHandler = std::function<void()>;

    ThreadCountEvent(Event* target, std::unique_ptr<Event> source, double delay, int sleepMs, DueHandler onDue)
        : wxThread(wxTHREAD_JOINABLE), m_target(target), m_source(std::move(source)), m_delay(delay),
          m_sleepMs(sleepMs), m_onDue(std::move(onDue))
    {
    }

    // Wakes the thread from its wait and makes it end without handing anything over. Any thread.
    void RequestStop()
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stopRequested = true;
        m_stopCondition.notify_all();
    }

    // GUI thread, once due: the target takes the source's values (the event assignment). False when either is
    // missing.
    bool ApplyToTarget()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_target || !m_source)
            return false;
        *m_target = *m_source;
        return true;
    }

    Event* GetTarget() const { return m_target; }
    const Event* GetSource() const { return m_source.get(); }
    double GetDelay() const { return m_delay; }
    int GetSleepMs() const { return m_sleepMs; }

protected:
    ExitCode Entry() override
    {
        wxLogDebug("ThreadCountEvent::Entry");
        {
            std::unique_lock<std::mutex> lock(m_stopMutex);
            m_stopCondition.wait_for(lock, std::chrono::milliseconds(m_sleepMs), [this] { return m_stopRequested; });
            if (m_stopRequested)
                return 0;
        }
        if (TestDestroy())
            return 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_target && m_source) {
            wxLogDebug("ThreadCountEvent::Entry: current=%ld, event=%ld", reinterpret_cast<long>(m_target),
                       reinterpret_cast<long>(m_source.get()));
            if (m_onDue)
                m_onDue();
        } else {
            wxLogError("ThreadCountEvent::Entry: Event pointers are not valid");
        }
        return 0;
    }

private:
    std::mutex m_mutex;
    Event* m_target;
    std::unique_ptr<Event> m_source;
    double m_delay;
    int m_sleepMs;
    DueHandler m_onDue;

    std::mutex m_stopMutex;
    std::condition_variable m_stopCondition;
    bool m_stopRequested = false;
};
