#include "show/ShowManager.h"

#include "drillfile/DrillDocument.h"
#include "edits/History.h"
#include "edits/SetEdits.h"
#include "foundation/BoostArchive.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "groups/PerformerGroup.h"
#include "performertools/NewPerformers.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "performers/PerformerMetadataList.h"
#include "platform/Prompt.h"
#include "setdata/CountEvent.h"
#include "setdata/CountEventState.h"
#include "setdata/ProductionInfo.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/TimeAxis.h"
#include "tools/ToolHost.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qvt::show {

namespace {

const char* const kFullTitle = "Quorvant";

DrillSetListSingleton& Sets()
{
    return *DrillSetListSingleton::GetInstance();
}

PerformerListSingleton& Performers()
{
    return *PerformerListSingleton::GetInstance();
}

// The flag that makes the frame's drill load keep the show and this tool, set for one load.
class LoadingScope {
public:
    explicit LoadingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~LoadingScope() { m_flag = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool& m_flag;
};

wxString SavedOn(const wxDateTime& date)
{
    if (!date.IsValid())
        return _("Never");
    return date.Format("%Y.%m.%d ") + date.Format("%X");
}

wxString AfterLastSeparator(const wxString& path)
{
    const int at = path.Find(wxFileName::GetPathSeparator(), true);
    return at == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(at) + 1);
}

}  // namespace

ShowManager::ShowManager(ToolHost& host) : m_host(host)
{
    m_selected = Show().GetCurrentIndex();
    Clamp();
}

DrillDocument& ShowManager::Document() const
{
    return m_host.GetDocument();
}

ProductionInfo& ShowManager::Show() const
{
    return Document().GetProduction();
}

void ShowManager::Clamp()
{
    m_selected = std::clamp(m_selected, 0, std::max(0, Show().GetNumberOfSegments() - 1));
}

void ShowManager::Select(int index)
{
    m_selected = index;
    Clamp();
}

ShowManager::State ShowManager::GetState() const
{
    State state;
    const ProductionInfo& show = Show();
    const int count = show.GetNumberOfSegments();
    const int selected = std::clamp(m_selected, 0, std::max(0, count - 1));
    const ProductionSegment* segment = show.GetSegment(selected);
    if (!segment) {
        wxLogError("ToolSMPanel::UpdateToolDisplay segment not found.");
        return state;
    }
    state.valid = true;
    state.showTitle = show.GetName();
    state.performingUnit = show.GetEnsemble();
    state.notes = show.GetNotes();
    state.productionCount = count;
    state.lastSaved = SavedOn(show.GetSaveDate());
    state.loadedNumber = show.GetCurrentIndex() + 1;
    for (int i = 0; i < count; ++i)
        state.rows.push_back(wxString::Format("%i: ", i + 1) + show.GetSegmentAt(i)->GetTitle());
    state.selected = selected;
    state.selectedIsLoaded = show.GetCurrentIndex() == selected;
    state.title = segment->GetTitle();
    state.writer = segment->GetWriter();
    state.startingSet = segment->GetStartingSet();
    state.music = AfterLastSeparator(segment->GetMusicPath());
    state.canLoad = !state.selectedIsLoaded;
    state.canUp = selected >= 1;
    state.canDown = selected < count - 1;
    state.canDelete = count >= 2;
    state.canUpdateFirst = state.selectedIsLoaded && show.SegmentFileExists(selected - 1);
    state.canUpdateLast = state.selectedIsLoaded && show.SegmentFileExists(selected + 1);
    return state;
}

// ---- Show and production fields -------------------------------------------------------------------------------

void ShowManager::Changed()
{
    // The show is written with the drill: until the next save, closing or opening another drill asks first.
    edits::MarkDrillChanged();
}

void ShowManager::SetShowTitle(const wxString& text)
{
    if (Show().GetName() == text)
        return;
    Show().SetName(text);
    Changed();
}

void ShowManager::SetPerformingUnit(const wxString& text)
{
    if (Show().GetEnsemble() == text)
        return;
    Show().SetEnsemble(text);
    Changed();
}

void ShowManager::SetNotes(const wxString& text)
{
    if (Show().GetNotes() == text)
        return;
    Show().SetNotes(text);
    Changed();
}

bool ShowManager::SetProductionTitle(const wxString& title)
{
    const ProductionSegment* segment = Show().GetSegment(m_selected);
    const bool same = segment && segment->GetTitle() == title;
    if (!Show().SetSegmentTitleIfUnique(title, m_selected)) {
        wxLogWarning("ToolSMPanel::OnSegmentName - Setting segment title faild.");
        return false;
    }
    if (!same)
        Changed();
    return true;
}

