/*
 * Drives the running program from a script held in an environment variable, whose steps are
 * separated by semicolons. A one-shot timer takes the steps in order: one that ends at once lets
 * the loop go on to the next, and one that has to wait leaves the loop and relies on a stored
 * condition or a dialog's own event loop to bring the timer back. Questions and file dialogs that
 * a step's command raises are answered from queues, so an answer has to be queued before the
 * command that asks. Outcomes go to the log, where the report steps also write the program's
 * state. The object takes over the prompts when it is built and runs no step until Start has given
 * it the frame. Apart from the script, two event filters can end the process at its first
 * main-view paint or first idle moment.
 */
#include "app/Automation.h"

#include "app/PaneControls.h"

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormClone.h"
#include "forms/Dot.h"
#include "foundation/Bezier.h"
#include "frame/CommandTable.h"
#include "frame/DrillFrame.h"
#include "frame/InfoPanel.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "timeline/TimelineCommands.h"
#include "tools/EditCommands.h"
#include "tools/ToolSingleton.h"
#include "platform/FocusState.h"
#include "platform/KeyState.h"
#include "platform/ScreenReader.h"
#include "platform/SkinWindow.h"
#include "show/DialogExport.h"
#include "undo/UndoSingleton.h"
#include "views/Camera.h"
#include "views/GL_Window.h"
#include "views/DrillPanel.h"
#include "views/PanelMain.h"
#include "webui/DialogVersionUpdate.h"

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/toplevel.h>
#include <wx/glcanvas.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace qvt::app {

namespace {
// Script waits look again at a quarter of this, every 25 ms; the system dialog keys use it whole
// and threefold.
constexpr int kPollMs = 100;
// A tool opens at once or from an event posted by the command that opens it.
constexpr int kToolOpenMs = 5000;
// Long enough for the deferred textures of a venue under the sanitizer build on a loaded machine (over 10 s there);
// a settle that never comes is still reported.
constexpr int kSettleMs = 30000;
// A dialog opens once the answer that shows it has come, and one that the start-up shows once the start-up has
// ended: as long as a settle may take (the start-up's notes came after 11 s under the sanitizer build on a loaded
// machine); a dialog that never comes is still reported.
constexpr int kDialogMs = kSettleMs;

// The modal dialog that is open, if any: the top-level window shown last (a dialog opened over another comes later).
wxDialog* OpenDialog()
{
    // A modeless dialog, or one whose modal loop has ended but which still exists, is passed over,
    // since IsModal is false for it.
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious())
        if (auto* dialog = dynamic_cast<wxDialog*>(node->GetData()); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

// A window of the dialog's, its children's children too, that is a T and passes the test.
template <class T>
T* FindInDialog(wxWindow* parent, const std::function<bool(T*)>& test)
{
    // Depth first: a child is tested before its own children, and the first match in child order
    // wins. Where a dialog holds several windows of the type, the test has to rule out the
    // unwanted ones, the hidden ones for instance.
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child); found && test(found))
            return found;
        // A window's children include the top-level windows it owns, so without this a dialog
        // opened over the searched one would be searched as part of it.
        if (dynamic_cast<wxDialog*>(child))
            continue;  // a dialog of its own
        if (T* inner = FindInDialog<T>(child, test))
            return inner;
    }
    return nullptr;
}

// Ends the process once the first paint of the main view has been handled.
class FirstPaintExit : public wxEventFilter {
public:
    // A filter sees an event before the window's handlers do, so the paint has not been drawn yet
    // at this point. Event_Skip lets the event go on to its window as usual.
    int FilterEvent(wxEvent& event) override
    {
        if (m_seen || event.GetEventType() != wxEVT_PAINT)
            return Event_Skip;
        const auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        // The main view is either a GL canvas or the window named DrillPanel; the paints of other
        // windows do not count as the first one.
        if (!window || !(dynamic_cast<const wxGLCanvas*>(window) || window->GetName() == "DrillPanel"))
            return Event_Skip;
        // Set before the paint is handled below: ProcessEvent runs the filters again for the same
        // event, and without the flag this method would call itself without end.
        m_seen = true;
        if (dynamic_cast<const wxGLCanvas*>(window)) {
            // A GL view's frame is on the screen once its paint has swapped the buffers and the display server
            // has taken them: let the view handle the paint now and end there. Waiting for the queue instead would
            // also count what the program does after its first frame (the frame's set-up queued at start, and
            // the frame that follows it).
            window->GetEventHandler()->ProcessEvent(event);
            qvt::platform::SyncDisplay();
            // _Exit runs no destructors or exit handlers and need not flush the C streams, so
            // buffered output would be lost without this.
            std::fflush(nullptr);
            std::_Exit(0);
        }
        // Other windows paint into the toolkit's buffer, which reaches the screen once the paint has returned.
        wxTheApp->CallAfter([] {
            std::fflush(nullptr);
            std::_Exit(0);
        });
        return Event_Skip;
    }

private:
    bool m_seen = false;
};
} // namespace

// Ends the process at the first idle moment after the main frame's own start-up has run.
class FirstIdleExit : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        // Idle events can come before there is a frame, so the instance is tested before it is
        // asked whether it has started.
        if (event.GetEventType() == wxEVT_IDLE && DrillFrame::GetInstance() && DrillFrame::GetInstance()->HasStarted()) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return Event_Skip;
    }
};

// With a null second argument wxGetEnv only tells whether the variable exists, so its value plays
// no part. Both filters may be installed together; the one whose moment comes first ends the
// process.
void Automation::InstallFirstPaintExit()
{
    // Each lives as long as the process: a measured start never gets to remove it.
    if (wxGetEnv(kExitAtFirstPaintVariable, nullptr))
        wxEvtHandler::AddFilter(new FirstPaintExit);
    if (wxGetEnv(kExitAtFirstIdleVariable, nullptr))
        wxEvtHandler::AddFilter(new FirstIdleExit);
}

// Lets the scripted prompt answer and finds out whether it had an answer queued by comparing its
// Unanswered count before and after the call. A changed count means that the queue had nothing for
// this question.
int Automation::LoggingPrompt::MessageBox(const wxString& message, const wxString& caption, long style)
{
    const int unanswered = Unanswered();
    int answer = ScriptedPrompt::MessageBox(message, caption, style);
    // The fallback from "otherwise=" applies only to a question the queue could not answer, and 0
    // means that none was given. With "otherwise=no" an unscripted question returns wxNO and is
    // logged as unscripted; without it the scripted prompt's own result stands and is logged as
    // unanswered.
    if (Unanswered() != unanswered && m_otherwise != 0 && !m_cancelQuietly) {
        answer = m_otherwise;
        wxLogStatus("Automation: unscripted \"%s\"", message);
    } else if (Unanswered() != unanswered && !m_cancelQuietly) {
        wxLogStatus("Automation: unanswered \"%s\"", message);
    }
    // A code other than yes, no or ok is logged as "cancel".
    wxLogStatus("Automation: asked \"%s\", answered %s", message,
                answer == wxYES ? "yes" : answer == wxNO ? "no" : answer == wxOK ? "ok" : "cancel");
    return answer;
}

