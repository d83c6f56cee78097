#pragma once
// A scripted run of the real program, for the tests that start it under a virtual display. Off unless the
// environment variable QUORVANT_AUTOMATION holds a script: steps separated by ';', run one after another once
// the main frame's start-up has finished.
//
//   answers=yes,no     answers for the program's questions, in order (installed before the frame starts up;
//                      each question asked is written to the log as "Automation: asked <text>")
//   files=a.drl,       answers for the program's file dialogs, in order (an empty one cancels)
//   command=<id>       chooses the command of that id, as its menu item would
//   addperformer=x,y   adds a performer standing at (x, y) in every set
//   move=<n>,x,y       moves performer n to (x, y) at the current set, as dragging it would
//   report             writes every performer's position at the start of every set to the log
//   wait=<ms>          lets the program run on for a while
//   screenshot=<path>  saves what the screen shows of the main frame as PNG
//   change             marks the drill as changed since its last save
//   autosave           runs one autosave tick as if the frame were the active window
//   close              closes the main frame as the user would
//   kill               ends the process at once, as a crash would

#include "platform/Prompt.h"

#include <wx/timer.h>

#include <memory>
#include <vector>

class DrillFrame;

namespace qvt::app {

class Automation : public wxEvtHandler {
public:
    static constexpr const char* kEnvironmentVariable = "QUORVANT_AUTOMATION";

    // Null when no script is set.
    static std::unique_ptr<Automation> FromEnvironment();
    explicit Automation(const wxString& script);
    ~Automation() override;

    // Runs the steps once the frame's start-up has finished.
    void Start(DrillFrame& frame);

private:
    // Logs each question, then answers it from the script.
    class LoggingPrompt : public platform::ScriptedPrompt {
    public:
        int MessageBox(const wxString& message, const wxString& caption, long style) override;
    };

    void OnTimer(wxTimerEvent& event);
    // Runs the next step; false when the script is done.
    bool RunStep(const wxString& step);
    bool SaveScreenshot(const wxString& path);
    void MovePerformer(const wxString& arguments);
    void ReportPositions();

    wxArrayString m_steps;
    size_t m_next = 0;
    DrillFrame* m_frame = nullptr;
    wxTimer m_timer;
    LoggingPrompt m_prompt;
    std::unique_ptr<platform::ScopedPrompt> m_installed;
};

}  // namespace qvt::app