void ShowManager::SetWriter(const wxString& writer)
{
    ProductionSegment* segment = Show().GetSegment(m_selected);
    if (!segment || segment->GetWriter() == writer)
        return;
    segment->SetWriter(writer);
    Changed();
}

void ShowManager::SetStartingSet(int number)
{
    const bool same = Sets().GetFirstSetNumber() == number;
    Sets().SetFirstSetNumber(number);
    Sets().SetCurrentSetAndCount(Sets().GetCurrentSet(), Sets().GetCurrentCount());
    if (!same)
        Changed();
}

void ShowManager::Relink()
{
    wxLogStatus("ToolSMPanel::OnFindQvtFile");
    ProductionSegment copy;
    if (const ProductionSegment* current = Show().GetSegmentAt(Show().GetCurrentIndex()))
        copy = *current;
    else
        wxLogWarning("ToolSMPanel::OnFindQvtFile current productionSegment doesn't exist");
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = platform::GetPrompt().OpenFile(_("Choose an Qvt show file to open"),
                                                         settings->GetLastDirectory(), wxString(),
                                                         _("Qvt Show File (*.Qvt)|*.Qvt|All Files (*.*)|*.*"));
    if (!path.empty()) {
        settings->SetLastDirectory(path);
        wxBusyCursor busy;
        // A show file that cannot be read (the user has been told which and why) is not joined: the drill stays
        // in its show, which the next save writes where it was, and the file is left as it is.
        if (Document().LoadProductionInfo(path, copy.GetDirectory(), false)) {
            Show().SetCurrentSegment(copy);
            Show().SetProductionPath(path);
            // The drill names its show file: the next save writes the new one, and closing before asks first.
            Changed();
        }
    }
    Clamp();
    m_host.RefreshDisplay();
}

// ---- Production order -----------------------------------------------------------------------------------------

bool ShowManager::LoadSelected()
{
    return LoadAt(m_selected, true);
}

bool ShowManager::LoadAt(int index, bool ask)
{
    // A drill file that cannot be read is refused before the save question and the switch: its load would leave
    // an empty drill in place of the loaded one and of the show.
    if (ask && Show().SegmentFileExists(index) && !CanReadDrill(Show().GetSegmentAt(index)->GetFilePath()))
        return false;
    if (ask && !m_host.AskToSaveChanges())
        return false;
    m_selected = index;
    if (!Show().SegmentFileExists(index)) {
        const int answer = platform::GetPrompt().MessageBox(
            _("The Production you have requested cannot be found, would you like to find it now?"), kFullTitle,
            wxYES | wxCANCEL | wxICON_INFORMATION);
        return answer == wxYES && LoadExternal();
    }
    const wxString path = Show().GetSegmentAt(index)->GetFilePath();
    {
        LoadingScope loading(m_loading);
        Document().Load(path, false);
    }
    m_selected = Show().GetCurrentIndex();
    Clamp();
    m_host.RefreshDisplay();
    return true;
}

bool ShowManager::MoveUp()
{
    if (!Show().MoveSegmentUp(m_selected))
        return false;
    --m_selected;
    Changed();
    return true;
}

bool ShowManager::MoveDown()
{
    if (!Show().MoveSegmentDown(m_selected))
        return false;
    ++m_selected;
    Changed();
    return true;
}

void ShowManager::DeleteSelected()
{
    ProductionInfo& show = Show();
    if (show.GetNumberOfSegments() <= 1)
        return;
    const bool loaded = m_selected == show.GetCurrentIndex();
    // The save question comes while the loaded drill is still its own production's: asked after the deletion,
    // Yes would write it into the file of the production that then is current.
    if (loaded && !m_host.AskToSaveChanges())
        return;
    show.DeleteSegment(m_selected);
    if (loaded)
        LoadAt(0, false);
    else
        Clamp();
    // After the load, which starts the drill it opens as saved: the show without the production is not.
    Changed();
}

wxString ShowManager::NextUntitled(const ProductionInfo& show)
{
    for (int k = 1;; ++k) {
        const wxString candidate = _("Untitled") + wxString::Format("%i", k);
        if (show.FindSegmentByTitle(candidate) < 0)
            return candidate;
    }
}