wxString Automation::LoggingPrompt::OpenFile(const wxString& message, const wxString& folder, const wxString& file,
                                            const wxString& wildcard)
{
    // Read in a statement of its own: the order in which a call's arguments are evaluated is not
    // fixed, so reading it inside the call below could give the count after the dialog instead of
    // before.
    const int unanswered = Unanswered();
    return Logged(message, ScriptedPrompt::OpenFile(message, folder, file, wildcard), unanswered);
}

wxString Automation::LoggingPrompt::SaveFile(const wxString& message, const wxString& folder, const wxString& file,
                                            const wxString& wildcard)
{
    const int unanswered = Unanswered();
    return Logged(message, ScriptedPrompt::SaveFile(message, folder, file, wildcard), unanswered);
}

// Hands the answer back unchanged. A dialog without a queued answer gives two log lines, the
// unanswered one and the answer itself, unless m_cancelQuietly drops the first.
wxString Automation::LoggingPrompt::Logged(const wxString& message, const wxString& answer, int unansweredBefore) const
{
    if (Unanswered() != unansweredBefore && !m_cancelQuietly)
        wxLogStatus("Automation: unanswered file dialog \"%s\"", message);
    wxLogStatus("Automation: file dialog \"%s\", answered \"%s\"", message, answer);
    return answer;
}

// Shows the real print dialog and has it answered by key presses. The Print call blocks until the
// dialog is gone, so the keys are started first and are pressed by a timer that runs in the
// dialog's event loop.
platform::PrintResult Automation::LoggingPrompt::Print(wxWindow* parent, wxPrintDialogData& data,
                                                      wxPrintout& printout)
{
    // The key presser exists only once Automation::Start has run; before that, or with no keys
    // queued, the scripted prompt answers and no real dialog is opened.
    if (m_printKeys.empty() || !m_dialogKeys) {
        wxLogStatus("Automation: unanswered print dialog");
        return ScriptedPrompt::Print(parent, data, printout);
    }
    m_dialogKeys->Start(m_printKeys.front());
    m_printKeys.pop_front();
    const platform::PrintResult result = platform::DialogPrompt().Print(parent, data, printout);
    // Without the stop the timer would go on looking and would press these keys in the next system
    // dialog to get the focus.
    m_dialogKeys->Stop();
    wxLogStatus("Automation: print dialog %s", result == platform::PrintResult::Printed     ? "printed"
                                               : result == platform::PrintResult::Cancelled ? "cancelled"
                                                                                            : "failed");
    return result;
}

// Works as Print does, with a queue of its own, so "print=" and "pagesetup=" steps do not use up
// each other's keys.
bool Automation::LoggingPrompt::SetUpPage(wxWindow* parent, wxPageSetupDialogData& data)
{
    if (m_pageSetupKeys.empty() || !m_dialogKeys) {
        wxLogStatus("Automation: unanswered page setup dialog");
        return ScriptedPrompt::SetUpPage(parent, data);
    }
    m_dialogKeys->Start(m_pageSetupKeys.front());
    m_pageSetupKeys.pop_front();
    const bool applied = platform::DialogPrompt().SetUpPage(parent, data);
    m_dialogKeys->Stop();
    wxLogStatus("Automation: page setup dialog %s", applied ? "applied" : "cancelled");
    return applied;
}

namespace {
// How long the keys are pressed again before a system dialog is cancelled.
constexpr int kSystemDialogMs = 20000;
}  // namespace

// Keeps a reference to the frame, not a copy, so the frame has to outlive this object.
SystemDialogKeys::SystemDialogKeys(const wxWindow& frame) : m_frame(frame), m_timer(this)
{
    Bind(wxEVT_TIMER, &SystemDialogKeys::OnTimer, this);
}

SystemDialogKeys::~SystemDialogKeys()
{
    m_timer.Stop();
}

// Copies the keys, so the caller may drop its own list straight after. Setting both members anew
// also clears what a dialog that was given up on left behind, its Escape key and its expired
// deadline.
void SystemDialogKeys::Start(const std::vector<Key>& keys)
{
    m_keys = keys;
    m_deadline = wxGetLocalTimeMillis() + kSystemDialogMs;
    m_timer.StartOnce(kPollMs);
}

void SystemDialogKeys::Stop()
{
    m_timer.Stop();
}

// One look for a system dialog. While none has the focus it looks again after 100 ms; once one
// has, the whole key list is pressed, and pressed again on later looks for as long as a dialog is
// found. Only Stop ends the cycle.
void SystemDialogKeys::OnTimer(wxTimerEvent&)
{
    const wxString focused = platform::FocusShownDialog(m_frame.GetLabel());
    // The dialog is not shown yet, or has gone and the program is at work on its answer.
    if (focused.empty()) {
        m_timer.StartOnce(kPollMs);
        return;
    }
    // The deadline counts from Start and not from the moment the dialog appears. Past it the keys
    // are replaced for good, so later looks press Escape too.
    if (wxGetLocalTimeMillis() > m_deadline) {
        wxLogWarning("Automation: gave up answering the dialog \"%s\"", focused);
        m_keys = {{WXK_ESCAPE, wxMOD_NONE}};
    }
    wxLogStatus("Automation: keys pressed in the dialog \"%s\"", focused);
    wxUIActionSimulator keyboard;
    for (const Key& key : m_keys)
        keyboard.Char(key.code, key.modifiers);
    // 300 ms instead of 100, which gives the dialog time to act on the keys and close before they
    // are pressed again.
    m_timer.StartOnce(3 * kPollMs);
}

namespace {

// Text other than the three words, a misspelt one included, counts as cancel.
int AnswerCode(const wxString& answer)
{
    return answer == "yes" ? wxYES : answer == "no" ? wxNO : answer == "ok" ? wxOK : wxCANCEL;
}

// The numbers of a step's arguments; false unless there are exactly `count`.
bool ParseNumbers(const wxString& arguments, size_t count, std::vector<double>& numbers)
{
    // ToCDouble takes a point as the decimal mark whatever the locale. After a false return the
    // vector may hold the numbers read so far, or too many, so callers must not use it then.
    numbers.clear();
    for (const wxString& value : wxStringTokenize(arguments, ",")) {
        double number = 0;
        if (!value.ToCDouble(&number))
            return false;
        numbers.push_back(number);
    }
    return numbers.size() == count;
}

}  // namespace

// Returns null when the variable is unset or empty, which means that no automation is wanted;
// otherwise the caller owns the object and still has to call Start.
std::unique_ptr<Automation> Automation::FromEnvironment()
{
    wxString script;
    if (!wxGetEnv(kEnvironmentVariable, &script) || script.empty())
        return nullptr;
    return std::make_unique<Automation>(script);
}

