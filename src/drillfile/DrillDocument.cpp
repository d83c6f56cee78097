/*
 * Holds the state of the one open drill, its production, title, time axis and file flag, and ties
 * it to the shared set list, performer list and undo history. Construction registers the document
 * as the set list's segment link and offers its time axis as the timeline link; destruction
 * withdraws only links that are still its own. NewDrill clears the shared state through
 * ResetDrillState and then builds a minimal drill, which is also where ShowErrorMessage ends.
 */
#include "drillfile/DrillDocument.h"

#include "drillfile/HeldDrill.h"
#include "field/Gui.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/TimeAxis.h"
#include "undo/UndoSingleton.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

DrillDocument* DrillDocument::s_instance = nullptr;

namespace {
const wxString kProductTitle = "Quorvant";
}

// ---- Lifetime -----------------------------------------------------------------------------------------------------

DrillDocument* DrillDocument::GetInstance()
{
    // s_instance is set only once the constructor has returned, so code reached from the
    // constructor must not call GetInstance, or it would start building a second document.
    if (!s_instance)
        s_instance = new DrillDocument();
    return s_instance;
}

void DrillDocument::DestroyInstance()
{
    // Deleting null does nothing, so this may be called without a document; the next GetInstance
    // builds a new one.
    delete s_instance;
    s_instance = nullptr;
}

DrillDocument::DrillDocument()
    : m_title(kProductTitle), m_timeAxis(std::make_unique<TimeAxis>())
{
    DrillSetListSingleton::GetInstance()->SetSegmentLink(this);
    // Called for its side effect: it registers m_timeAxis when the set list has no timeline link
    // yet.
    GetTimeAxis();
}

DrillDocument::~DrillDocument()
{
    m_replaced.reset();
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    if (list->GetSegmentLink() == this)
        list->SetSegmentLink(nullptr);
    // m_timeAxis is freed after this body, so a link left on it would dangle. A link to another
    // object stays.
    if (list->GetTimelinePanel() == m_timeAxis.get())
        list->SetTimelinePanel(nullptr);
}

// ---- State --------------------------------------------------------------------------------------------------------

ProductionSegment* DrillDocument::GetCurrentSegment() const
{
    // The const_cast lets const methods reach a segment that can be changed. Callers here test for
    // null and fall back or do nothing.
    return const_cast<ProductionInfo&>(m_production).GetSegment(-1);
}

void DrillDocument::SetTitle(const wxString& title)
{
    m_title = title;
    qvt::GetProgramServices().SetWindowTitle(title);
}

// There are three outcomes. Without a link, the document's own axis is registered and returned. A
// link that is a TimeAxis is returned, even if it belongs to someone else. A link of another type
// stays registered, and the caller gets the document's own axis.
TimeAxis* DrillDocument::GetTimeAxis() const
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

void DrillDocument::SetSegmentStartingSet(int set)
{
    if (ProductionSegment* segment = GetCurrentSegment())
        segment->SetStartingSet(set);
}

char DrillDocument::GetSegmentStartingRehearsalMark() const
{
    const ProductionSegment* segment = GetCurrentSegment();
    return segment ? segment->GetStartingRehearsalMarkLetter() : 'A';
}

wxString DrillDocument::GetSegmentMusicPath() const
{
    const ProductionSegment* segment = GetCurrentSegment();
    return segment ? segment->GetMusicPath() : wxString();
}

void DrillDocument::SetSegmentMusicPath(const wxString& path)
{
    if (ProductionSegment* segment = GetCurrentSegment())
        segment->SetMusicPath(path);
}

void DrillDocument::RefreshDisplay() const
{
    qvt::GetProgramServices().RefreshDisplay();
}

void DrillDocument::RecordRecentFile(const wxString& path)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->GetAdministrationSettings()->SetLastOpenedDrill(path);
    settings->Save();
}

wxDateTime DrillDocument::Now() const
{
    // A clock function set in m_clock replaces the system time.
    return m_clock ? m_clock() : wxDateTime::Now();
}

// ---- New drills and errors ----------------------------------------------------------------------------------------

void DrillDocument::ResetDrillState()
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    // Takes the segment link back in case another object has claimed it since construction.
    list->SetSegmentLink(this);
    UndoSingleton::GetInstance()->ClearAll();
    Gui::GetInstance()->Reset();
    PerformerListSingleton::GetInstance()->Reset();
    PerformerListSingleton::GetInstance()->ShowSelectedCount();
    list->ClearFormSelection();
    list->ClearSetList();
    GetTimeAxis()->Reset();
    // Afterwards the production has to be given its segments again, as NewDrill does.
    m_production.Clear();
}

void DrillDocument::NewDrill()
{
    wxLogStatus("DrillFrame::NewDrill");
    // The tool is reset first, while the performers and sets of the old drill still exist.
    qvt::GetProgramServices().ResetTool(ToolResetReason::DrillReplaced);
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
    // Follows the adding and selecting of the set, so that the axis is worked out from the new set
    // and not from the emptied list.
    GetTimeAxis()->CalculateSetAndCount();

    SetTitle(kProductTitle + " ~ " + _("New Drill"));
    m_currentDrillPath.clear();
    // With this false, GetDefaultSaveDirectory falls back to the last used directory and
    // MusicPathToKeep passes on no drill folder.
    m_hasFile = false;
    RefreshDisplay();
}

// Ends in a new drill, so the open one is discarded; an error that should leave the drill open
// must be reported another way. The message comes first, and NewDrill then sets the title and file
// flag again.
void DrillDocument::ShowErrorMessage(const wxString& message)
{
    qvt::platform::GetPrompt().MessageBox(message, _("Quorvant Error"),
                                          wxOK | wxICON_ERROR | wxCENTRE | wxSTAY_ON_TOP);
    SetTitle(kProductTitle);
    m_hasFile = false;
    NewDrill();
}

wxString DrillDocument::FileFailureMessage(const wxString& what, const wxString& path, const wxString& why)
{
    // An empty reason adds no line: "Cannot open" with "a.drlx" gives two lines, and a reason
    // makes a third.
    return what + "\n" + path + (why.empty() ? wxString() : "\n" + why);
}

bool DrillDocument::HasUnsavedChanges() const
{
    // There is no separate changed flag; the answer comes from the undo history, which
    // ResetDrillState clears.
    return !UndoSingleton::GetInstance()->IsSaved();
}

wxString DrillDocument::GetDefaultSaveDirectory() const
{
    const ProductionSegment* segment = GetCurrentSegment();
    // The segment's folder counts only when the drill has a file and the folder is not empty.
    if (m_hasFile && segment && !segment->GetDirectory().empty())
        return segment->GetDirectory();
    return GlobalSettings::GetInstance()->GetLastDirectory();
}

wxString DrillDocument::MusicPathToKeep(const wxString& chosen) const
{
    const ProductionSegment* segment = GetCurrentSegment();
    const wxString drill = m_hasFile && segment ? segment->GetFilePath() : wxString();
    // Passes the drill's folder, "/shows" for "/shows/a.drlx", or an empty text when the drill has
    // no file yet.
    return DrillMediaCtrl::MusicPathToKeep(chosen, drill.empty() ? wxString() : wxFileName(drill).GetPath());
}