wxString ShowManager::NumberedTitle(const ProductionInfo& show, const wxString& title)
{
    for (int k = 1;; ++k) {
        const wxString candidate = title + wxString::Format("(%i)", k);
        if (show.FindSegmentByTitle(candidate) < 0)
            return candidate;
    }
}

void ShowManager::AddProduction()
{
    // The new production is cut out of the loaded drill: its unsaved edits would go with the sets cut away.
    if (!m_host.AskToSaveChanges())
        return;
    ProductionInfo& show = Show();
    if (m_selected >= show.GetNumberOfSegments() - 1)
        show.SetNumberOfSegments(show.GetNumberOfSegments() + 1);
    else
        show.InsertSegment(m_selected + 1);
    ++m_selected;
    show.SetSegmentTitleIfUnique(NextUntitled(show), m_selected);
    BuildNewProduction();
}

void ShowManager::PrefixProduction()
{
    if (!m_host.AskToSaveChanges())
        return;
    ProductionInfo& show = Show();
    show.InsertSegment(m_selected);
    show.SetCurrentIndex(m_selected + 1);
    show.SetSegmentTitleIfUnique(NextUntitled(show), m_selected);
    BuildNewProduction();
}

// Every kind of count event, written out at the set's first count from the state in force there.
void ShowManager::WriteOutEventState(int set)
{
    std::shared_ptr<PerformerGroup> group = Performers().GetPerformersWithSubset(1, 0);
    if (!group)
        return;
    for (int i = 0; i < group->GetNumberOfMembers(); ++i) {
        auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i));
        if (!performer)
            continue;
        const CountEventState& state = performer->GetCurrentStateValues();
        const CountEvent* events[] = {state.GetAngleUpperBody(),   state.GetAngleLowerBody(),
                                      state.GetAnimation(),        state.GetEquipmentChange(),
                                      state.GetEquipmentTexture(), state.GetInstrumentPose(),
                                      state.GetMarchingTechnique(), state.GetUniformChange()};
        // Copied before any is stored: storing one replaces the set's own event of its kind, which the state may
        // be pointing at.
        std::vector<std::unique_ptr<CountEvent>> copies;
        for (const CountEvent* event : events) {
            if (event)
                copies.push_back(event->Clone());
        }
        for (std::unique_ptr<CountEvent>& copy : copies)
            performer->SetCountEvent(set, 0, std::move(copy));
    }
}

void ShowManager::BuildNewProduction()
{
    m_busy = true;
    ProductionInfo& show = Show();
    if (PerformerGroup* selection = Performers().GetSelection(false))
        selection->RemoveAllMembers();
    Performers().GetPerformerGroups().DeleteGroup("SELECTION2", false);

    const int last = Sets().GetNumberOfSets();
    Sets().SetCurrentSetAndCount(last, 0);
    WriteOutEventState(last);
    const int lastNumber = Sets().GetDisplaySetNumber(last);

    int firstNumber = 1;
    if (m_selected < show.GetCurrentIndex()) {
        // Before the loaded production: it keeps its first set, which the new one ends on.
        for (int set = last; set >= 2; --set)
            edits::DeleteSetUnrecorded(set, true);
    } else {
        for (int i = 1; i < last; ++i)
            edits::DeleteSetUnrecorded(1, false);
        firstNumber = lastNumber;
    }
    show.SetCurrentIndex(m_selected);
    // The set list stores the number as the starting set of the production current now: the new one.
    Sets().SetFirstSetNumber(firstNumber);
    Sets().SetCountsForSet(1, 8);

    TimeAxis* axis = Document().GetTimeAxis();
    axis->Reset();
    const ProductionSegment* segment = show.GetSegment(m_selected);
    if (segment && !segment->GetMusicPath().empty() && wxFileExists(segment->GetMusicPath()))
        DrillMediaCtrl::GetInstance()->Load(segment->GetMusicPath());

    // The steps of the old drill's history would act on sets that are gone: the new production starts with none,
    // and unsaved.
    edits::History::OfDrill().Clear();
    edits::MarkDrillChanged();
    Document().SetHasFile(false);
    Document().SetCurrentDrillPath(wxString());
    Document().SetTitle("Quorvant ~ " + (segment ? segment->GetTitle() : wxString()));
    Sets().SetCurrentSetAndCount(1, 0);
    m_busy = false;
    m_host.RefreshDisplay();
    m_host.SaveDrillAs();
    Clamp();
}

void ShowManager::AddExternal()
{
    if (!m_host.AskToSaveChanges())
        return;
    LoadExternal();
    m_host.RefreshDisplay();
}

