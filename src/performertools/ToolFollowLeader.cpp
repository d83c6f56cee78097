/*
 * Lays a file of performers along one route. FollowLeader holds the members' names, the route and
 * a pending edit; ToolFollowLeader feeds it mouse input and ToolFTLPanel its button presses. Start
 * has to come first, because it stages the old state; changes to the route then go through Apply,
 * which writes paths and positions straight into the drill. The pending commit decides the
 * outcome: Accept pushes it, Cancel lets it go and so undoes it, Forget discards it. The tool has
 * two phases, told apart by IsCreating: presses first append points, later they grab handles.
 */
#include "performertools/ToolFollowLeader.h"

#include "edits/PathEdits.h"
#include "foundation/Bezier.h"
#include "foundation/BezierDraw.h"
#include "foundation/FieldServices.h"
#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wupdlock.h>

#include <GL/gl.h>

#include <algorithm>
#include <utility>

namespace qvt::performertools {

namespace {

// The file is kept as names and looked up again at each use, so a performer who has left the list
// shows up as null instead of being kept alive here.
std::shared_ptr<Performer> FileMember(const std::string& name)
{
    return PerformerListSingleton::GetInstance()->GetPerformerByName(name);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares Bezier, and
// destroying the unique_ptr that holds it needs the complete type.
FollowLeader::FollowLeader() = default;

// An unpushed commit undoes what it staged: the paths, positions and inserted subsets come back.
FollowLeader::~FollowLeader() = default;

// A member's place at the beginning of the move, which is its position in the subset before the
// one being edited.
VECTOR3 FollowLeader::prv_StartOf(const Performer& performer) const
{
    return performer.GetPreviousSubsetPosition(m_set, m_subset);
}

// Names that no longer resolve are left out, so the result can be shorter than m_members; Apply
// compares the two sizes to notice a missing member.
std::vector<std::shared_ptr<Performer>> FollowLeader::prv_Members() const
{
    std::vector<std::shared_ptr<Performer>> members;
    for (const std::string& name : m_members)
        if (auto performer = FileMember(name))
            members.push_back(performer);
    return members;
}

// The last name leads. The result is null for an empty file and also when that name no longer
// resolves, so callers test it.
std::shared_ptr<Performer> FollowLeader::GetLeader() const
{
    return m_members.empty() ? nullptr : FileMember(m_members.back());
}

// The checks run before anything is changed, so a refusal leaves an earlier route and its pending
// edit as they were.
bool FollowLeader::Start(const PerformerGroup& group, wxString& message)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    // Remembered before the old commit is released, because the undo moves the current moment.
    const int countInSubset = sets->GetCurrentCountInSubset();
    if (set < 1 || (set == 1 && subset == 0)) {
        message = _("Follow the Leader makes the move into the current subset: choose a later subset first.");
        return false;
    }
    std::vector<std::shared_ptr<Performer>> members;
    for (int i = 0; i < group.GetNumberOfMembers(); ++i) {
        auto performer = group.GetPerformerAt<Performer>(i);
        if (!performer) {
            // The chain would no longer line up with the file: nothing is started.
            message = _("A selected performer no longer exists: select the file again.");
            return false;
        }
        members.push_back(performer);
    }
    if (members.empty()) {
        message = _("Select the performers of the file first; the last one selected leads.");
        return false;
    }

    // A route started again takes the previous one back first; taking paths back shows the moment they lead
    // from, so the moment is brought back after it.
    if (m_commit) {
        m_commit.reset();
        sets->SetCurrentSetSubsetAndCount(set, subset, countInSubset);
    }
    m_route.reset();
    // From here on the edit is tied to this set and subset; Apply writes there even if the current
    // moment has moved since.
    m_set = set;
    m_subset = subset;
    m_count = sets->GetCurrentCount();
    m_members.clear();
    m_commit = std::make_unique<edits::EditCommit>(_("Follow the Leader").ToStdString());
    PerformerGroup kept;
    kept.SetShouldPop(false);
    for (const auto& performer : members) {
        m_members.push_back(performer->GetName());
        if (performer->HasSubset(set, subset)) {
            kept.AddMember(performer);
        } else {
            // The insertion is staged before it is made, so the undo knows the state without the
            // subset. Such a member needs no staged position, since its position goes away with
            // the subset.
            edits::StageSubsetInsertion(*m_commit, set, subset, *performer);
            performer->InsertSubset(set, subset, m_count);
        }
        int previousSet = 0;
        int previousSubset = 0;
        performer->GetPreviousSubset(set, subset, previousSet, previousSubset);
        // The path of a move is stored under the subset it leaves from, so the previous subset's
        // path is the one to save. It is looked up after the insertion, when the member surely has
        // the current subset.
        edits::StagePath(*m_commit, previousSet, previousSubset, *performer);
    }
    // Covers just the members that already had the subset, whose old positions must come back on
    // undo.
    edits::StagePositions(*m_commit, set, subset, kept);
    // The route begins as a single node at the leader's start; no path is written until a point is
    // added.
    m_route = std::make_unique<Bezier>(std::vector<VECTOR3>{prv_StartOf(*members.back())});
    m_route->SetAutoAdjust(true);
    return true;
}

void FollowLeader::AddPoint(const VECTOR3& point)
{
    if (!m_route)
        return;
    const VECTOR3 at = GetFieldServices().SnapToGrid(VECTOR3(point.x, point.y, 0.0f));
    m_route->AddNode(at, -1);
    // The new segment is the one after the last but one node: with the second click there are
    // three nodes, and the segment after node 1 becomes a curve.
    m_route->SetSegmentTypeAfter(BezierPartCurve, m_route->GetNodeCount() - 2);
    m_route->Recalculate();
    Apply();
}

// Builds one long curve through the members' starts and the route, then cuts from it a piece for
// each member. It works from m_route and the starts, not from the paths written last time, so it
// can be repeated after every change.
void FollowLeader::Apply()
{
    if (!m_route || (m_set == 1 && m_subset == 0) || m_set < 1)
        return;
    const std::vector<std::shared_ptr<Performer>> members = prv_Members();
    if (members.size() != m_members.size() || members.empty())
        return;  // a member went with the drill: nothing is rewritten
    const int n = static_cast<int>(members.size());

    // The chain runs through the members' starts, front to back, then on along the route from the leader.
    Bezier chain(*m_route);
    // Turned off on the copy so that adding the starts does not readjust the curves of the route.
    chain.SetAutoAdjust(false);
    std::vector<VECTOR3> starts;
    // Index 0 is the rearmost member and n - 1 the leader, in the order of m_members.
    starts.push_back(prv_StartOf(*members[0]));
    for (int i = 1; i < n; ++i) {
        starts.push_back(prv_StartOf(*members[static_cast<size_t>(i)]));
        // Each start goes in behind the one before it. With three members and a route L, P1, P2
        // the nodes become L, s1, s2, P1, P2, where s2 is the leader's own place.
        chain.AddNode(starts.back(), i - 1);
    }
    // Node 0 still holds the leader's place from the copied route; it becomes the rearmost
    // member's start, giving s0, s1, s2, P1, P2.
    chain.MoveNode(starts[0].x, starts[0].y, 0);
    chain.Recalculate();
    // The share of the chain that lies behind the leader; the rest, 1 - lead, is the distance
    // everyone walks.
    const float lead = chain.GetNodePercent(n - 1);

    for (int k = 0; k < n; ++k) {
        Performer& performer = *members[static_cast<size_t>(k)];
        const float g = chain.GetNodePercent(k);
        // With members at 0, 0.1 and 0.2 of the chain, lead is 0.2 and the ends are 0.8, 0.9 and
        // 1: each piece covers 0.8, so the spacing along the line is kept.
        const float e = 1.0f - (lead - g);
        // The piece of the chain from the member's place, as long as the leader's part.
        Bezier copy(chain);
        // The split returns the front part and leaves the rest in the curve it is called on. The
        // first cut thus keeps 0 to e, and the second drops what lies before the member. That
        // second cut is measured on the shortened piece, hence g / e: for 0.1 and 0.9 about 0.11.
        // An e of 0 means the leader has no way to go, and the test avoids dividing by it.
        std::shared_ptr<Bezier> piece = copy.SplitAtPercent(e);
        if (piece)
            piece->SplitAtPercent(e != 0.0f ? g / e : 0.0f);
        if (!piece)
            continue;
        int previousSet = 0;
        int previousSubset = 0;
        performer.GetPreviousSubset(m_set, m_subset, previousSet, previousSubset);
        // The piece is copied from the route, which may be selected for editing; the stored path
        // should not carry that selection.
        piece->SetUnselected();
        const VECTOR3 end = piece->GetPointAt(1.0f);
        performer.SetPath(previousSet, piece, previousSubset);
        performer.SetPosition(starts[static_cast<size_t>(k)], previousSet, previousSubset);
        performer.SetPosition(end, m_set, m_subset);
        // Also sets the position at the subset's own count, next to the one stored for the subset.
        performer.SetCurrentPosition(m_set, m_count);
    }
    PerformerListSingleton::GetInstance()->UpdateSelectionWidgets(true, true);
}

// Only the order changes; the starts stay where they are. The first route node moves to the new
// leader, and the paths are rewritten once the route has a segment.
void FollowLeader::Reverse(PerformerGroup* selection)
{
    if (m_members.empty())
        return;
    std::reverse(m_members.begin(), m_members.end());
    if (selection)
        selection->Reverse();
    if (m_route && m_route->GetNodeCount() > 0)
        if (auto leader = GetLeader())
            m_route->MoveNodeTo(prv_StartOf(*leader), 0);
    if (m_route && m_route->GetNodeCount() > 1)
        Apply();
}

bool FollowLeader::Accept()
{
    if (!m_route || !m_commit || (m_set == 1 && m_subset == 0))
        return false;
    // Brings the paths up to date with the route before the edit is pushed. After the push,
    // releasing the commit no longer undoes it, and a later Cancel returns false.
    Apply();
    m_commit->Push();
    m_commit.reset();
    return true;
}

bool FollowLeader::Cancel()
{
    if (!m_commit)
        return false;
    // A commit let go without its push takes back what it staged.
    m_commit.reset();
    m_route.reset();
    m_members.clear();
    return true;
}

void FollowLeader::Forget()
{
    // Discard has to come before the release, which would otherwise write the staged state back
    // into the drill.
    if (m_commit)
        m_commit->Discard();
    m_commit.reset();
    m_route.reset();
    m_members.clear();
}

}  // namespace qvt::performertools

// ---- The panel ---------------------------------------------------------------------------------------------

using qvt::performertools::PathSegmentControls;
using qvt::performertools::SegmentEdit;

ToolFTLPanel::ToolFTLPanel(wxWindow* parent, ToolFollowLeader& tool) : ToolPanel(parent, false, true), m_ftl(tool)
{
    SetTool(&tool);
    CreateSection0(_("Global Properties"));
    wxBoxSizer& global = *GetSectionSizer(0);
    m_reverse = new myPropertiesButton(this, kReverseId, _("Reverse Start Pos"));
    global.Add(m_reverse, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    auto* autoAdjust = new wxBoxSizer(wxVERTICAL);
    global.Add(autoAdjust, 0, wxALIGN_CENTRE_HORIZONTAL);
    // Kept in a typed local because m_finish is a plain wxWindow pointer, which has no
    // SetHighlighted.
    auto* finish = new myPropertiesButton(this, kFinishId, _("Finish Setting Points"));
    finish->SetHighlighted(true);
    m_finish = finish;
    global.Add(m_finish, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    m_cancel = new myPropertiesButton(this, kCancelId, _("Cancel"));
    global.Add(m_cancel, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);

    CreateSection1(_("Segment Properties"));
    wxBoxSizer& segments = *GetSectionSizer(1);
    m_segments = std::make_unique<PathSegmentControls>(
        *this, segments, *autoAdjust, [this](SegmentEdit edit, int segment, bool on) {
            // Fetched at every call, since Start replaces the route and Cancel or Forget removes
            // it.
            Bezier* route = m_ftl.GetFollow().GetRoute();
            if (!route)
                return;
            qvt::performertools::ApplySegmentEdit(*route, edit, segment, on);
            // A split keeps the route's shape: the paths stay as they are.
            if (edit != SegmentEdit::Split)
                m_ftl.GetFollow().Apply();
            if (edit == SegmentEdit::AutoAdjust)
                return;
            qvt::GetProgramServices().RefreshDisplay();
            // Selecting a segment changes just the type shown; the other edits can change the
            // route itself, so they redo the whole display.
            if (edit == SegmentEdit::Select)
                m_segments->ShowSegmentType(*route);
            else
                UpdateToolDisplay();
        });
    LayoutSections();
    Layout();

    m_finish->Bind(wxEVT_BUTTON, &ToolFTLPanel::OnButtonFinish, this);
    m_reverse->Bind(wxEVT_BUTTON, &ToolFTLPanel::OnButtonReverseStart, this);
    // Takes nothing back itself: the tool's destructor cancels the pending edit when the tool
    // closes.
    m_cancel->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ToolSingleton::GetInstance()->PostSetTool(TOOL_DEFAULT); });
}

wxWindow* ToolFTLPanel::GetButton(int id) const
{
    switch (id) {
    case kReverseId:
        return m_reverse;
    case kFinishId:
        return m_finish;
    case kCancelId:
        return m_cancel;
    default:
        return nullptr;
    }
}

void ToolFTLPanel::UpdateToolDisplay()
{
    {
        wxWindowUpdateLocker freeze(this);
        const Bezier* route = m_ftl.GetFollow().GetRoute();
        if (!route || m_ftl.IsCreating()) {
            EnableSection(0, false);
            EnableSection(1, false);
            // Set after the section is disabled, so that this button can still be enabled. Two
            // nodes are needed: the leader's place and at least one click.
            m_finish->Enable(route && route->GetNodeCount() > 1);
            m_reverse->Enable(true);
        } else {
            EnableSection(0, true);
            EnableSection(1, true);
            m_segments->Show(route);
        }
    }
    // The update lock ends with the block above, so the window can repaint at once here.
    Refresh(false);
    Update();
}

// One button serves both phases: the first press ends the setting of points, the next one accepts
// the path.
void ToolFTLPanel::OnButtonFinish(wxCommandEvent&)
{
    if (m_ftl.IsCreating()) {
        m_finish->SetLabel(_("Accept Path"));
        m_ftl.FinishSettingPoints();
    } else {
        m_ftl.AcceptPath();
    }
}

void ToolFTLPanel::OnButtonReverseStart(wxCommandEvent&)
{
    m_ftl.GetFollow().Reverse(PerformerListSingleton::GetInstance()->GetSelection(false));
    UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

// ---- The tool ----------------------------------------------------------------------------------------------

ToolFollowLeader::ToolFollowLeader() : ToolForm(false) {}

ToolFollowLeader::~ToolFollowLeader()
{
    PerformerListSingleton::GetInstance()->SetShowSelectionWidgets(true);
    // Cancel is true only if an edit was still pending, so the old moment is not restored after
    // Accept Path. The restore comes second because taking paths back moves the current moment.
    if (m_follow.Cancel() && m_before)
        m_before->Restore();
}

ToolPanel* ToolFollowLeader::CreatePanel(wxWindow* parent)
{
    // Recorded before the next line moves the drill to count 0 of the subset.
    m_before.emplace();
    DrillSetListSingleton::GetInstance()->SetCurrentCountInSubset(0);
    auto* panel = new ToolFTLPanel(parent, *this);
    SetPanel(panel);
    panel->UpdateToolDisplay();
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->SetShowSelectionWidgets(false);
    // Stays false when the route was refused, so that the flag marks only a route really started
    // here.
    m_justOpened = CreateNewPath(list->GetSelection(false));
    return panel;
}

void ToolFollowLeader::CommandChosen()
{
    // The command that opened the tool has started its route already.
    if (std::exchange(m_justOpened, false))
        return;
    CreateNewPath(PerformerListSingleton::GetInstance()->GetSelection(false));
}

bool ToolFollowLeader::CreateNewPath(const PerformerGroup* group)
{
    // This text serves a null group, for which Start is not called; otherwise Start replaces it
    // with its own reason.
    wxString message = _("Select the performers of the file first; the last one selected leads.");
    if (!group || !m_follow.Start(*group, message)) {
        qvt::platform::GetPrompt().MessageBox(message, _("Follow the Leader"), wxOK | wxICON_INFORMATION);
        ToolSingleton::GetInstance()->PostSetTool(TOOL_DEFAULT);
        return false;
    }
    BeginCreation();
    UpdateToolDisplay();
    RefreshViews();
    return true;
}

bool ToolFollowLeader::Press(const qvt::views::ToolPointer& pointer)
{
    Bezier* route = m_follow.GetRoute();
    if (IsCreating()) {
        if (!route)
            return false;
        m_follow.AddPoint(pointer.field);
        RefreshViews();
        UpdateToolDisplay();
        return true;
    }
    // Points are finished: only a hit under the name that Draw pushes for this route counts, and
    // other presses are left unhandled.
    const qvt::views::ToolHit& hit = pointer.hit;
    if (hit.kind != qvt::views::ToolHit::Kind::ToolHandle ||
        hit.part != static_cast<int>(qvt::performertools::kFollowLeaderPickName) || !route)
        return false;
    m_handle = hit.handle;
    route->SelectHandle(m_handle, pointer.field, pointer.modifiers);
    return true;
}

void ToolFollowLeader::Drag(const qvt::views::ToolPointer& pointer)
{
    Bezier* route = m_follow.GetRoute();
    // A handle of 0, 0 is the first node, while 0, 1 can be moved. Apply puts the members' starts
    // in place of the first node, so dragging it would part the drawn route from the leader.
    if (!route || m_handle.empty() || (m_handle.size() >= 2 && m_handle[0] == 0 && m_handle[1] == 0))
        return;  // the first node stays at the leader
    const VECTOR3& point = pointer.field;
    route->MoveHandle(m_handle, qvt::GetFieldServices().SnapToGrid(VECTOR3(point.x, point.y, 0.0f)));
    m_follow.Apply();
    UpdateToolDisplay();
    RefreshViews();
}

void ToolFollowLeader::Draw(unsigned int renderMode)
{
    const Bezier* route = m_follow.GetRoute();
    if (!route || !m_follow.HasGroup())
        return;
    // The diamond is left out of the picking pass, so it cannot be hit in place of a handle.
    if (renderMode == GL_RENDER) {
        if (auto leader = m_follow.GetLeader()) {
            const VECTOR3 at = leader->GetCurrentPosition().GetPosition();
            glColor3f(1.0f, 1.0f, 1.0f);
            glPushMatrix();
            glTranslatef(at.x, at.y, 0.0f);
            qvt::GetFieldServices().DrawHighlightDiamond();
            glPopMatrix();
        }
    }
    // The outer name is what Press compares with the hit. Both names are popped again below to
    // keep the name stack balanced.
    glPushName(qvt::performertools::kFollowLeaderPickName);
    glPushName(0);
    DrawBezierNodes(*route, renderMode, true);
    DrawBezierControlPoints(*route, true, renderMode);
    glPopName();
    glPopName();
}

void ToolFollowLeader::FinishSettingPoints()
{
    // Creation ends first, because the panel update below reads that state to enable the sections.
    EndCreation();
    if (Bezier* route = m_follow.GetRoute())
        route->SetSelected();
    UpdateToolDisplay();
    m_follow.Apply();
    RefreshViews();
}

void ToolFollowLeader::AcceptPath()
{
    // Accept comes before the tool is closed; otherwise the destructor would still find a pending
    // edit and undo it.
    m_follow.Accept();
    RefreshViews();
    ToolSingleton::GetInstance()->PostSetTool(TOOL_DEFAULT);
}

bool ToolFollowLeader::Reset(ToolResetReason)
{
    // Uses Forget and not Cancel, because undoing would write old paths into a drill that has been
    // replaced.
    m_follow.Forget();
    return false;
}