// Sorts the script into settings and steps. "answers=", "otherwise=" and "files=" take effect
// here, wherever they stand, while "answer=" and "file=" stay steps and queue when their turn
// comes. From "view=3d;answers=yes,no;close" the steps are view=3d and close, and yes and no are
// queued before either of them runs.
Automation::Automation(const wxString& script) : m_timer(this)
{
    for (const wxString& step : wxStringTokenize(script, ";")) {
        if (step.StartsWith("answers=")) {
            for (const wxString& answer : wxStringTokenize(step.Mid(8), ","))
                m_prompt.AnswerMessageBox(AnswerCode(answer));
        } else if (step.StartsWith("otherwise=")) {
            m_prompt.m_otherwise = AnswerCode(step.Mid(10));
        } else if (step.StartsWith("files=")) {
            // Empty names are kept, a last one too, so that answers stay matched to their dialogs
            // by position: "files=a," queues two answers, a and an empty one.
            for (const wxString& file : wxStringTokenize(step.Mid(6), ",", wxTOKEN_RET_EMPTY_ALL))
                m_prompt.AnswerFileDialog(file);
        } else {
            m_steps.Add(step);
        }
    }
    // From here on the program's prompts go to m_prompt, so a question asked between construction
    // and Start is already answered from the queues.
    m_installed = std::make_unique<platform::ScopedPrompt>(m_prompt);
    Bind(wxEVT_TIMER, &Automation::OnTimer, this);
    wxLogStatus("Automation: %zu steps", m_steps.size());
}

Automation::~Automation()
{
    m_timer.Stop();
}

// Must come before the first tick, because OnTimer uses m_frame without a test. The key presser is
// made here since it needs the frame.
void Automation::Start(DrillFrame& frame)
{
    m_frame = &frame;
    m_prompt.m_dialogKeys = std::make_unique<SystemDialogKeys>(frame);
    m_timer.StartOnce(kPollMs);
}

// Does one turn of the script: holds back until the start-up has ended, then settles a pending
// wait, then runs steps until one asks to pause. The timer fires once per start, so a path that
// leaves without starting it again relies on something else to resume the script.
void Automation::OnTimer(wxTimerEvent&)
{
    // A dialog that the start-up holds open (the log question) takes the steps before the start-up has ended.
    if (!m_frame->HasStarted() && !ModalDialogOpen()) {
        m_timer.StartOnce(kPollMs);
        return;
    }
    if (m_waiting) {
        // Tested before the clock, so a condition that has come true counts as met even when this
        // look comes after the deadline.
        const bool done = m_waiting->done();
        if (!done && wxGetLocalTimeMillis() < m_waiting->deadline) {
            m_timer.StartOnce(kPollMs / 4);
            return;
        }
        // m_next was moved on when the step was taken, so here it is the number of the waiting
        // step counted from 1. Settings taken out by the constructor are not counted.
        if (!done)
            wxLogWarning("Automation: gave up waiting on step %zu", m_next);
        // Taken out of the member before the follow-up runs, so that m_waiting is already clear if
        // the follow-up handles events or starts a wait of its own. The follow-up runs after a
        // timeout too.
        const std::unique_ptr<Waiting> waiting = std::move(m_waiting);
        waiting->then();
    }
    while (m_next < m_steps.size()) {
        // Steps that follow a modal dialog's close wait until its command has returned (RunModal goes on then).
        if (m_inModal > 0 && !ModalDialogOpen())
            return;
        // m_next moves on before the step runs: a "modal=" step re-enters this method from the
        // dialog's event loop, and that inner call has to go on with the following step instead of
        // running the same one again.
        const wxString step = m_steps[m_next++];
        if (step.empty())
            continue;
        wxLogStatus("Automation: %s", step);
        if (step.StartsWith("wait=")) {
            long ms = 0;
            step.Mid(5).ToLong(&ms);
            m_timer.StartOnce(static_cast<int>(ms));
            return;
        }
        // False means that the script pauses here; the step itself has seen to what resumes it, if
        // anything does.
        if (!RunStep(step))
            return;
    }
    wxLogStatus("Automation: done");
}

// Replaces the current wait, so there is one at a time. The first look comes 25 ms later and not
// at once, and both functions run after the caller has returned, so they must not hold references
// to its local variables.
void Automation::WaitUntil(std::function<bool()> done, std::function<void()> then, int timeoutMs)
{
    m_waiting = std::make_unique<Waiting>(Waiting{std::move(done), std::move(then), wxGetLocalTimeMillis() + timeoutMs});
    m_timer.StartOnce(kPollMs / 4);
}

