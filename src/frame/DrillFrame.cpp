#include "frame/DrillFrame.h"

#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/TimeAxis.h"
#include "undo/UndoSingleton.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

DrillFrame* DrillFrame::s_instance = nullptr;

namespace {
const wxString kProductTitle = "Quorvant";
}

class DrillFrame::TimelineHost : public TimeAxis::Host {
public:
    explicit TimelineHost(DrillFrame& frame) : m_frame(frame) {}
    wxString GetSegmentMusicPath() const override
    {
        const ProductionSegment* segment = m_frame.GetCurrentSegment();
        return segment ? segment->GetMusicPath() : wxString();
    }
    void SetSegmentMusicPath(const wxString& path) override
    {
        if (ProductionSegment* segment = m_frame.GetCurrentSegment())
            segment->SetMusicPath(path);
    }

private:
    DrillFrame& m_frame;
};

DrillFrame::DrillFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, kProductTitle, wxDefaultPosition, wxSize(980, 750)),
      m_timelineHost(std::make_unique<TimelineHost>(*this)),
      m_timeAxis(std::make_unique<TimeAxis>())
{
    m_timeAxis->SetHost(m_timelineHost.get());
    s_instance = this;
    DrillSetListSingleton::GetInstance()->SetProgramLink(this);
    GetTimeAxis();
}

DrillFrame::~DrillFrame()
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->SetProgramLink(nullptr);
    if (list->GetTimelinePanel() == m_timeAxis.get())
        list->SetTimelinePanel(nullptr);
    if (s_instance == this)
        s_instance = nullptr;
}

TimeAxis* DrillFrame::GetTimeAxis() const
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    DrillSetListSingleton::TimelineLink* link = list->GetTimelinePanel();
    if (!link) {
        list->SetTimelinePanel(m_timeAxis.get());
        return m_timeAxis.get();
    }
    if (auto* axis = dynamic_cast<TimeAxis*>(link))
        return axis;
    return m_timeAxis.get();
}

ProductionSegment* DrillFrame::GetCurrentSegment() const
{
    return const_cast<ProductionInfo&>(m_production).GetSegment(-1);
}

void DrillFrame::SetSegmentStartingSet(int set)
{
    if (ProductionSegment* segment = GetCurrentSegment())
        segment->SetStartingSet(set);
}

char DrillFrame::GetSegmentStartingRehearsalMark() const
{
    const ProductionSegment* segment = GetCurrentSegment();
    return segment ? segment->GetStartingRehearsalMarkLetter() : 'A';
}

void DrillFrame::ResetDrillState()
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->SetProgramLink(this);
    UndoSingleton::GetInstance()->ClearAll();
    Gui::GetInstance()->Reset();
    PerformerListSingleton::GetInstance()->Reset();
    list->ClearFormSelection();
    list->ClearSetList();
    GetTimeAxis()->Reset();
    m_production.Clear();
}

void DrillFrame::NewDrill()
{
    wxLogStatus("DrillFrame::NewDrill");
    ResetDrillState();
    // A new drill has one segment for the set list and the savers to describe.
    m_production.SetNumberOfSegments(1);
    m_production.SetCurrentIndex(0);
    PerformerListSingleton::GetInstance()->SetTotalPerformersCreated(0);

    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->SetVersion(DrillSetListSingleton::kCurrentVersion);
    list->SetFirstSetNumber(1);
    list->AddNewSet(8, 1, false, true);
    list->SetCurrentSetAndCount(1, 0);
    GetTimeAxis()->CalculateSetAndCount();

    SetTitle(kProductTitle + " ~ " + _("New Drill"));
    m_currentDrillPath.clear();
    m_hasFile = false;
    RefreshDisplay();
}

void DrillFrame::ShowErrorMessage(const wxString& message)
{
    qvt::platform::GetPrompt().MessageBox(message, _("Quorvant Error"),
                                          wxOK | wxICON_ERROR | wxCENTRE | wxSTAY_ON_TOP);
    SetTitle(kProductTitle);
    m_hasFile = false;
    NewDrill();
}

void DrillFrame::RefreshDisplay()
{
    if (IsShown()) {
        Refresh(false);
        Update();
    }
}

wxString DrillFrame::GetDefaultSaveDirectory() const
{
    const ProductionSegment* segment = GetCurrentSegment();
    if (m_hasFile && segment && !segment->GetDirectory().empty())
        return segment->GetDirectory();
    return GlobalSettings::GetInstance()->GetLastDirectory();
}

bool DrillFrame::HasUnsavedChanges() const
{
    // Only the undo stack's saved point counts: a drill with changes is unsaved whatever files exist.
    return !UndoSingleton::GetInstance()->IsSaved();
}

bool DrillFrame::AskToSaveChanges()
{
    if (!HasUnsavedChanges())
        return true;
    const wxString message = _("Warning: Some changes have not been saved,") + "\n" +
                             _("would you like to save them now?") + "\n" + _("Any unsaved changes may be lost.");
    const int answer =
        qvt::platform::GetPrompt().MessageBox(message, _("Save?"), wxYES_NO | wxCANCEL | wxICON_WARNING);
    if (answer == wxCANCEL)
        return false;
    if (answer == wxYES)
        OnSave();
    return true;
}
