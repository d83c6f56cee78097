/*
 * Forwards playback calls to the audio engine and adds a delayed start with a path of its own.
 * DelayedPlay starts a MediaThread, which sleeps and then queues a numbered command; OnDelayedPlay
 * rewinds and plays if that number still equals m_pendingStart. The worker's cancel flag is
 * guarded by its mutex, while m_pendingStart and m_thread are used without a lock and so belong to
 * the GUI thread. The remaining code turns music names into full paths and decides whether a
 * chosen file needs a copy in the Music folder.
 */
#include "timing/DrillMediaCtrl.h"

#include "foundation/Misc.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/AudioEngine.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <chrono>
#include <climits>

DrillMediaCtrl* DrillMediaCtrl::s_instance = nullptr;

wxBEGIN_EVENT_TABLE(DrillMediaCtrl, wxEvtHandler)
    EVT_CHECKBOX(DrillMediaCtrl::kDelayedPlayId, DrillMediaCtrl::OnDelayedPlay)
wxEND_EVENT_TABLE()

// ---- MediaThread ------------------------------------------------------------------------------------------

MediaThread::MediaThread(wxEvtHandler* handler, int64_t delayMs, long startNumber)
    : wxThread(wxTHREAD_JOINABLE), m_handler(handler), m_delayMs(delayMs), m_startNumber(startNumber)
{
}

// Entry holds the same mutex from its check of the flag to its post, so Cancel either comes first
// and prevents the post or waits until the post is done.
void MediaThread::Cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled = true;
    m_wake.notify_all();
}

wxThread::ExitCode MediaThread::Entry()
{
    // The delay is kept within a 32-bit count of milliseconds.
    const int64_t delay = m_delayMs < 0 ? 0 : (m_delayMs > INT_MAX ? INT_MAX : m_delayMs);
    std::unique_lock<std::mutex> lock(m_mutex);
    // The flag is tested before sleeping, so a Cancel that ran before the thread got here still
    // ends the wait at once. A delay of -200 was raised to 0 and times out immediately.
    m_wake.wait_for(lock, std::chrono::milliseconds(delay), [this] { return m_cancelled; });
    if (m_cancelled || TestDestroy())
        return static_cast<ExitCode>(nullptr);
    // Posted with the lock held, so that a Cancel that has returned is never followed by a post.
    wxCommandEvent* event = new wxCommandEvent(wxEVT_CHECKBOX, DrillMediaCtrl::kDelayedPlayId);
    event->SetExtraLong(m_startNumber);
    // The queue takes ownership of the event, so it is not deleted here. The handler is not owned
    // and must outlive this thread.
    wxQueueEvent(m_handler, event);
    return static_cast<ExitCode>(nullptr);
}

// ---- DrillMediaCtrl ---------------------------------------------------------------------------------------

DrillMediaCtrl* DrillMediaCtrl::GetInstance()
{
    if (!s_instance)
        s_instance = new DrillMediaCtrl();
    return s_instance;
}

void DrillMediaCtrl::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

DrillMediaCtrl::DrillMediaCtrl() = default;

DrillMediaCtrl::~DrillMediaCtrl()
{
    // The worker is joined first because it may be about to post to this very object.
    StopThread();
    m_pendingStart = 0;
    if (s_instance == this)
        s_instance = nullptr;
    AudioEngine::DestroyInstance();
}

wxString DrillMediaCtrl::NormaliseName(const wxString& fileName)
{
    wxFileName name(fileName);
    name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                   wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
    return name.GetFullPath();
}

namespace {

// Whether path lies inside folder; path is a normalised full path.
bool IsInsideFolder(const wxString& path, const wxString& folder)
{
    // An empty name would be made absolute as the working folder, and files there would count as
    // inside.
    if (folder.empty())
        return false;
    wxString prefix = DrillMediaCtrl::NormaliseName(folder);
    // Without the closing separator, folder "/shows/fall" would also match "/shows/fall2/a.mp3".
    if (!prefix.EndsWith(wxFileName::GetPathSeparator()))
        prefix += wxFileName::GetPathSeparator();
    return path.StartsWith(prefix);
}

}  // namespace

bool DrillMediaCtrl::IsWhereDrillsReadMusic(const wxString& path, const wxString& drillFolder)
{
    return IsInsideFolder(path, drillFolder) || IsInsideFolder(path, qvt::misc::GetMusicDir(false));
}

wxString DrillMediaCtrl::MusicPathToKeep(const wxString& chosen, const wxString& drillFolder)
{
    // Only the test uses the normalised name; the caller gets back the spelling it passed in.
    if (IsWhereDrillsReadMusic(NormaliseName(chosen), drillFolder))
        return chosen;
    const wxString copy = qvt::misc::KeepCopyInFolder(chosen, qvt::misc::GetMusicDir(false));
    if (copy.empty()) {
        wxLogWarning("DrillMediaCtrl::MusicPathToKeep could not copy \"%s\" into the Music folder; the drill will "
                     "not find it again when it is opened",
                     chosen);
        return chosen;
    }
    wxLogStatus("DrillMediaCtrl::MusicPathToKeep copied the music into the Music folder: %s", copy);
    return copy;
}