// Returns true when the next step may follow at once and false when the loop has to stop. The
// equals sign is part of the prefixes, so "dialog=" does not match "dialogselect=3" and the order
// of the tests is free. The number given to Mid has to be the length of the prefix with its equals
// sign, 7 for "saveas=".
bool Automation::RunStep(const wxString& step)
{
    if (step.StartsWith("answer=")) {
        m_prompt.AnswerMessageBox(AnswerCode(step.Mid(7)));
        return true;
    }
    if (step.StartsWith("file=")) {
        m_prompt.AnswerFileDialog(step.Mid(5));
        return true;
    }
    // Only queues the keys; they are pressed when a later command opens the page setup dialog.
    // Anything but "ok" presses Escape.
    if (step.StartsWith("pagesetup=")) {
        using Key = SystemDialogKeys::Key;
        m_prompt.m_pageSetupKeys.push_back(step.Mid(10) == "ok" ? std::vector<Key>{{'a', wxMOD_ALT}}
                                                                : std::vector<Key>{{WXK_ESCAPE, wxMOD_NONE}});
        return true;
    }
    // The keys for "ok" are sent as one sequence, and the whole sequence is repeated if a dialog
    // still has the focus at a later look.
    if (step.StartsWith("print=")) {
        using Key = SystemDialogKeys::Key;
        m_prompt.m_printKeys.push_back(step.Mid(6) == "ok"
                                           ? std::vector<Key>{{WXK_DOWN, wxMOD_NONE}, {WXK_RETURN, wxMOD_NONE}}
                                           : std::vector<Key>{{WXK_ESCAPE, wxMOD_NONE}});
        return true;
    }
    // The file name is queued first because ProcessWindowEvent runs the command, file dialog
    // included, before it returns.
    if (step.StartsWith("open=")) {
        m_prompt.AnswerFileDialog(step.Mid(5));
        wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
        open.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(open);
        return true;
    }
    if (step == "discard") {
        // The unsaved-changes question that the next open or close asks is answered No (nothing is queued when
        // the drill has no unsaved changes, so no answer is left over).
        if (m_frame->GetDocument().HasUnsavedChanges()) {
            wxLogStatus("Automation: unsaved changes discarded");
            m_prompt.AnswerMessageBox(wxNO);
        }
        return true;
    }
    if (step.StartsWith("saveas=")) {
        m_prompt.AnswerFileDialog(step.Mid(7));
        // Covers this one command. A prompt that finds no answer while it is set is still logged
        // with its result, but not reported as unanswered, and the "otherwise=" fallback is not
        // used for it.
        m_prompt.m_cancelQuietly = true;
        wxCommandEvent save(wxEVT_MENU, wxID_SAVEAS);
        save.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(save);
        m_prompt.m_cancelQuietly = false;
        return true;
    }
    if (step.StartsWith("view=")) {
        ShowView(step.Mid(5));
        return true;
    }
    if (step.StartsWith("select=")) {
        SelectPerformer(step.Mid(7));
        return true;
    }
    if (step.StartsWith("drag=")) {
        DragPerformer(step.Mid(5));
        return true;
    }
    if (step.StartsWith("press=")) {
        PressAt(step.Mid(6));
        return true;
    }
    if (step.StartsWith("fielddrag=")) {
        DragOnField(step.Mid(10));
        return true;
    }
    if (step == "forms") {
        ReportForms();
        return true;
    }
    if (step.StartsWith("dropon=")) {
        DropOnDot(step.Mid(7));
        return true;
    }
    // The result is not used: a control that cannot be found is logged and the script goes on.
    if (step.StartsWith("button=") || step.StartsWith("type=") || step.StartsWith("pick=")) {
        RunPaneStep(step);
        return true;
    }
    // Turned round because Play returns true when it has set up a wait, while true from here would
    // run the next step during playback.
    if (step.StartsWith("play="))
        return !Play(step.Mid(5));
    if (step.StartsWith("size=")) {
        ResizeFrame(step.Mid(5));
        return true;
    }
    if (step == "maximize") {
        m_frame->Maximize();
        return true;
    }
    if (step == "state") {
        ReportState();
        return true;
    }
    if (step == "settle") {
        Settle();
        return false;
    }
    if (step.StartsWith("screenshot=")) {
        SaveScreenshot(step.Mid(11));
        return true;
    }
    if (step.StartsWith("dialog=")) {
        // Captured by value below, since the condition is tested after this function has returned.
        const wxString text = step.Mid(7);
        // Shown, and its page (if it shows one) loaded.
        WaitUntil(
            [text] {
                // With no dialog open, top and notes are both null and the test fails. For other
                // kinds of dialog only notes is null, and a title that contains the text is
                // enough.
                wxDialog* top = OpenDialog();
                const auto* notes = dynamic_cast<const webui::DialogVersionUpdate*>(top);
                return top && top->GetTitle().Contains(text) && (!notes || notes->IsPageLoaded());
            },
            [] {}, kDialogMs);
        return false;
    }
    if (step.StartsWith("dialogselect=")) {
        SelectDialogRow(step.Mid(13));
        return true;
    }
    if (step.StartsWith("dialogpress=")) {
        PressDialogButton(step.Mid(12));
        return true;
    }
    if (step.StartsWith("dialogshows=")) {
        const wxString text = step.Mid(12);
        // Unlike "dialog=", which accepts part of a title, this needs a control whose whole label
        // equals the text and which can be seen, so a label on a hidden page does not end the
        // wait.
        WaitUntil(
            [text] {
                wxDialog* top = OpenDialog();
                return top && FindInDialog<wxControl>(top, [&text](wxControl* control) {
                           return control->GetLabel() == text && control->IsShownOnScreen();
                       });
            },
            [] {}, kDialogMs);
        return false;
    }
    if (step.StartsWith("dialogchoose=")) {
        ChooseInDialog(step.Mid(13));
        return true;
    }
    // Accepted without any action, so a script that names it gets no unknown-step warning.
    if (step == "startupwizard")
        return true;
    // Clears the saved mark without making an edit, so nothing in the drill itself moves.
    if (step == "change") {
        UndoSingleton::GetInstance()->SetSaved(false);
        return true;
    }
    if (step == "autosave") {
        // Lives through the tick below and is gone at the end of this block, before the next step
        // runs.
        platform::ScopedFocusState active(nullptr, true);
        m_frame->AutoSaveTick();
        return true;
    }
    // The close may be vetoed, and nothing is armed to resume the script, so outside a "modal="
    // step it ends here either way.
    if (step == "close") {
        m_frame->Close(false);
        return false;
    }
    // RunModal looks after the timer itself, before and after the command.
    if (step.StartsWith("modal=")) {
        long id = 0;
        step.Mid(6).ToLong(&id);
        RunModal(static_cast<int>(id));
        return false;
    }
    if (step.StartsWith("exportdialog=")) {
        UseExportDialog(step.Mid(13));
        return true;
    }
    if (step.StartsWith("dialogshot=")) {
        SaveDialogScreenshot(step.Mid(11));
        return true;
    }
    // For commands that return by themselves. One that opens a modal dialog needs "modal=": here
    // the timer is not running, so the dialog's loop would get no further steps and this call
    // would not return until something else closed it.
    if (step.StartsWith("command=")) {
        long id = 0;
        step.Mid(8).ToLong(&id);
        wxCommandEvent command(wxEVT_MENU, static_cast<int>(id));
        command.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(command);
        return true;
    }
    // Opens nothing itself: it waits until the current tool is the one with this number, and the
    // script goes on after 5 s even if it is not.
    if (step.StartsWith("tool=")) {
        long id = 0;
        step.Mid(5).ToLong(&id);
        WaitUntil([id] { return static_cast<long>(ToolSingleton::GetInstance()->GetCurrentToolId()) == id; }, [] {},
                  kToolOpenMs);
        return false;
    }
    if (step.StartsWith("addperformer=")) {
        double x = 0, y = 0;
        const wxArrayString values = wxStringTokenize(step.Mid(13), ",");
        // Both numbers must be readable, or no performer is added and the step still counts as
        // done.
        if (values.size() == 2 && values[0].ToCDouble(&x) && values[1].ToCDouble(&y))
            PerformerListSingleton::GetInstance()->AddPerformer(static_cast<float>(x), static_cast<float>(y),
                                                                "James");
        return true;
    }
    if (step.StartsWith("move=")) {
        MovePerformer(step.Mid(5));
        return true;
    }
    if (step == "report") {
        ReportPositions();
        return true;
    }
    if (step == "kill") {
        // SIGKILL cannot be caught and ends the process without any clean-up, so log lines still
        // held back have to be written first.
        wxLog::FlushActive();
        std::raise(SIGKILL);
    }
    wxLogWarning("Automation: unknown step %s", step);
    return true;
}

// The arguments are a performer's name and the place to move to, not an offset. The move goes
// through the edit command, which works on the selection, so the performer is selected first.
void Automation::MovePerformer(const wxString& arguments)
{
    const wxArrayString values = wxStringTokenize(arguments, ",");
    double x = 0, y = 0;
    if (values.size() != 3 || !values[1].ToCDouble(&x) || !values[2].ToCDouble(&y))
        return;
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const auto performer = list->FindPerformer(values[0].ToStdString());
    if (!performer)
        return;
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    list->SelectPerformer(values[0].ToStdString(), true);
    const VECTOR3 at = performer->GetPosition(set, subset);
    // The command takes an offset, hence the subtraction: from 10,4 to the wanted 16,1 it is 6,-3.
    tools::EditCommands::MoveSelection(VECTOR3(static_cast<float>(x) - at.x, static_cast<float>(y) - at.y, 0));
    // Clears the whole selection, not just this performer, so a later step that needs one has to
    // select again.
    list->ClearSelection();
}

