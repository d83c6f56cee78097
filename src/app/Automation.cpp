#include "app/Automation.h"

#include "frame/DrillFrame.h"
#include "frame/EditCommands.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "platform/FocusState.h"
#include "platform/ScreenReader.h"
#include "undo/UndoSingleton.h"

#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <csignal>

namespace qvt::app {

namespace {
constexpr int kPollMs = 100;
}

int Automation::LoggingPrompt::MessageBox(const wxString& message, const wxString& caption, long style)
{
    const int answer = ScriptedPrompt::MessageBox(message, caption, style);
    wxLogStatus("Automation: asked \"%s\", answered %s", message,
                answer == wxYES ? "yes" : answer == wxNO ? "no" : answer == wxOK ? "ok" : "cancel");
    return answer;
}

std::unique_ptr<Automation> Automation::FromEnvironment()
{
    wxString script;
    if (!wxGetEnv(kEnvironmentVariable, &script) || script.empty())
        return nullptr;
    return std::make_unique<Automation>(script);
}

Automation::Automation(const wxString& script) : m_timer(this)
{
    for (const wxString& step : wxStringTokenize(script, ";")) {
        if (step.StartsWith("answers=")) {
            for (const wxString& answer : wxStringTokenize(step.Mid(8), ","))
                m_prompt.AnswerMessageBox(answer == "yes" ? wxYES : answer == "no" ? wxNO : wxCANCEL);
        } else if (step.StartsWith("files=")) {
            for (const wxString& file : wxStringTokenize(step.Mid(6), ",", wxTOKEN_RET_EMPTY_ALL))
                m_prompt.AnswerFileDialog(file);
        } else {
            m_steps.Add(step);
        }
    }
    m_installed = std::make_unique<platform::ScopedPrompt>(m_prompt);
    Bind(wxEVT_TIMER, &Automation::OnTimer, this);
    wxLogStatus("Automation: %zu steps", m_steps.size());
}

Automation::~Automation()
{
    m_timer.Stop();
}

void Automation::Start(DrillFrame& frame)
{
    m_frame = &frame;
    m_timer.StartOnce(kPollMs);
}

void Automation::OnTimer(wxTimerEvent&)
{
    if (!m_frame->HasStarted()) {
        m_timer.StartOnce(kPollMs);
        return;
    }
    while (m_next < m_steps.size()) {
        const wxString step = m_steps[m_next++];
        wxLogStatus("Automation: %s", step);
        if (step.StartsWith("wait=")) {
            long ms = 0;
            step.Mid(5).ToLong(&ms);
            m_timer.StartOnce(static_cast<int>(ms));
            return;
        }
        if (!RunStep(step))
            return;
    }
}

bool Automation::RunStep(const wxString& step)
{
    if (step.StartsWith("screenshot=")) {
        SaveScreenshot(step.Mid(11));
        return true;
    }
    if (step == "change") {
        UndoSingleton::GetInstance()->SetSaved(false);
        return true;
    }
    if (step == "autosave") {
        platform::ScopedFocusState active(nullptr, true);
        m_frame->AutoSaveTick();
        return true;
    }
    if (step == "close") {
        m_frame->Close(false);
        return false;
    }
    if (step.StartsWith("command=")) {
        long id = 0;
        step.Mid(8).ToLong(&id);
        wxCommandEvent command(wxEVT_MENU, static_cast<int>(id));
        command.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(command);
        return true;
    }
    if (step.StartsWith("addperformer=")) {
        double x = 0, y = 0;
        const wxArrayString values = wxStringTokenize(step.Mid(13), ",");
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
        wxLog::FlushActive();
        std::raise(SIGKILL);
    }
    wxLogWarning("Automation: unknown step %s", step);
    return true;
}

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
    frame::EditCommands::MoveSelection(VECTOR3(static_cast<float>(x) - at.x, static_cast<float>(y) - at.y, 0));
    list->ClearSelection();
}

void Automation::ReportPositions()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const int sets = DrillSetListSingleton::GetInstance()->GetNumberOfSets();
    wxLogStatus("Automation: %d sets, %d performers", sets, list->GetNumberOfPerformers());
    for (const auto& performer : PerformerListSingleton::GetPerformers()) {
        for (int set = 1; set <= sets; ++set) {
            const VECTOR3 at = performer->GetPosition(set, 0);
            wxLogStatus("Automation: position %s set %d: %.2f,%.2f", wxString(performer->GetName()), set, at.x, at.y);
        }
    }
}

bool Automation::SaveScreenshot(const wxString& path)
{
    m_frame->Update();
    wxYield();
    const wxImage shot = platform::ReadScreen(m_frame->GetScreenRect());
    const bool saved = shot.IsOk() && shot.SaveFile(path, wxBITMAP_TYPE_PNG);
    wxLogStatus("Automation: screenshot %s %s", path, saved ? "saved" : "failed");
    return saved;
}

}  // namespace qvt::app
