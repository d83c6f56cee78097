#pragma once
// The music player of the program: loads the show's music, starts, pauses, stops and seeks it and tells its
// position, all in milliseconds, forwarding to the audio engine whose lifetime it owns.
//
// Its one addition is the delayed start: when playback of the drill begins before the music does (a negative
// playhead time), a MediaThread waits out the gap and posts the delayed-play command (check-box command, id 99)
// to the handler, and the music starts from its beginning on the GUI thread. A delayed start can be cancelled:
// Stop, Play, a newer DelayedPlay and CancelDelayedPlay cancel it, and each start carries a number so that a
// command left in the event queue by a cancelled start is ignored; the music is never started twice. The thread
// is stopped and joined before the music control goes, and it posts nothing once it has been cancelled.

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class AudioEngine;

// Waits for a delay unless cancelled, then posts the delayed-play command with its start number.
class MediaThread : public wxThread {
public:
    MediaThread(wxEvtHandler* handler, int64_t delayMs, long startNumber);

    // Ends the wait. Once it returns the thread posts nothing more.
    void Cancel();

protected:
    ExitCode Entry() override;

private:
    wxEvtHandler* m_handler;
    int64_t m_delayMs;
    long m_startNumber;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_cancelled = false;
};

class DrillMediaCtrl : public wxEvtHandler {
public:
    static constexpr int kDelayedPlayId = 99;

    static DrillMediaCtrl* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    // Stops a pending delayed start, then deletes the control and the audio engine.
    static void DestroyInstance();

    // Normalises the name (environment variables, "~", ".", "..", made absolute against the working folder),
    // logs it and loads it. On success the normalised name is stored. A failed load keeps the music loaded
    // before (see AudioEngine::LoadFile); the result is false and the loaded flag tells whether music remains.
    bool Load(const wxString& fileName);
    // Why the last load failed, in a sentence for the user; empty after a success.
    wxString GetLoadFailure();
    // Tells the user that the music at path could not be loaded, and why: "Warning: the file ", the file's name
    // in double quotes, a line break, "Cannot be opened." and the reason of the last load on a line of its own,
    // in an error box captioned "Quorvant: Drill Design"; logged at error level after "<who>: ".
    void ReportLoadFailure(const wxString& path, const wxString& who);
    // Drops the loaded music; does nothing when none is loaded.
    static void Unload();
    // Whether the engine holds music; the name of the file it came from, empty when none.
    bool IsLoaded() const;
    wxString GetFileName() const;

    // The full path Load would open for a name.
    static wxString NormaliseName(const wxString& fileName);
    // Whether a drill in drillFolder reads its music from path as named: in the drill's folder or below it, or in
    // the Music content folder. path is a normalised full path; an empty drillFolder stands for a drill not saved
    // yet, which only the Music folder serves.
    static bool IsWhereDrillsReadMusic(const wxString& path, const wxString& drillFolder);
    // The name a drill in drillFolder keeps for music the user chose, so that the music is found again when the
    // drill is opened: the file itself where drills read music, else a copy kept in the Music folder (the chosen
    // name, logged, when no copy can be made).
    static wxString MusicPathToKeep(const wxString& chosen, const wxString& drillFolder);

    bool Play();
    bool Pause();
    // Stops and rewinds to the start; a pending delayed start is cancelled.
    bool Stop();
    bool Seek(int64_t ms);
    int64_t Tell();
    int64_t Length();
    void SetVolume(double volume);
    double GetVolume();
    // 2 playing, 1 paused, 0 otherwise.
    int GetState();

    // Starts the music from its beginning delayMs from now (on the GUI thread, through handler's event queue;
    // handler is normally the music control itself). Cancels a start that is still pending.
    void DelayedPlay(wxEvtHandler* handler, int64_t delayMs);
    // Cancels a pending delayed start; nothing happens when none is pending.
    void CancelDelayedPlay();
    // Whether a delayed start is waiting or its command has not been handled yet.
    bool IsDelayedPlayPending() const { return m_pendingStart != 0; }

    void OnDelayedPlay(wxCommandEvent& event);

private:
    DrillMediaCtrl();
    ~DrillMediaCtrl() override;

    // Cancels and joins the thread, if any.
    void StopThread();
    // The engine is looked up on every use and never kept: AudioEngine::DestroyInstance may delete it while this
    // control lives (the next use starts a fresh engine with nothing loaded).
    static AudioEngine& Engine();

    static DrillMediaCtrl* s_instance;

    std::unique_ptr<MediaThread> m_thread;
    long m_startCounter = 0;
    long m_pendingStart = 0;  // number of the start that may still begin the music; 0 for none

    wxDECLARE_EVENT_TABLE();
};