void Automation::ReportPositions()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const int sets = DrillSetListSingleton::GetInstance()->GetNumberOfSets();
    wxLogStatus("Automation: %d sets, %d performers", sets, list->GetNumberOfPerformers());
    for (const auto& performer : PerformerListSingleton::GetPerformers()) {
        // Sets are numbered from 1, and the position is taken at subset 0 of each. Two performers
        // and three sets give six position lines.
        for (int set = 1; set <= sets; ++set) {
            const VECTOR3 at = performer->GetPosition(set, 0);
            wxLogStatus("Automation: position %s set %d: %.2f,%.2f", wxString(performer->GetName()), set, at.x, at.y);
        }
    }
}

void Automation::ShowView(const wxString& view)
{
    // 0 marks an unknown name, which relies on none of the three view commands having that id.
    const int id = view == "2d" ? frame::CMD_VIEW_2D : view == "3d" ? frame::CMD_VIEW_3D
                                                                    : view == "page" ? frame::CMD_VIEW_PRINT : 0;
    if (id == 0) {
        wxLogWarning("Automation: unknown view %s", view);
        return;
    }
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(m_frame);
    m_frame->ProcessWindowEvent(command);
}

void Automation::SelectPerformer(const wxString& arguments)
{
    long index = 0;
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const auto& performers = PerformerListSingleton::GetPerformers();
    // The performer is given by its place in the list, counted from 0, where "move=" takes a name.
    if (!arguments.ToLong(&index) || index < 0 || index >= static_cast<long>(performers.size())) {
        wxLogWarning("Automation: no performer at index %s", arguments);
        return;
    }
    list->SelectPerformer(performers[static_cast<size_t>(index)]->GetName(), true);
    m_frame->RefreshDisplay();
}

// A press on the performer where the view shows it, four moves, and the release, as the mouse sends them.
void Automation::DragPerformer(const wxString& arguments)
{
    std::vector<double> values;
    const auto& performers = PerformerListSingleton::GetPerformers();
    // The index is checked while it is still a double, because converting a negative or far too
    // large one to size_t is undefined.
    if (!ParseNumbers(arguments, 3, values) || values[0] < 0 || values[0] >= static_cast<double>(performers.size())) {
        wxLogWarning("Automation: cannot drag %s", arguments);
        return;
    }
    const VECTOR3 at = performers[static_cast<size_t>(values[0])]->GetCurrentPosition().GetPosition();
    const VECTOR3 to = at + VECTOR3(static_cast<float>(values[1]), static_cast<float>(values[2]), 0.0f);
    std::vector<VECTOR3> points;
    // Five points, from the start to the end in quarters. A performer at 10,5 dragged by 8,-4
    // gives 10,5 then 12,4 then 14,3 then 16,2 then 18,1; the first becomes the press and the
    // others the four moves.
    for (int step = 0; step <= 4; ++step)
        points.push_back(at + (to - at) * (step / 4.0f));
    Stroke(points, {});
}

