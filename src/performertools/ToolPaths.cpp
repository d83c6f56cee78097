/*
 * Edits the curve one performer walks during one subset, and straightens whole stretches of the
 * drill for a selection. PathEditing holds the performer, set, subset and live curve; the panel
 * shows that state and sends segment edits and steps back to it, while the tool feeds it picks
 * from the performer list. SmoothPaths stands apart and works on the selection and the tool's time
 * range. Changes to the drill are staged before they are made and pushed afterwards, and the
 * drill's current moment is then set again.
 */
#include "performertools/ToolPaths.h"

#include "edits/PathEdits.h"
#include "foundation/Bezier.h"
#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "motion/MOBezier.h"
#include "motion/MotionControl.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "performertools/ToolRangeTarget.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "tools/PlugSetDisplay.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wupdlock.h>

#include <utility>

namespace qvt::performertools {

namespace {

DrillSetListSingleton& PathSets()
{
    return *DrillSetListSingleton::GetInstance();
}

// The drill's current moment again, so that every performer stands on its changed path.
void StandOnPaths()
{
    DrillSetListSingleton& sets = PathSets();
    sets.SetCurrentSetAndCount(sets.GetCurrentSet(), sets.GetCurrentCount());
}

// Steps a moment to the performer's next subset; false at the end of its path (the moment stays).
bool NextOfPerformer(const Performer& performer, SetSubsetCount& moment)
{
    // The step returns nothing, so comparing the moment before and after tells whether it
    // advanced. The loops below use this to stop instead of spinning at the end of a path.
    const SetSubsetCount before = moment;
    performer.StepToNextSubset(moment);
    return before < moment;
}

// Entries that give no Performer are left out, so the callers can use each pointer without a null
// test.
std::vector<std::shared_ptr<Performer>> MembersOfSelection(const PerformerGroup& selection)
{
    std::vector<std::shared_ptr<Performer>> members;
    for (int i = 0; i < selection.GetNumberOfMembers(); ++i)
        if (auto performer = selection.GetPerformerAt<Performer>(i))
            members.push_back(performer);
    return members;
}

void StraightenSubset(Performer& performer, int set, int subset)
{
    if (PerformerSetData* data = performer.GetSetData(set))
        data->GetMotionControl()->StraightenPathOfSubset(subset);
}

}  // namespace

// ---- PathEditing -------------------------------------------------------------------------------------------

PathEditing::~PathEditing()
{
    // The selection mark sits on the drill's own curve, which can outlive this object, so it is
    // taken off here.
    if (m_path)
        m_path->SetUnselected();
}

void PathEditing::SetSetAndSubset(int set, int subset)
{
    m_set = set;
    m_subset = subset;
    LoadPath();
}

// The old curve is unmarked before the new one is looked up, so this object leaves at most one
// curve marked. The path becomes null when there is no editable curve.
void PathEditing::LoadPath()
{
    if (m_path)
        m_path->SetUnselected();
    m_path = LiveCurve();
    if (m_path)
        m_path->SetSelected();
}

// Looks the curve up in the drill each time and changes nothing. It is null without a performer,
// without data for the set, or when the subset's motion is not a plain Bezier.
std::shared_ptr<Bezier> PathEditing::LiveCurve() const
{
    if (!m_performer)
        return nullptr;
    PerformerSetData* data = m_performer->GetSetData(m_set);
    if (!data)
        return nullptr;
    int index = 0;
    const MotionObject::Ptr object = data->GetMotionControl()->GetMOForSubset(m_subset, index);
    auto* curve = dynamic_cast<MOBezier*>(object.get());
    // The cast alone would also accept a class derived from MOBezier; the type test keeps those
    // out. A null object has already failed the first test.
    if (!curve || object->GetType() != MOTypeBezier)
        return nullptr;
    return curve->GetBezier();
}

// Brings the held pointers back in line with the drill, whose performers or curves may have been
// replaced since the last update.
void PathEditing::FollowDrill()
{
    // Found again by name, so an old object is not kept. A name no longer found leads to a null
    // path.
    if (m_performer)
        m_performer = PerformerListSingleton::GetInstance()->FindPerformer(m_performer->GetName());
    // While the curve is the same object nothing is reloaded, and the segments selected on it stay
    // selected.
    if (LiveCurve() != m_path)
        LoadPath();
}

// Lets go of both pointers without calling anything on the curve, unlike LoadPath.
void PathEditing::Forget()
{
    m_path.reset();
    m_performer.reset();
}

// Returns false only when there is no path; the panel then skips its redraw.
bool PathEditing::Edit(SegmentEdit edit, int segment, bool on)
{
    if (!m_path)
        return false;
    // Selecting a segment changes nothing in the drill, so it returns before a history step is
    // begun.
    if (edit == SegmentEdit::Select) {
        ApplySegmentEdit(*m_path, edit, segment, on);
        return true;
    }
    edits::EditCommit commit(_("Edit Path").ToStdString());
    // Staging must come before the edit, so that the step holds the path as it was.
    if (m_performer)
        edits::StagePath(commit, m_set, m_subset, *m_performer);
    else
        wxLogError("ToolPPanel::CreatChangePathUndo - performer doesn't exist.");
    if (edit == SegmentEdit::Delete && m_performer) {
        // The path still ends where the performer's next subset begins.
        int nextSet = m_set;
        int nextSubset = m_subset;
        // This asks for the performer's own next subset, which need not be the drill's next one.
        m_performer->GetNextSubset(m_set, m_subset, nextSet, nextSubset);
        const VECTOR3 next = m_performer->GetPosition(nextSet, nextSubset);
        ApplySegmentEdit(*m_path, edit, segment, on);
        // The node count is read after the deletion: if 3 nodes are left, node 2 is moved to the
        // point where the next subset starts. Without this, the performer would jump at the
        // boundary when the last segment was deleted.
        m_path->MoveNodeTo(VECTOR3(next.x, next.y, 0.0f), m_path->GetNodeCount() - 1);
    } else {
        ApplySegmentEdit(*m_path, edit, segment, on);
    }
    commit.Push();
    StandOnPaths();
    return true;
}

// Walks the drill's subsets, not the performer's. The drill is moved to count 0 of the new subset
// before the curve there is loaded.
void PathEditing::Step(bool forward)
{
    DrillSetListSingleton& sets = PathSets();
    int set = m_set;
    int subset = m_subset;
    if (forward)
        sets.GetNextSubset(m_set, m_subset, set, subset);
    else
        sets.GetPreviousSubset(m_set, m_subset, set, subset);
    m_set = set;
    m_subset = subset;
    sets.SetCurrentSetSubsetAndCount(set, subset, 0);
    LoadPath();
}

// ---- Smooth Paths ------------------------------------------------------------------------------------------

bool SmoothPaths(const PerformerGroup& selection, const SetSubsetCount& start, const SetSubsetCount& end)
{
    // An empty selection returns before the commit is made, so it leaves no history step.
    const std::vector<std::shared_ptr<Performer>> members = MembersOfSelection(selection);
    if (members.empty())
        return false;
    DrillSetListSingleton& sets = PathSets();

    // Every set the range touches is kept whole: the subsets removed below come back with their records.
    edits::EditCommit commit(_("Smooth Paths").ToStdString());
    for (int set = start.GetSet(); set <= end.GetSet(); ++set)
        edits::StageSetData(commit, set);
    // Each end becomes a subset start of every selected performer.
    for (const auto& performer : members) {
        // The inserts come after the staging, so undoing also removes these boundaries. They let
        // both ends be addressed by set and subset when positions are read and written below.
        performer->InsertSubset(start.GetSet(), start.GetSubset(), start.GetCount());
        performer->InsertSubset(end.GetSet(), end.GetSubset(), end.GetCount());
    }

    SetSubsetCount last = end;
    // If the subset before the end is the start itself, nothing lies between them, and
    // straightening that one subset is enough. An example is a range from set 3 to set 4 when set
    // 3 is undivided.
    sets.StepToPreviousSubset(last);
    if (last == start) {
        for (const auto& performer : members)
            StraightenSubset(*performer, start.GetSet(), start.GetSubset());
        commit.Push();
        StandOnPaths();
        return true;
    }

    // Adds up the counts of the drill's subsets from start to end. This is the divisor for each
    // performer's share of the way, and the same for all of them.
    int total = 0;
    for (SetSubsetCount p = start; p < end;) {
        total += sets.GetCountsForSubset(p.GetSet(), p.GetSubset());
        const SetSubsetCount before = p;
        sets.StepToNextSubset(p);
        // Stops the loop if the drill has no further subset before the end is reached.
        if (!(before < p))
            break;
    }

    for (const auto& performer : members) {
        // The performer's own boundaries inside the range go, but for the starts of sets.
        SetSubsetCount p = start;
        // The first step passes over the start, and the loop stops before the end, so neither of
        // these is deleted.
        if (NextOfPerformer(*performer, p)) {
            while (p < end) {
                // The moment moves on before the boundary it stood on is deleted, so the step is
                // taken from a boundary that still exists.
                const SetSubsetCount q = p;
                const bool more = NextOfPerformer(*performer, p);
                if (q.GetSubset() >= 1)
                    performer->DeleteSubset(q.GetSet(), q.GetSubset());
                if (!more)
                    break;
            }
        }
        // Both ends keep their places; only the set starts between them are moved onto the
        // straight line.
        const VECTOR3 from = performer->GetPosition(start.GetSet(), start.GetSubset());
        const VECTOR3 to = performer->GetPosition(end.GetSet(), end.GetSubset());
        const VECTOR3 along = to - from;
        int elapsed = 0;
        SetSubsetCount lastOfPerformer = end;
        performer->StepToPreviousSubset(lastOfPerformer);
        for (p = start; p < end;) {
            // Positions are spaced by counts, not by number of sets. Only starts of sets are left
            // inside the range, so each pass adds the rest of its set. Starting at count 8 of a
            // 16-count set, with another 16-count set before the end, the total is 24; the next
            // set start gets 8 / 24, a third of the way.
            const float f = total > 0 ? static_cast<float>(elapsed) / static_cast<float>(total) : 0.0f;
            StraightenSubset(*performer, p.GetSet(), p.GetSubset());
            performer->SetPosition(along * f + from, p.GetSet(), p.GetSubset());
            if (p == lastOfPerformer && end.GetSubset() > 0)
                elapsed += sets.GetCountInSet(end.GetSet(), end.GetSubset(), 0);
            else
                elapsed += sets.GetCountsForSet(p.GetSet()) - sets.GetCountInSet(p.GetSet(), p.GetSubset(), 0);
            if (!NextOfPerformer(*performer, p))
                break;
        }
    }
    // The changes form a single history step, however many performers and sets were touched.
    commit.Push();
    StandOnPaths();
    return true;
}

}  // namespace qvt::performertools