bool ShowManager::LoadExternal()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = platform::GetPrompt().OpenFile(_("Choose a file to open"), settings->GetLastDirectory(),
                                                         wxString(),
                                                         _("Drill Files (*.drl)|*.drl|All Files (*.*)|*.*"));
    if (path.empty())
        return false;
    settings->SetLastDirectory(path);
    return LoadExternal(path);
}

wxString ShowManager::ReadProductionTitle(const wxString& path) const
{
    if (!wxFileExists(path)) {
        wxLogWarning("ToolSMPanel::GetProductionName path(%s) does not exist", path);
        return wxString();
    }
    ProductionSegment segment;
    if (!Document().LoadProduction(path, segment)) {
        wxLogError("ToolSMPanel::GetProductionName could not load productionSegment only");
        return wxString();
    }
    wxLogStatus("ToolSMPanel::GetProductionName Successfully loaded productionSegment only. SegmentTitle=%s",
                segment.GetTitle());
    return segment.GetTitle();
}

bool ShowManager::CanReadDrill(const wxString& path, ProductionSegment* head) const
{
    ProductionSegment segment;
    bool newer = false;
    if (wxFileExists(path) && Document().LoadProduction(path, segment, &newer)) {
        if (head)
            *head = segment;
        return true;
    }
    wxLogError("ToolSMPanel::OnAddExternalProduction Loading Drl failed");
    const wxString message = newer ? NewerVersionMessage()
                                   : DrillDocument::FileFailureMessage(_("Loading new Drill file failed."), path,
                                                                       DrillDocument::UnreadableDrillReason(path));
    platform::GetPrompt().MessageBox(message, kFullTitle, wxOK);
    return false;
}

bool ShowManager::LoadExternal(const wxString& path)
{
    wxBusyCursor busy;
    ProductionInfo& show = Show();
    // The head is read first: a file that is no drill, or one of a newer format, is refused before the loaded
    // drill or the show change (its load would otherwise leave the old drill under the new file's entry).
    ProductionSegment head;
    if (!CanReadDrill(path, &head))
        return false;
    const wxString title = head.GetTitle();
    const int existing = title.empty() ? -1 : show.FindSegmentByTitle(title);
    bool renamed = false;
    if (existing >= 0) {
        const wxString message = _("A production already exists with the same name as the one you are loading") +
                                 " (" + title + "). " +
                                 _("If you continue to load this file as-is the previous production will be "
                                   "overwritten. Do you want to replace ") +
                                 title + _("?") + "\n" + _("(Pressing Cancel will stop the file from loading)");
        const int answer =
            platform::GetPrompt().MessageBox(message, kFullTitle, wxYES_NO | wxCANCEL | wxICON_INFORMATION);
        if (answer == wxCANCEL) {
            wxLogStatus("ToolSMPanel::LoadExternalProduction user cancelled loading production because it had same "
                        "name as existing production");
            return false;
        }
        if (answer == wxNO) {
            show.GetSegmentAt(existing)->SetTitle(title + "-temp");
            renamed = true;
        }
    }

    const wxString showPath = show.GetProductionPath();
    {
        LoadingScope loading(m_loading);
        Document().Load(path, false);
    }
    ProductionSegment* current = show.GetSegment(-1);
    const bool loaded = Document().HasFile() && current && current->GetTitle() == title;
    if (renamed)
        show.GetSegmentAt(existing)->SetTitle(title);
    if (!loaded) {
        wxLogError("ToolSMPanel::OnAddExternalProduction Loading Drl failed");
        platform::GetPrompt().MessageBox(
            DrillDocument::FileFailureMessage(_("Loading new Drill file failed."), path, wxString()), kFullTitle, wxOK);
        Clamp();
        return false;
    }
    const wxFileName file(path);
    current->SetDirectory(file.GetPath(wxPATH_GET_VOLUME));
    current->SetFilename(file.GetFullName());
    show.SetProductionPath(showPath);
    Sets().SetCurrentSetAndCount(1, 0);
    m_selected = show.GetCurrentIndex();
    if (renamed)
        show.SetSegmentTitleIfUnique(NumberedTitle(show, title), m_selected);
    Clamp();
    // The drill opened as saved; the show that now lists it (under a new title, perhaps) is not.
    Changed();
    return true;
}