// Picks the view that takes the stroke and turns field positions into that window's pixels. The
// page view is used when it is on the screen, otherwise the GL view; null means that no stroke can
// be made, and the reason has been logged.
wxWindow* Automation::StrokeWindow(const std::vector<VECTOR3>& points, std::vector<wxPoint>& at)
{
    PanelMain* main = m_frame->GetPanelMain();
    if (DrillPanel* page = main ? main->GetDrillPanel() : nullptr; page && page->IsShownOnScreen()) {
        for (const VECTOR3& point : points)
            at.push_back(page->FieldToPanelPoint(point.x, point.y));
        return page;
    }
    GL_Window* canvas = main ? main->GetGLWindow() : nullptr;
    if (!canvas || !canvas->IsShownOnScreen()) {
        wxLogWarning("Automation: no field view to press in");
        return nullptr;
    }
    Camera& camera = canvas->GetCamera();
    // Points within 40 pixels of an edge count as out of view. In a view of 800 by 600 the
    // accepted range is 40 to 759 across and 40 to 559 down.
    const wxRect inside = wxRect(canvas->GetClientSize()).Deflate(40);
    auto project = [&camera, &points, &inside](std::vector<wxPoint>& into, bool inView) {
        into.clear();
        for (const VECTOR3& point : points) {
            double x = 0, y = 0, depth = 0;
            if (!camera.Project(point, x, y, depth) || (inView && !inside.Contains(static_cast<int>(x), static_cast<int>(y))))
                return false;
            into.emplace_back(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
        }
        return true;
    };
    // Tried first with the camera as it stands, so the view moves only when a point falls outside
    // the margin.
    if (!project(at, true)) {
        // Points off the view are brought into it first, as the user would scroll to them.
        camera.SetFocus((points.front() + points.back()) * 0.5f);
        canvas->display();
        // The second try asks only that the points can be projected, not that they lie inside the
        // margin, which a stroke longer than the view could not meet even when centred.
        if (!project(at, false)) {
            wxLogWarning("Automation: cannot bring the points into view");
            return nullptr;
        }
    }
    return canvas;
}

// Sends a press, the moves and a release straight to the view's handlers; the real pointer does
// not move. Returns false without sending anything when no view can take the points.
bool Automation::Stroke(const std::vector<VECTOR3>& points, std::initializer_list<int> keys)
{
    std::vector<wxPoint> at;
    wxWindow* window = StrokeWindow(points, at);
    if (!window || at.empty())
        return false;
    // The views read the modifier keys from the keyboard.
    platform::ScopedKeyState held(keys);
    // ProcessEvent returns once the handlers have run, so the events arrive in order and the keys
    // are still held for each of them. The button state is set by hand, since a motion event
    // without it would not count as a drag.
    const auto send = [window](wxEventType type, const wxPoint& point, bool down) {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.m_leftDown = down;
        event.SetEventObject(window);
        event.SetId(window->GetId());
        window->GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_LEFT_DOWN, at.front(), true);
    // A single point gives no moves, only a press and a release at the same spot.
    for (size_t i = 1; i < at.size(); ++i)
        send(wxEVT_MOTION, at[i], true);
    send(wxEVT_LEFT_UP, at.back(), false);
    return true;
}

void Automation::PressAt(const wxString& arguments)
{
    // The key name is optional. For "12,7" the last part is 7, which is no key, and the whole text
    // is read as numbers; for "12,7,ctrl" the last part is cut off and 12,7 remains.
    const wxString key = arguments.AfterLast(',');
    const bool withKey = key == "alt" || key == "ctrl";
    std::vector<double> values;
    if (!ParseNumbers(withKey ? arguments.BeforeLast(',') : arguments, 2, values)) {
        wxLogWarning("Automation: cannot press at %s", arguments);
        return;
    }
    const VECTOR3 point(static_cast<float>(values[0]), static_cast<float>(values[1]), 0.0f);
    if (key == "alt")
        Stroke({point}, {WXK_ALT});
    else if (key == "ctrl")
        Stroke({point}, {WXK_CONTROL});
    else
        Stroke({point}, {});
}

// Both ends are places on the field, unlike "drag=", which takes a performer and an offset.
// "0,0,8,4" runs through 2,1 and 4,2 and 6,3 to 8,4.
void Automation::DragOnField(const wxString& arguments)
{
    std::vector<double> values;
    if (!ParseNumbers(arguments, 4, values)) {
        wxLogWarning("Automation: cannot drag on the field %s", arguments);
        return;
    }
    const VECTOR3 from(static_cast<float>(values[0]), static_cast<float>(values[1]), 0.0f);
    const VECTOR3 to(static_cast<float>(values[2]), static_cast<float>(values[3]), 0.0f);
    std::vector<VECTOR3> points;
    for (int step = 0; step <= 4; ++step)
        points.push_back(from + (to - from) * (step / 4.0f));
    Stroke(points, {});
}

// Drags a performer to where a dot of a form stands. The arguments are the performer's index, the
// form's index and the dot's number, the two indexes counted from 0.
void Automation::DropOnDot(const wxString& arguments)
{
    std::vector<double> values;
    const auto& performers = PerformerListSingleton::GetPerformers();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const Subset* subset = sets->GetNumberOfSets() > 0 ? sets->GetDrillSetAt(-1)->GetSubset(-1) : nullptr;
    // The order of the tests matters: values may be read only after ParseNumbers has succeeded,
    // and subset only after the null test.
    if (!ParseNumbers(arguments, 3, values) || !subset || values[0] < 0 ||
        values[0] >= static_cast<double>(performers.size()) || values[1] < 0 ||
        values[1] >= static_cast<double>(subset->GetForms().size())) {
        wxLogWarning("Automation: cannot drop %s", arguments);
        return;
    }
    const Form* form = subset->GetForms()[static_cast<size_t>(values[1])].get();
    // The dot's number is not checked against the form here; a null from GetDot is what reports a
    // missing one.
    const Dot* dot = form ? form->GetDot(static_cast<int>(values[2])) : nullptr;
    if (!dot) {
        wxLogWarning("Automation: cannot drop %s: no such dot", arguments);
        return;
    }
    const VECTOR3 at = performers[static_cast<size_t>(values[0])]->GetCurrentPosition().GetPosition();
    const VECTOR3 to = dot->GetPosition();
    std::vector<VECTOR3> points;
    for (int step = 0; step <= 4; ++step)
        points.push_back(at + (to - at) * (step / 4.0f));
    Stroke(points, {});
}

bool Automation::RunPaneStep(const wxString& step)
{
    wxWindow* pane = m_frame->GetAuiManager().GetPane("ToolPane").window;
    const wxString argument = step.AfterFirst('=');
    bool done = false;
    if (step.StartsWith("button=")) {
        long nth = 1;
        // A number after the last comma chooses among controls with the same label: "Add,2" is the
        // second Add. When that part is not a number, the comma belongs to the label and the whole
        // text is looked up.
        const bool counted = argument.Contains(",") && argument.AfterLast(',').ToLong(&nth);
        wxWindow* control = FindLabelled(pane, counted ? argument.BeforeLast(',') : argument, static_cast<int>(nth));
        // A disabled control is not clicked and ends in the same warning as one that was not
        // found.
        if (control && control->IsEnabled())
            ClickWindow(*control);
        done = control && control->IsEnabled();
    } else if (step.StartsWith("type=")) {
        // Split at the first comma, so the typed text may contain commas but the caption may not:
        // "type=Name,a,b" types a,b.
        done = TypeAfterCaption(pane, argument.BeforeFirst(','), argument.AfterFirst(','));
    } else {
        done = PickItem(pane, argument);
    }
    if (!done)
        wxLogWarning("Automation: no control of the tool pane for %s", step);
    return done;
}

namespace {

// "x,y" of each node, with "s" after a smooth one, separated by spaces.
wxString NodesOf(const Bezier& curve)
{
    wxString text;
    for (int i = 0; i < curve.GetNodeCount(); ++i) {
        const BezierNode* node = curve.GetNode(i);
        text += wxString::Format("%s%.2f,%.2f%s", i ? " " : "", node->position.x, node->position.y,
                                 node->smooth ? "s" : "");
    }
    return text;
}

}  // namespace

void Automation::ReportForms()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    Subset* subset = sets->GetNumberOfSets() > 0 && sets->GetDrillSetAt(-1) ? sets->GetDrillSetAt(-1)->GetSubset(-1)
                                                                             : nullptr;
    if (!subset)
        return;
    const std::vector<std::shared_ptr<Form>>& forms = subset->GetForms();
    // The logged number is the place in the list, with empty places counted, so it is the same
    // index that "dropon=" takes.
    for (size_t i = 0; i < forms.size(); ++i) {
        const Form* form = forms[i].get();
        if (!form)
            continue;
        wxString shape;
        // A form that is none of the three kinds is still logged, with an empty shape.
        if (const auto* curve = dynamic_cast<const FormBezier*>(form))
            shape = wxString::Format("nodes=%s segment=%d", NodesOf(*curve->GetBezier()),
                                     curve->GetBezier()->GetSelectedSegment());
        else if (const auto* block = dynamic_cast<const FormBlock*>(form))
            shape = "nodes=" + NodesOf(*block->GetBezier());
        else if (const auto* clone = dynamic_cast<const FormClone*>(form))
            shape = wxString::Format("nodes=%s pivot=%.2f,%.2f", NodesOf(*clone->GetSource()), clone->GetPivot().x,
                                     clone->GetPivot().y);
        wxLogStatus("Automation: form %d type=%d dots=%d selected=%d %s", static_cast<int>(i), form->GetType(),
                    form->GetDotCount(), form->IsSelected() ? 1 : 0, shape);
    }
}

