#pragma once
// Progress of long file operations (loading and saving JSON drills). The operation asks MakeProgress for a
// reporter, updates it with a value out of the maximum and a text, and stops when an update answers false (the
// user cancelled; every later update answers false too). The program shows an application-modal progress
// dialog with a Cancel button; tests install a ScriptedProgress that records every update and can cancel at a
// chosen one. The work never runs the toolkit's event loop itself: the dialog's own update repaints it and reads
// its Cancel button, and while it is shown every other window is disabled, so the drill cannot be edited while
// it is written or read.

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxProgressDialog;

namespace qvt::platform {

class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    // Shows value and text; false once the user has cancelled.
    virtual bool Update(int value, const wxString& text) = 0;
    // Takes the display away; later updates are not shown.
    virtual void Close() {}
    // Goes on after a cancel that the user took back: updates answer true again.
    virtual void Resume() {}
};

using ProgressFactory =
    std::function<std::unique_ptr<ProgressReporter>(const wxString& title, const wxString& message, int maximum)>;

// A reporter from the installed factory, else a progress dialog (or a silent reporter without a GUI).
std::unique_ptr<ProgressReporter> MakeProgress(const wxString& title, const wxString& message, int maximum);
// Installs factory (empty: the default) and returns the one it replaces.
ProgressFactory SetProgressFactory(ProgressFactory factory);

// The toolkit's application-modal progress dialog with a Cancel button; hides itself at the maximum.
class DialogProgressReporter : public ProgressReporter {
public:
    DialogProgressReporter(const wxString& title, const wxString& message, int maximum);
    ~DialogProgressReporter() override;
    bool Update(int value, const wxString& text) override;
    void Close() override;
    void Resume() override;

private:
    std::unique_ptr<wxProgressDialog> m_dialog;
    bool m_cancelled = false;
};

// Records the updates of every reporter made while it is installed, and cancels when asked to.
class ScriptedProgress {
public:
    struct Update {
        int value;
        wxString text;
    };
    struct Opened {
        wxString title;
        wxString message;
        int maximum;
    };

    ScriptedProgress();
    ~ScriptedProgress();
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;

    // The n-th update (from 0, counted over all reporters) answers false, and so does every later one.
    void CancelAtUpdate(int n) { m_cancelAt = n; }
    // The first update whose text begins with prefix answers false, and so does every later one.
    void CancelAtText(const wxString& prefix) { m_cancelText = prefix; }

    const std::vector<Update>& Updates() const { return m_updates; }
    const std::vector<Opened>& Reporters() const { return m_opened; }
    std::vector<int> Values() const;
    int Closes() const { return m_closes; }
    bool Cancelled() const { return m_cancelled; }
    // How often a reporter went on after a cancel.
    int Resumes() const { return m_resumes; }

private:
    class Reporter;
    bool Record(int value, const wxString& text);

    ProgressFactory m_previous;
    std::vector<Update> m_updates;
    std::vector<Opened> m_opened;
    int m_cancelAt = -1;
    wxString m_cancelText;
    bool m_cancelled = false;
    int m_closes = 0;
    int m_resumes = 0;
};

}  // namespace qvt::platform
