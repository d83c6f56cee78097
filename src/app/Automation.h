#pragma once
// A scripted run of the real program, for the tests that start it under a virtual display. Off unless the
// environment variable QUORVANT_AUTOMATION holds a script: steps separated by ';', run one after another once
// the main frame's start-up has finished.
//
//   answers=yes,no     answers for the program's questions, in order (installed before the frame starts up;
//                      each question asked is written to the log as "Automation: asked <text>", one that no
//                      answer was left for, and a file dialog likewise, as "Automation: unanswered <text>")
//   files=a.drl,       answers for the program's file dialogs, in order (an empty one cancels)
//   answer=yes         one more answer for the questions, queued when the step runs (yes, no, ok or cancel)
//   pagesetup=ok       the next page setup dialog is the system's own, answered with its keys (ok: Alt+A, its
//                      Apply; cancel: Escape) once it is shown
//   print=ok           the next print dialog is the system's own, answered with its keys (ok: Down and Return,
//                      the first printer of its list, "Print to File" where no other is set up; cancel: Escape)
//                      A page setup or print dialog that no step scripted is answered as cancelled, unshown.
//   otherwise=no       the answer to any question no step scripted, from the start (yes, no, ok or cancel)
//   file=<path>        one more answer for the file dialogs, queued when the step runs (empty: cancel)
//   command=<id>       chooses the command of that id, as its menu item would
//   modal=<id>         chooses the command of that id, whose dialog holds the event loop: the steps that follow
//                      run inside the dialog, and the script goes on after it once it has closed
//   exportdialog=<what>  in the export dialog: all or none (its buttons), tick,<i>,<j>... (ticks those lines),
//                      select,<i> (selects the line, showing its description), export or cancel (its buttons)
//   dialogshot=<path>  saves what the screen shows of the open dialog as PNG
//   tool=<id>          waits until the tool of that id is the open one (logged as given up after five seconds)
//   open=<path>        File > Open with that file chosen in its dialog
//   saveas=<path>      File > Save As to that file (a production file it then asks for is not made)
//   discard            answers No to the unsaved-changes question the next open or close asks, when it will
//   view=2d|3d|page    the top view, the 3D view or the drill page, as the View menu chooses them
//   select=<i>         makes the performer at index i of the list the selection
//   drag=<i>,dx,dy     drags the performer at index i of the list by (dx, dy) field units with the mouse in the
//                      field view shown (press, four moves, release)
//   press=x,y[,key]    presses and releases the left button at the field point (x, y) in the field view or on
//                      the drill page shown, with the key held (alt or ctrl; none when not given)
//   fielddrag=x0,y0,x1,y1  presses at the first field point in the field view or on the drill page shown, moves
//                      to the second in four steps and releases there
//   dropon=<i>,<f>,<d> drags the performer at index i of the list onto dot d of form f of the current subset with
//                      the mouse in the field view shown (press, four moves, release)
//   button=<label>[,n] clicks the control of the tool pane that shows that label (the nth of them, from 1)
//   type=<caption>,<text>  types the text into the tool pane's input under that caption and presses Enter
//   pick=<text>        chooses the item showing that text in the tool pane's tree or choice
//   forms              writes the forms of the current subset to the log, one line each ("Automation: form <i>
//                      type=... dots=... nodes=x,y smooth,... segment=...": the nodes of a curve, of a block's
//                      outline or of a clone's points, each followed by s when it is smooth; a clone's pivot)
//   play=<counts>      plays the drill from its first set (Play All) until that many counts have passed (or the
//                      drill ended), then stops, leaving the moment at the count playback reached
//   settle             waits until the frame keeps its size and no event waits (a window manager is done with it)
//   size=w,h           gives the main frame that size (restored first when maximised)
//   maximize           maximises the main frame
//   state              writes the drill's shape, the window's state, what the information panel shows, the
//                      field view's camera (zoom and focus) and the print arrows of the current subset
//                      (tail>head, field units) to the log ("Automation: state ...")
//   addperformer=x,y   adds a performer standing at (x, y) in every set
//   move=<n>,x,y       moves performer n to (x, y) at the current set, as dragging it would
//   report             writes every performer's position at the start of every set to the log
//   wait=<ms>          lets the program run on for a while
//   screenshot=<path>  saves what the screen shows of the main frame as PNG
//   dialog=<text>      waits until the open dialog (the modal one shown last) has a title holding
//                      the text and the page of its web view, if any, has loaded (logged as given up after ten
//                      seconds)
//   dialogselect=<row> selects that row of the list of the open dialog (a list, or the first list box it shows,
//                      whose row may also be given by the text it shows), as a click on it would
//   dialogpress=<label>  presses the button with that caption in the open dialog (queued, so that a dialog it
//                      opens runs after the step), a skinned one too; #<id> presses the one of that window id
//   dialogshows=<text> waits until the open dialog shows a label or button reading that text (a wizard's page)
//   dialogchoose=<text>  chooses the item showing that text in a drop-down list the open dialog shows
//   startupwizard      lets the start-up open the new-drill wizard when it neither recovers nor opens a drill, as
//                      it does for the user (a scripted run starts without it otherwise); the steps that follow
//                      run inside it
//   change             marks the drill as changed since its last save
//   autosave           runs one autosave tick as if the frame were the active window
//   close              closes the main frame as the user would
//   kill               ends the process at once, as a crash would
// A dialog that the frame's start-up holds open (the question whether to send the last run's log) takes the steps
// before the start-up has ended; the steps after it wait for the start-up again.
// Each step is logged as "Automation: <step>" before it runs, and "Automation: done" follows the last one.
//
// Apart from the script, QUORVANT_EXIT_AT_FIRST_PAINT (any value) ends the process as soon as the main view (the
// 3D canvas or the drill page) has painted its first frame: start-up is measured so (bench/StartupBench).
// QUORVANT_EXIT_AT_FIRST_IDLE ends it at the first idle moment after the main frame's own start-up has run
// (bench/WebStartupBench).