// Returns true only when playback runs and a wait has been set up to end it. With an unusable
// number, or when playback does not start, it returns false and the script goes straight on.
bool Automation::Play(const wxString& arguments)
{
    long counts = 0;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (!arguments.ToLong(&counts) || counts < 1)
        return false;
    // Counts from the start of the drill to a moment.
    const auto countsBefore = [sets]() {
        // Adds the full lengths of the sets before the current one to the count within it. At
        // count 4 of set 3, after sets of 8 and 16 counts, the total is 28.
        int total = sets->GetCurrentCount();
        for (int set = 1; set < sets->GetCurrentSet(); ++set)
            total += sets->GetCountsForSet(set);
        return total;
    };
    timeline::PlayAll(*m_frame);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    // Without this test the wait below would find playback stopped at its first look and report 0
    // counts played as if it had run.
    if (!list->IsPlaying()) {
        wxLogWarning("Automation: playback did not start");
        return false;
    }
    // Counted from where playback begins.
    const int start = countsBefore();
    // Ends when the drill has moved on far enough or playback has stopped by itself. Started at 8
    // with 12 counts wanted, it ends once the total reaches 20; since it only looks every 25 ms,
    // it may end a little later than that.
    WaitUntil([list, countsBefore, start, counts] { return !list->IsPlaying() || countsBefore() - start >= counts; },
              [this, list, sets, countsBefore, start] {
                  // Worked out before Stop, which moves the current moment back. This function
                  // also runs when the wait times out, so playback is stopped then too.
                  const int played = countsBefore() - start;
                  if (list->IsPlaying()) {
                      // Stop goes back to the subset's first count: the moment is put where playback stood, so
                      // that the steps after this one see the drill moved on.
                      const int set = sets->GetCurrentSet();
                      const int count = sets->GetCurrentCount();
                      timeline::Stop(*m_frame);
                      sets->SetCurrentSetAndCount(set, count);
                      m_frame->RefreshDisplay();
                  }
                  wxLogStatus("Automation: played %d counts", played);
              },
              30000);
    return true;
}

// Until the window manager and the toolkit are done with the frame: its size the same over three looks in a
// row, with no event waiting and the 3D view, when it is on the screen, showing what its first paint left out.
void Automation::Settle()
{
    // Shared pointers, because the values have to outlast this call and change between looks,
    // which a plain capture by value in these lambdas does not allow. The first look compares the
    // frame with an empty rectangle, so it takes at least four looks, about 100 ms, to get three
    // equal ones in a row; a single change starts the count again.
    auto steady = std::make_shared<int>(0);
    auto last = std::make_shared<wxRect>();
    WaitUntil(
        [this, steady, last] {
            const wxRect now = m_frame->GetScreenRect();
            const PanelMain* panel = m_frame->GetPanelMain();
            const bool viewWaits = panel && panel->GetGLWindow()->IsShownOnScreen() &&
                                   Gui::GetInstance()->HasDeferredTextures();
            *steady = now == *last && !wxTheApp->HasPendingEvents() && !viewWaits ? *steady + 1 : 0;
            *last = now;
            return *steady >= 3;
        },
        [this] {
            // Paints what is still due and handles the events that remain before the next step,
            // after a timeout as well.
            m_frame->Update();
            wxYield();
        },
        kSettleMs);
}

void Automation::ResizeFrame(const wxString& arguments)
{
    std::vector<double> values;
    if (!ParseNumbers(arguments, 2, values)) {
        wxLogWarning("Automation: not a size: %s", arguments);
        return;
    }
    // The window manager sets the size of a maximized frame, so the frame is restored before it
    // gets one of its own.
    if (m_frame->IsMaximized())
        m_frame->Maximize(false);
    m_frame->SetSize(wxSize(static_cast<int>(values[0]), static_cast<int>(values[1])));
}

void Automation::ReportState()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const PanelMain* panel = m_frame->GetPanelMain();
    // Where the views stand in the frame (and so in its screenshots).
    wxRect view = panel ? panel->GetScreenRect() : wxRect();
    // Turns screen coordinates into ones that start at the frame's top left corner: with the frame
    // at 100,50 and the panel at 300,130 the result is 200,80.
    view.Offset(-m_frame->GetScreenRect().GetTopLeft());
    // The information panel as the user reads it; its texts keep their runs of spaces out of the line.
    const auto shown = [this](InfoLabel label) {
        const InfoPanel* info = m_frame->GetInfoPanel();
        wxString text = info ? info->GetInfoLabel(label) : wxString();
        // One pass turns each pair of spaces into one, so longer runs need several: four spaces
        // become two, then one, and then Replace returns 0 and the loop ends.
        while (text.Replace("  ", " ")) {
        }
        return text.Trim().Trim(false);
    };
    // The field view's camera: its zoom (the top view's scale, the 3D view's distance) and where it looks.
    wxString camera;
    if (panel && panel->GetGLWindow()) {
        const Camera& eye = panel->GetGLWindow()->GetCamera();
        const VECTOR3 focus = eye.GetFocus();
        camera = wxString::Format("%.5f,%.3f,%.3f,%.3f", eye.IsPerspective() ? eye.GetDistance() : eye.GetOrthoZoom(),
                                  focus.x, focus.y, focus.z);
    }
    // The print arrows of the subset, tail>head each.
    wxString arrows;
    if (const Subset* shownSubset = sets->GetSubset(set, subset))
        for (const auto& arrow : shownSubset->GetPrintArrows()) {
            // An arrow that is missing, or lacks either end, is left out of the line.
            const VECTOR3* tail = arrow ? arrow->GetNodePosition(0) : nullptr;
            const VECTOR3* head = arrow ? arrow->GetNodePosition(1) : nullptr;
            if (tail && head)
                arrows += wxString::Format("%s%.2f,%.2f>%.2f,%.2f", arrows.empty() ? "" : " ", tail->x, tail->y,
                                           head->x, head->y);
        }
    wxLogStatus("Automation: state sets=%d performers=%d set=%d subset=%d count=%d view=%d undo=%d x=%d y=%d "
                "width=%d height=%d title=\"%s\" selected=\"%s\" moment=\"%s\" tempo=\"%s\" handles=\"%s\" "
                "camera=\"%s\" arrows=\"%s\"",
                sets->GetNumberOfSets(), list->GetNumberOfPerformers(), set, subset, sets->GetCurrentCount(),
                panel ? panel->GetDisplayMode() : 0, UndoSingleton::GetInstance()->GetUndoCount(), view.x, view.y,
                view.width, view.height, m_frame->GetTitle(), shown(InfoLabel::SelectedCount),
                shown(InfoLabel::SetCount), shown(InfoLabel::Tempo), shown(InfoLabel::Rotation), camera, arrows);
}

bool Automation::SaveScreenshot(const wxString& path)
{
    return SaveWindowShot(*m_frame, path);
}

// Reads the pixels from the screen and not from the window, so whatever covers the window is in
// the picture too. The image is written as PNG whatever ending the path has.
bool Automation::SaveWindowShot(wxWindow& window, const wxString& path)
{
    // Paints what is due and handles waiting events first, or the picture could show an older
    // state.
    window.Update();
    wxYield();
    const wxImage shot = platform::ReadScreen(window.GetScreenRect());
    const bool saved = shot.IsOk() && shot.SaveFile(path, wxBITMAP_TYPE_PNG);
    wxLogStatus("Automation: screenshot %s %s", path, saved ? "saved" : "failed");
    return saved;
}

bool Automation::ModalDialogOpen() const
{
    return OpenDialog() != nullptr;
}

