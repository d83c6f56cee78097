#include "platform/ProgressReporter.h"

#include <wx/app.h>
#include <wx/progdlg.h>

namespace qvt::platform {

namespace {

ProgressFactory& Installed()
{
    static ProgressFactory factory;
    return factory;
}

// Without a GUI nothing is shown and nothing cancels.
class SilentReporter : public ProgressReporter {
public:
    bool Update(int, const wxString&) override { return true; }
};

}  // namespace

std::unique_ptr<ProgressReporter> MakeProgress(const wxString& title, const wxString& message, int maximum)
{
    if (Installed())
        return Installed()(title, message, maximum);
    if (wxTheApp && wxTheApp->IsGUI())
        return std::make_unique<DialogProgressReporter>(title, message, maximum);
    return std::make_unique<SilentReporter>();
}

ProgressFactory SetProgressFactory(ProgressFactory factory)
{
    ProgressFactory previous = std::move(Installed());
    Installed() = std::move(factory);
    return previous;
}

DialogProgressReporter::DialogProgressReporter(const wxString& title, const wxString& message, int maximum)
    : m_dialog(std::make_unique<wxProgressDialog>(title, message, maximum, wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                                                  wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE))
{
}

DialogProgressReporter::~DialogProgressReporter() = default;

bool DialogProgressReporter::Update(int value, const wxString& text)
{
    if (m_cancelled)
        return false;
    if (!m_dialog)
        return true;
    if (!m_dialog->Update(value, text))
        m_cancelled = true;
    return !m_cancelled;
}

void DialogProgressReporter::Close()
{
    m_dialog.reset();
}

void DialogProgressReporter::Resume()
{
    m_cancelled = false;
    if (m_dialog)
        m_dialog->Resume();
}

class ScriptedProgress::Reporter : public ProgressReporter {
public:
    explicit Reporter(ScriptedProgress& owner) : m_owner(owner) {}
    bool Update(int value, const wxString& text) override { return m_owner.Record(value, text); }
    void Close() override { ++m_owner.m_closes; }
    // A cancel taken back: the cancelling update is spent, later ones answer true.
    void Resume() override
    {
        m_owner.m_cancelled = false;
        m_owner.m_cancelAt = -1;
        m_owner.m_cancelText.clear();
        ++m_owner.m_resumes;
    }

private:
    ScriptedProgress& m_owner;
};

ScriptedProgress::ScriptedProgress()
{
    m_previous = SetProgressFactory([this](const wxString& title, const wxString& message, int maximum) {
        m_opened.push_back({title, message, maximum});
        return std::unique_ptr<ProgressReporter>(new Reporter(*this));
    });
}

ScriptedProgress::~ScriptedProgress()
{
    SetProgressFactory(std::move(m_previous));
}

bool ScriptedProgress::Record(int value, const wxString& text)
{
    const int index = static_cast<int>(m_updates.size());
    m_updates.push_back({value, text});
    if (index == m_cancelAt || (!m_cancelText.empty() && text.StartsWith(m_cancelText)))
        m_cancelled = true;
    return !m_cancelled;
}

std::vector<int> ScriptedProgress::Values() const
{
    std::vector<int> values;
    for (const Update& update : m_updates)
        values.push_back(update.value);
    return values;
}

}  // namespace qvt::platform