#include "foundation/Vector.h"
#include "platform/Prompt.h"

#include <wx/timer.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class DrillFrame;

namespace qvt::app {

// Presses keys into a dialog of the system's own (page setup, print) while it is shown, as the user answers it: the toolkit runs such a dialog in a loop of its own, in which the timer still ticks. The keys go again
// on later ticks while the dialog stays (a print dialog takes Return only once its printer list has loaded); after
// a while the dialog is cancelled with Escape and the automation logs that it gave up.
class SystemDialogKeys : public wxEvtHandler {
public:
    struct Key {
        int code;
        int modifiers;
    };
    // frame: the program's main window, which keeps the focus once the dialog has gone.
    explicit SystemDialogKeys(const wxWindow& frame);
    ~SystemDialogKeys() override;
    void Start(const std::vector<Key>& keys);
    void Stop();

private:
    void OnTimer(wxTimerEvent& event);

    const wxWindow& m_frame;
    std::vector<Key> m_keys;
    wxTimer m_timer;
    wxLongLong m_deadline;
};

class Automation : public wxEvtHandler {
public:
    static constexpr const char* kEnvironmentVariable = "QUORVANT_AUTOMATION";
    static constexpr const char* kExitAtFirstPaintVariable = "QUORVANT_EXIT_AT_FIRST_PAINT";
    static constexpr const char* kExitAtFirstIdleVariable = "QUORVANT_EXIT_AT_FIRST_IDLE";

    // Watches for the main view's first paint when QUORVANT_EXIT_AT_FIRST_PAINT is set, and for the first idle
    // moment after the frame's start-up when QUORVANT_EXIT_AT_FIRST_IDLE is; nothing otherwise.
    static void InstallFirstPaintExit();

    // Null when no script is set.
    static std::unique_ptr<Automation> FromEnvironment();
    explicit Automation(const wxString& script);
    ~Automation() override;