void Automation::RunModal(int id)
{
    // The dialog's own event loop runs the timer: the next steps run there, until the dialog has closed.
    m_timer.StartOnce(kPollMs);
    // A counter and not a flag, because a "modal=" step can run inside the dialog of another.
    // While it is above 0 and no modal dialog is open, OnTimer holds the steps back, so they do
    // not run in the middle of the command's remaining work.
    ++m_inModal;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(m_frame);
    m_frame->ProcessWindowEvent(command);
    --m_inModal;
    // Takes up the script that OnTimer left when the dialog closed. With the timer already running
    // nothing is needed, and with neither a wait nor a step left another tick would only log
    // "done" a second time.
    if (!m_timer.IsRunning() && (m_waiting || m_next < m_steps.size()))
        m_timer.StartOnce(kPollMs);
}

namespace {

// Runs the button's handler before it returns. If the dialog has no window with this id, the event
// goes to the dialog itself under the same id, so a handler bound there still gets it.
void PressButton(wxWindow& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(button ? button : &dialog);
    (button ? button : &dialog)->ProcessWindowEvent(press);
}

}  // namespace

void Automation::UseExportDialog(const wxString& what)
{
    auto* dialog = dynamic_cast<DialogExport*>(OpenDialog());
    if (!dialog) {
        wxLogWarning("Automation: no export dialog is open");
        return;
    }
    const wxArrayString parts = wxStringTokenize(what, ",");
    const wxString action = parts.empty() ? wxString() : parts[0];
    wxCheckListBox* list = dialog->GetList();
    if (action == "all" || action == "none") {
        PressButton(*dialog, action == "all" ? DialogExport::kAllId : DialogExport::kNoneId);
    } else if (action == "export" || action == "cancel") {
        PressButton(*dialog, action == "export" ? DialogExport::kExportId : wxID_CANCEL);
    } else if (action == "tick" || action == "select") {
        // Starts at 1 because the first part is the action. "tick,0,2" ticks the first and the
        // third line; numbers that cannot be read or are out of range are skipped.
        for (size_t i = 1; i < parts.size(); ++i) {
            long line = 0;
            if (!parts[i].ToLong(&line) || line < 0 || line >= static_cast<long>(list->GetCount()))
                continue;
            if (action == "tick") {
                list->Check(static_cast<unsigned>(line), true);
                continue;
            }
            list->SetSelection(static_cast<int>(line));
            // SetSelection sends no event of its own, so the dialog is told of the selection as it
            // would be after a click.
            wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
            select.SetEventObject(list);
            select.SetInt(static_cast<int>(line));
            list->ProcessWindowEvent(select);
        }
    }
    // Logged whatever the action was, export and cancel included, which relies on the dialog not
    // being destroyed inside its own button handler.
    for (unsigned i = 0; i < list->GetCount(); ++i)
        wxLogStatus("Automation: export line %u %s \"%s\"", i, list->IsChecked(i) ? "ticked" : "open",
                    list->GetString(i));
}

bool Automation::SaveDialogScreenshot(const wxString& path)
{
    wxDialog* dialog = OpenDialog();
    if (!dialog) {
        wxLogWarning("Automation: no dialog is open for %s", path);
        return false;
    }
    return SaveWindowShot(*dialog, path);
}

void Automation::SelectDialogRow(const wxString& row)
{
    long index = -1;
    wxDialog* dialog = OpenDialog();
    // A choice dialog lists in a list box; a wizard's pages hide theirs but for the page shown.
    wxListBox* box =
        dialog ? FindInDialog<wxListBox>(dialog, [](wxListBox* list) { return list->IsShownOnScreen(); }) : nullptr;
    // A visible list box is tried first. If it has no such row, the search goes on to a list
    // control, where only a number will do.
    if (box) {
        // A row by its number, or by the text it shows.
        if (!row.ToLong(&index))
            index = box->FindString(row, true);
        if (index >= 0 && index < static_cast<long>(box->GetCount())) {
            // As a click on the row: selected, and told to whoever follows the list.
            box->SetSelection(static_cast<int>(index));
            wxCommandEvent picked(wxEVT_LISTBOX, box->GetId());
            picked.SetEventObject(box);
            picked.SetInt(static_cast<int>(index));
            picked.SetString(box->GetString(static_cast<unsigned>(index)));
            box->ProcessWindowEvent(picked);
            return;
        }
    }
    wxListCtrl* list =
        dialog ? FindInDialog<wxListCtrl>(dialog, [](wxListCtrl*) { return true; }) : nullptr;
    if (!list || !row.ToLong(&index) || index < 0 || index >= list->GetItemCount()) {
        wxLogWarning("Automation: no row %s to select", row);
        return;
    }
    // The list control reports this change of state itself, so no event is made by hand as for the
    // list box.
    list->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void Automation::PressDialogButton(const wxString& label)
{
    wxDialog* dialog = OpenDialog();
    long id = wxID_NONE;
    // "#" and a number name a button by its id. If what follows is not a number, the whole text is
    // taken as a label.
    const bool byId = label.StartsWith("#") && label.Mid(1).ToLong(&id);
    // The toolkit's own buttons, and the skinned ones the program draws; only one the user can see.
    wxWindow* button = dialog ? FindInDialog<wxControl>(dialog, [&](wxControl* b) {
        const bool kind = dynamic_cast<wxButton*>(b) || dynamic_cast<platform::SkinButton*>(b);
        // The mark of a label's shortcut key is removed before comparing, so "&Next" is found as
        // "Next".
        return kind && (byId ? b->GetId() == id : wxStripMenuCodes(b->GetLabel()) == label) && b->IsShownOnScreen();
    })
                               : nullptr;
    if (!button || !button->IsEnabled()) {
        wxLogWarning("Automation: no button %s to press%s", label, button ? " (disabled)" : "");
        return;
    }
    // Queued instead of handled here, because the button may open another modal dialog or close
    // this one, and this step would then be stuck inside its handler. The press is handled only
    // when control is back in the event loop, so a step that follows directly runs before it; a
    // "dialog=" or "wait=" in between lets it take effect. QueueEvent takes ownership of the
    // event.
    auto* press = new wxCommandEvent(wxEVT_BUTTON, button->GetId());
    press->SetEventObject(button);
    button->GetEventHandler()->QueueEvent(press);
}

void Automation::ChooseInDialog(const wxString& text)
{
    wxDialog* dialog = OpenDialog();
    // Chosen by its content and not by a name: the first visible drop-down list that has an entry
    // with exactly this text, upper and lower case included.
    wxChoice* choice = dialog ? FindInDialog<wxChoice>(dialog, [&text](wxChoice* c) {
        return c->IsShownOnScreen() && c->FindString(text, true) != wxNOT_FOUND;
    })
                              : nullptr;
    if (!choice) {
        wxLogWarning("Automation: no drop-down list shows %s", text);
        return;
    }
    choice->SetSelection(choice->FindString(text, true));
    // SetSelection does not announce the change, so the event carries the index and the text as a
    // choice by the user would.
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetInt(choice->GetSelection());
    chosen.SetString(text);
    choice->ProcessWindowEvent(chosen);
}

}  // namespace qvt::app