// Copies the neighbour's boundary set into the loaded production: its positions and forms replace those of the
// loaded production's first set (or its last, intoLast).
void ShowManager::CopyBoundary(int neighbour, int fromSetOrLast, bool intoLast)
{
    if (!Show().SegmentFileExists(neighbour)) {
        platform::GetPrompt().MessageBox(_("Oops, the Drill you are trying to copy from does not exist."),
                                         _("Does Not Exist"), wxOK | wxICON_ERROR);
        return;
    }
    const int start = m_selected;
    if (!LoadAt(neighbour, true))
        return;
    const int from = fromSetOrLast > 0 ? fromSetOrLast : Sets().GetNumberOfSets();
    {
        // The group holds the neighbour's performers: it goes before the loaded drill's load replaces them, or
        // their destruction would come under the group's relinking of its members, over and over.
        std::shared_ptr<PerformerGroup> holders = Performers().GetPerformersWithSubset(from, 0);
        Performers().CopyPerformerPositions(holders.get(), from, 0);
    }
    Sets().CopyAllForms(from, 0);
    // The way back was asked for already; the neighbour's drill is unchanged.
    if (!LoadAt(start, false))
        return;
    const int into = intoLast ? Sets().GetNumberOfSets() : 1;
    Performers().PastePerformerPositions(into, 0);
    Sets().SetCurrentSetAndCount(into, 0);
    Sets().DeleteAllForms(into, 0);
    Sets().PasteForms();
    m_host.RefreshDisplay();
}

void ShowManager::UpdateFirstSet()
{
    CopyBoundary(m_selected - 1, 0, false);
}

void ShowManager::UpdateLastSet()
{
    CopyBoundary(m_selected + 1, 1, true);
}

// ---- Ensemble and music ---------------------------------------------------------------------------------------

bool ShowManager::LoadEnsemble()
{
    wxLogDebug("ToolSMPanel::OnButtonEnsembleLoad: ");
    if (Performers().GetNumberOfPerformers() > 0) {
        wxLogInfo("ToolSMPanel::OnButtonEnsembleLoad: Can't load ensemble because performers already exist");
        platform::GetPrompt().MessageBox(_("Ensemble cannot be loaded if any Performers already exist.\nPlease start "
                                           "a new show or delete the existing performers first."),
                                         kFullTitle, wxOK | wxICON_INFORMATION);
        return false;
    }
    std::unique_ptr<PerformerMetadataList> ensemble = Document().AskForEnsemble();
    m_host.RefreshDisplay();
    if (!ensemble) {
        wxLogError("ToolSMPanel::OnButtonEnsembleLoad: Unable to load ensemble file.");
        return false;
    }
    return CreateEnsemble(*ensemble);
}

bool ShowManager::CreateEnsemble(const PerformerMetadataList& ensemble)
{
    wxBusyCursor busy;
    const int added = performertools::NewPerformers::AddEnsemble(ensemble);
    m_host.RefreshDisplay();
    wxLogStatus("ToolSMPanel::OnButtonEnsembleLoad: Successfully Created Performers");
    return added > 0;
}

bool ShowManager::SaveEnsemble()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = platform::GetPrompt().SaveFile(_("Save Ensemble As"), settings->GetLastDirectory(),
                                                         wxString(),
                                                         _("Drill Files (*.json)|*.json|All Files (*.*)|*.*"));
    m_host.RefreshDisplay();
    if (path.empty())
        return false;
    settings->SetLastDirectory(path);
    return Document().SaveEnsemble(path);
}

void ShowManager::LoadMusic()
{
    Performers().StopPlayback();
    const wxString path = platform::GetPrompt().OpenFile(_("Choose a file to open"), misc::GetMusicDir(true),
                                                         wxString(), _("MP3 (*.mp3)|*.mp3|All Files (*.*)|*.*"));
    if (!path.empty())
        LoadMusic(path);
}

void ShowManager::LoadMusic(const wxString& path)
{
    // A file the music control cannot play is kept all the same: the user may install what plays it. Music from
    // a folder that drills do not read music from is kept by its copy in the Music folder, as File > Load Music
    // keeps it, so that the drill plays it again when it is opened.
    DrillMediaCtrl::GetInstance()->Load(path);
    Show().SetCurrentMusicPath(Document().MusicPathToKeep(path));
    Changed();
}

void ShowManager::ClearMusic()
{
    Document().GetTimeAxis()->ClearMusic();
    ProductionSegment* segment = Show().GetSegment(m_selected);
    if (!segment || segment->GetMusicPath().empty())
        return;
    segment->SetMusicPath(wxString());
    Changed();
}

}  // namespace qvt::show