    // Runs the steps once the frame's start-up has finished.
    void Start(DrillFrame& frame);
    // Whether the script lets the start-up open the new-drill wizard (the step "startupwizard").
    bool LetsStartupWizardOpen() const { return m_steps.Index("startupwizard") != wxNOT_FOUND; }

private:
    // Logs each question, then answers it from the script.
    class LoggingPrompt : public platform::ScriptedPrompt {
    public:
        int MessageBox(const wxString& message, const wxString& caption, long style) override;
        wxString OpenFile(const wxString& message, const wxString& folder, const wxString& file,
                          const wxString& wildcard) override;
        wxString SaveFile(const wxString& message, const wxString& folder, const wxString& file,
                          const wxString& wildcard) override;
        platform::PrintResult Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout) override;
        bool SetUpPage(wxWindow* parent, wxPageSetupDialogData& data) override;
        // The keys that answer the next print and page setup dialogs, shown for real.
        std::deque<std::vector<SystemDialogKeys::Key>> m_printKeys;
        std::deque<std::vector<SystemDialogKeys::Key>> m_pageSetupKeys;
        // Presses them; made when the frame is known.
        std::unique_ptr<SystemDialogKeys> m_dialogKeys;
        // While set, a question or file dialog with no answer left is cancelled without a word (the production
        // file that a Save As may ask for).
        bool m_cancelQuietly = false;
        // The answer to a question that no step scripted (logged as "Automation: unscripted <text>"); unset, it
        // is cancelled and logged as unanswered.
        int m_otherwise = 0;

    private:
        wxString Logged(const wxString& message, const wxString& answer, int unansweredBefore) const;
    };

    // A step that goes on until a condition holds: asked on each tick, given up (logged) at the deadline.
    struct Waiting {
        std::function<bool()> done;
        std::function<void()> then;
        wxLongLong deadline;
    };

    void OnTimer(wxTimerEvent& event);
    // Runs the next step; false when the script must wait (a timer or a condition) or is done.
    bool RunStep(const wxString& step);
    bool SaveScreenshot(const wxString& path);
    bool SaveDialogScreenshot(const wxString& path);
    bool SaveWindowShot(wxWindow& window, const wxString& path);
    // Chooses a command whose handler shows a modal dialog; the script's next steps run inside it.
    void RunModal(int id);
    bool ModalDialogOpen() const;
    void UseExportDialog(const wxString& what);
    void SelectDialogRow(const wxString& row);
    void PressDialogButton(const wxString& label);
    void ChooseInDialog(const wxString& text);
    void MovePerformer(const wxString& arguments);
    void ReportPositions();
    void ShowView(const wxString& view);
    void SelectPerformer(const wxString& arguments);
    void DragPerformer(const wxString& arguments);
    // A press at the first field point, moves through the others and the release at the last, in the field view
    // or on the drill page shown, with the modifier keys held (platform/KeyState.h); false, logged, when no view
    // shows them.
    bool Stroke(const std::vector<VECTOR3>& points, std::initializer_list<int> keys);
    // The window showing the field and the window points of the field points in it: the drill page when it is
    // shown, else the field view, brought over the points when they lie off it. Null, logged, when none shows them.
    wxWindow* StrokeWindow(const std::vector<VECTOR3>& points, std::vector<wxPoint>& at);
    void PressAt(const wxString& arguments);
    void DragOnField(const wxString& arguments);
    void DropOnDot(const wxString& arguments);
    // The steps on the tool pane's controls; false (logged) when the pane has no such control.
    bool RunPaneStep(const wxString& step);
    void ReportForms();
    // Starts playback and waits until the counts have passed; false when nothing could be played.
    bool Play(const wxString& arguments);
    void Settle();
    void ResizeFrame(const wxString& arguments);
    void ReportState();
    void WaitUntil(std::function<bool()> done, std::function<void()> then, int timeoutMs);

    wxArrayString m_steps;
    size_t m_next = 0;
    DrillFrame* m_frame = nullptr;
    wxTimer m_timer;
    LoggingPrompt m_prompt;
    std::unique_ptr<platform::ScopedPrompt> m_installed;
    std::unique_ptr<Waiting> m_waiting;
    // How many commands run by modal= have not returned yet.
    int m_inModal = 0;
};

}  // namespace qvt::app