AudioEngine& DrillMediaCtrl::Engine()
{
    return *AudioEngine::GetInstance();
}

bool DrillMediaCtrl::Load(const wxString& fileName)
{
    const wxString name = NormaliseName(fileName);
    wxLogStatus("DrillMediaCtrl::Load: Filename=%s", name);
    return Engine().LoadFile(name);
}

wxString DrillMediaCtrl::GetLoadFailure()
{
    return Engine().GetLoadFailure();
}

void DrillMediaCtrl::ReportLoadFailure(const wxString& path, const wxString& who)
{
    wxString message = _("Warning: the file ") + "\"" + wxFileName(path).GetFullName() + "\"\n" + _("Cannot be opened.");
    const wxString reason = GetLoadFailure();
    if (!reason.empty())
        message += "\n" + reason;
    wxLogError("%s: %s", who, message);
    qvt::platform::GetPrompt().MessageBox(message, _("Quorvant: Drill Design"), wxOK | wxICON_ERROR);
}

bool DrillMediaCtrl::IsLoaded() const
{
    // HasInstance is asked first so that a mere query does not create an engine.
    return AudioEngine::HasInstance() && Engine().IsLoaded();
}

wxString DrillMediaCtrl::GetFileName() const
{
    // The engine keeps the name it was given, which Load normalised.
    return AudioEngine::HasInstance() ? Engine().GetFilePath() : wxString();
}

void DrillMediaCtrl::Unload()
{
    // s_instance is read directly, since GetInstance would create a control just to find nothing
    // loaded.
    DrillMediaCtrl* control = s_instance;
    if (!control || !control->IsLoaded())
        return;
    control->CancelDelayedPlay();
    Engine().Unload();
}

bool DrillMediaCtrl::Play()
{
    // A start left pending would later rewind the music that begins here.
    CancelDelayedPlay();
    return Engine().Play();
}

bool DrillMediaCtrl::Pause()
{
    return Engine().Pause();
}

bool DrillMediaCtrl::Stop()
{
    CancelDelayedPlay();
    return Engine().Stop();
}

bool DrillMediaCtrl::Seek(int64_t ms)
{
    return Engine().SeekMs(ms);
}

int64_t DrillMediaCtrl::Tell()
{
    return Engine().GetPositionMs();
}

int64_t DrillMediaCtrl::Length()
{
    return Engine().GetLengthMs();
}

void DrillMediaCtrl::SetVolume(double volume)
{
    Engine().SetVolume(volume);
}

double DrillMediaCtrl::GetVolume()
{
    return Engine().GetVolume();
}

int DrillMediaCtrl::GetState()
{
    if (Engine().IsPlaying())
        return 2;
    if (Engine().IsPaused())
        return 1;
    return 0;
}

void DrillMediaCtrl::StopThread()
{
    if (!m_thread)
        return;
    // Cancel must precede Wait, or the caller would block for the rest of the delay.
    m_thread->Cancel();
    m_thread->Wait();
    m_thread.reset();
}

void DrillMediaCtrl::CancelDelayedPlay()
{
    StopThread();
    m_pendingStart = 0;
}

void DrillMediaCtrl::DelayedPlay(wxEvtHandler* handler, int64_t delayMs)
{
    CancelDelayedPlay();
    if (!handler)
        return;
    // Counting up before use makes the first number 1, leaving 0 to mean that no start is pending.
    const long number = ++m_startCounter;
    auto thread = std::make_unique<MediaThread>(handler, delayMs, number);
    // On failure the unique_ptr deletes the thread object and m_pendingStart stays 0, so nothing
    // is left pending.
    if (thread->Create() != wxTHREAD_NO_ERROR) {
        wxLogError("Can't create thread!");
        return;
    }
    if (thread->Run() != wxTHREAD_NO_ERROR) {
        wxLogError("Can't start thread!");
        return;
    }
    m_thread = std::move(thread);
    // With a delay of 0 the command may be queued before this line, but it is handled only once
    // the GUI thread is back in its event loop, when the number is in place.
    m_pendingStart = number;
}

// If start 1 was replaced by start 2, a queued command numbered 1 is dropped because
// m_pendingStart is 2, while the command numbered 2 passes.
void DrillMediaCtrl::OnDelayedPlay(wxCommandEvent& event)
{
    // A command of a cancelled or replaced start may still arrive from the queue.
    if (m_pendingStart == 0 || event.GetExtraLong() != m_pendingStart)
        return;
    CancelDelayedPlay();  // the thread has posted and ends: join it
    // Playback ended while the start waited (without performers nothing stops it).
    const DrillSetListSingleton::PerformerLink* performers = DrillSetListSingleton::GetInstance()->GetPerformerLink();
    if (performers && !performers->IsPlaying())
        return;
    Engine().SeekMs(0);
    Engine().Play();
}
