#include "timing/ThreadMetronome.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <chrono>
#include <system_error>

namespace {

std::mutex g_hookMutex;
ThreadMetronome::BeepHook g_beepHook;

} // namespace

int ThreadMetronome::PeriodMs(float tempo)
{
    if (!(tempo > 0.0f))
        return 1000;
    return static_cast<int>(60.0f / tempo * 1000.0f);
}

ThreadMetronome::ThreadMetronome(Switch metronomeOn, float tempo, int beats)
    : m_switch(std::move(metronomeOn)), m_beats(beats), m_periodMs(PeriodMs(tempo))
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
    for (int beat = 0; beat < m_beats && !m_stopRequested; ++beat) {
        if (m_switch && m_switch->load())
            Beep();
        m_wake.wait_for(lock, std::chrono::milliseconds(m_periodMs), [this] { return m_stopRequested; });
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
            g_beepHook();
            return;
        }
    }
    if (wxTheApp)
        wxTheApp->CallAfter([] { wxBell(); });
}