// ---- The panel ---------------------------------------------------------------------------------------------

using qvt::performertools::PathEditing;
using qvt::performertools::PathSegmentControls;
using qvt::performertools::SegmentEdit;

// The editing state belongs to the tool and is held here by reference, so it must outlive the
// panel.
ToolPPanel::ToolPPanel(wxWindow* parent, PathEditing& editing) : ToolPanel(parent, false, true), m_editing(editing)
{
    TimeRange& range = qvt::performertools::ToolRange();
    range.Normalize();
    // The range is shared beyond this panel: its lock is remembered, opened while the panel exists
    // and put back by the destructor.
    m_rangeWasLocked = range.IsLocked();
    range.SetLocked(false);

    CreateSection0(_("Global Properties"));
    wxBoxSizer& global = *GetSectionSizer(0);
    global.Add(new myStaticText(this, wxID_ANY, _("Selection:")), 0, wxALL, 5);
    m_performerLabel = new myStaticText(this, 310, _("Performer: "), wxDefaultPosition, wxDefaultSize,
                                        wxALIGN_CENTRE_HORIZONTAL);
    global.Add(m_performerLabel, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    // As wide as its text: "Set: 2 Subset: A" is wider than the first "Set: ".
    m_setLabel = new myStaticText(this, 1203, _("Set: "), wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL);
    global.Add(m_setLabel, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    auto* previous = new myPropertiesButtonHalf(this, kPreviousId, "<-");
    auto* next = new myPropertiesButtonHalf(this, kNextId, "->");
    previous->SetToolTip(_("Go to previous subset"));
    next->SetToolTip(_("Go to next subset"));
    steps->Add(previous, 0, wxALL, 5);
    steps->Add(next, 0, wxALL, 5);
    global.Add(steps, 0, wxALIGN_CENTRE_HORIZONTAL);

    CreateSection1(_("Segment Properties"));
    wxBoxSizer& segments = *GetSectionSizer(1);
    // The callback runs on a later click, when m_segments is set. Selecting refreshes only the
    // segment type; other edits can change the segments themselves, so the whole panel is updated.
    m_segments = std::make_unique<PathSegmentControls>(*this, segments, segments,
                                                       [this](SegmentEdit edit, int segment, bool on) {
                                                           if (!m_editing.Edit(edit, segment, on))
                                                               return;
                                                           qvt::GetProgramServices().RefreshDisplay();
                                                           if (edit == SegmentEdit::Select) {
                                                               if (m_editing.GetPath())
                                                                   m_segments->ShowSegmentType(*m_editing.GetPath());
                                                               return;
                                                           }
                                                           UpdateToolDisplay();
                                                       });

    CreateSection2(_("Smooth Paths"));
    wxBoxSizer& smooth = *GetSectionSizer(2);
    const wxString note = _("*Smooth Paths over") + "\n" + _("Multiple Sets.") + "\n" + _("Use the Multi-Range") +
                          "\n" + _("Sliders in the Timeline") + "\n" + _("to Set the Begin") + "\n" +
                          _("and End points.");
    auto* noteLabel = new myStaticText(this, wxID_ANY, note, wxDefaultPosition, wxDefaultSize,
                                       wxALIGN_CENTRE_HORIZONTAL);
    noteLabel->SetFont(noteLabel->GetFont().Bold());
    smooth.Add(noteLabel, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    m_range = std::make_unique<PlugSetDisplay>(this, &smooth, true, true);
    m_smooth = new myPropertiesButton(this, kSmoothId, _("Smooth Paths"));
    smooth.Add(m_smooth, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    LayoutSections();
    Layout();

    previous->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { prv_Step(false); });
    next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { prv_Step(true); });
    m_smooth->Bind(wxEVT_BUTTON, &ToolPPanel::OnButtonSmoothPaths, this);
}

ToolPPanel::~ToolPPanel()
{
    qvt::performertools::ToolRange().SetLocked(m_rangeWasLocked);
}

void ToolPPanel::UpdateToolDisplay()
{
    {
        wxWindowUpdateLocker freeze(this);
        DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
        wxString setText = _("Set: ") + wxString::Format("%d", sets->GetDisplaySetNumber(m_editing.GetSet()));
        // Subset 0 is the start of the set and gets no letter. Subset 1 gives character 65, an A,
        // and subset 2 gives a B.
        if (m_editing.GetSubset() > 0)
            setText += _(" Subset: ") + wxString(wxUniChar(64 + m_editing.GetSubset()));
        m_setLabel->SetLabel(setText);
        m_range->UpdateLabels(qvt::performertools::ToolRange());
        const Bezier* path = m_editing.GetPath();
        if (path) {
            // The flag is cleared as it is read, so the section is expanded once on return and a
            // later update does not reopen it against the user's wish.
            if (std::exchange(m_segmentsRemoved, false))
                ExpandSection1();
            EnableSection(1, true);
            // A path implies a performer, since LiveCurve gives none without one; no separate null
            // test is needed.
            m_performerLabel->SetLabel(_("Performer: ") + wxString::FromUTF8(m_editing.GetPerformer()->GetName().c_str()));
            m_segments->Show(path);
        } else {
            // A rotation or a list has no segments: the section goes with its header while it is loaded.
            if (m_editing.GetPerformer() && !m_segmentsRemoved) {
                CollapseSection1(true);
                m_segmentsRemoved = true;
            }
            EnableSection(1, false);
            m_performerLabel->SetLabel(_("Performer: None"));
        }
    }
    Refresh(true);
    Update();
}

// The editing state moves first, because the label, the field and the timeline are all redrawn
// from the new moment.
void ToolPPanel::prv_Step(bool forward)
{
    m_editing.Step(forward);
    UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
    DrillSetListSingleton::GetInstance()->UpdateTimeline();
}

void ToolPPanel::OnButtonSmoothPaths(wxCommandEvent&)
{
    PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(true);
    const TimeRange& range = qvt::performertools::ToolRange();
    if (!selection || !qvt::performertools::SmoothPaths(*selection, range.GetStart(), range.GetEnd()))
        return;
    // Straightening may have put another curve in the place of the loaded one, so it is fetched
    // again before the panel shows it.
    m_editing.LoadPath();
    UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

// ---- The tool ----------------------------------------------------------------------------------------------

ToolPanel* ToolPaths::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolPPanel(parent, m_editing);
    SetPanel(panel);
    panel->SetTool(this);
    // A path picked before the panel existed is taken now, so the first display already shows it.
    // The constructor leaves the labels unfilled, hence the explicit update.
    prv_TakePick();
    panel->UpdateToolDisplay();
    return panel;
}

bool ToolPaths::prv_TakePick()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    PerformerListSingleton::PathPick pick;
    if (!list->TakePathPick(pick))
        return false;
    // The performer is set first because SetSetAndSubset loads the curve, and it loads it for
    // whichever performer is held at that moment.
    m_editing.SetPerformer(list->GetPerformerByName(pick.performer));
    m_editing.SetSetAndSubset(pick.set, pick.subset);
    return true;
}

void ToolPaths::UpdateToolDisplay()
{
    // A new pick replaces the state completely; without one, the current performer and subset are
    // only brought up to date with the drill.
    if (!prv_TakePick())
        m_editing.FollowDrill();
    Tool::UpdateToolDisplay();
}

void ToolPaths::SetSetAndSubset(int set, int subset)
{
    m_editing.SetSetAndSubset(set, subset);
    // Calls the base update directly. This class's own version would first look for a pick, which
    // could override the set and subset just given.
    Tool::UpdateToolDisplay();
}

bool ToolPaths::Reset(ToolResetReason)
{
    // The pointers go first, so the following load finds no performer and no curve of the former
    // drill is touched. The state is then set 1, subset 0, with no path.
    m_editing.Forget();
    m_editing.SetSetAndSubset(1, 0);
    return true;
}
