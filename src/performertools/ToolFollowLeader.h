#pragma once
// The follow-the-leader tool (830, "Follow the Leader"): a file of performers follows one route into the current
// subset. The selected performers, in the selection's order, form the file and the last one leads; the user clicks
// the leader's route onto the field from the leader's place, then shapes it by its handles and segment controls.
// Every member walks the chain of the places of the members ahead of it, then the route, as far as the leader
// walks: the leader ends at the route's end, each other member behind it on the same line, as far behind as it
// stood at the start. The drill shows the result at once; "Accept Path" keeps it as one undo step, while closing
// the tool any other way takes it back (inserted subsets, paths and positions). While the tool is open the rest
// of the program is restricted (no set changes, no playback).

#include "edits/EditCommit.h"
#include "formtools/ToolForm.h"
#include "performertools/PathSegmentControls.h"
#include "performertools/PreviewMoment.h"
#include "tools/ToolPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Bezier;
class Performer;
class PerformerGroup;

namespace qvt::performertools {

// The GL name under which the route's handles are picked.
constexpr unsigned int kFollowLeaderPickName = 830;

// The led file and its route, without windows.
class FollowLeader {
public:
    FollowLeader();
    // Without Accept the edit is taken back.
    ~FollowLeader();
    FollowLeader(const FollowLeader&) = delete;
    FollowLeader& operator=(const FollowLeader&) = delete;

    // A new route from the leader's place for the group's members, in its order; the previous one is taken back.
    // The file is the tool's own copy of the order, so a later change of the selection does not reach it. False,
    // with the reason in message and nothing changed, for an empty group, a member that does not resolve, or the
    // drill's first subset (no move leads into it).
    bool Start(const PerformerGroup& group, wxString& message);
    bool HasGroup() const { return !m_members.empty(); }
    Bezier* GetRoute() const { return m_route.get(); }
    const std::vector<std::string>& GetMembers() const { return m_members; }
    std::shared_ptr<Performer> GetLeader() const;

    // A click while setting points: a curved segment to the point (on the grid) and the paths again.
    void AddPoint(const VECTOR3& point);
    // Every member's path from the route (the route changed).
    void Apply();
    // "Reverse Start Pos": the file's order turned round (the selection's with it), the route starting at the new
    // leader's place.
    void Reverse(PerformerGroup* selection);
    // Keeps the edit as one undo step; false without a route or at the drill's first subset.
    bool Accept();
    // The drill under the tool went away: the pending edit is forgotten without touching the new drill.
    void Forget();
    // Takes the pending edit back, when there is one (the tool closes without Accept); true when it did.
    bool Cancel();

private:
    VECTOR3 prv_StartOf(const Performer& performer) const;
    std::vector<std::shared_ptr<Performer>> prv_Members() const;

    std::vector<std::string> m_members;
    std::unique_ptr<Bezier> m_route;
    std::unique_ptr<edits::EditCommit> m_commit;
    int m_set = 1;
    int m_subset = 0;
    int m_count = 0;
};

}  // namespace qvt::performertools

class ToolFollowLeader;

class ToolFTLPanel : public ToolPanel {
public:
    static constexpr int kReverseId = 534;
    static constexpr int kFinishId = 1072;
    static constexpr int kCancelId = 16;

    ToolFTLPanel(wxWindow* parent, ToolFollowLeader& tool);
    void UpdateToolDisplay() override;

    qvt::performertools::PathSegmentControls& GetSegments() { return *m_segments; }
    wxWindow* GetButton(int id) const;

private:
    void OnButtonFinish(wxCommandEvent& event);
    void OnButtonReverseStart(wxCommandEvent& event);

    ToolFollowLeader& m_ftl;
    std::unique_ptr<qvt::performertools::PathSegmentControls> m_segments;
    wxWindow* m_reverse = nullptr;
    wxWindow* m_finish = nullptr;
    wxWindow* m_cancel = nullptr;
};

class ToolFollowLeader : public ToolForm {
public:
    ToolFollowLeader();
    ~ToolFollowLeader() override;

    // Makes count 0 of the current subset the current moment, hides the selection's handles and starts a route for
    // the selection (the tool's command refuses to open without one, or at the drill's first subset).
    ToolPanel* CreatePanel(wxWindow* parent) override;
    void Draw(unsigned int renderMode) override;
    // While points are set, a press adds one; afterwards a press on a handle of the route grabs it (a segment
    // with Alt held gains a node there) and the drag moves it, the first node staying at the leader.
    bool Press(const qvt::views::ToolPointer& pointer) override;
    void Drag(const qvt::views::ToolPointer& pointer) override;
    void Release(const qvt::views::ToolPointer&) override { m_handle.clear(); }
    bool IsRestrictingFunctionality() override { return true; }
    bool Reset(ToolResetReason reason) override;
    // Chosen again while open: a new route for the selection.
    void CommandChosen() override;
    void ToolModeChosen(int) override {}
    void EndFormCreation() override {}

    // Starts a route for the group; a refusal is shown to the user and closes the tool.
    bool CreateNewPath(const PerformerGroup* group);
    // "Finish Setting Points": the route's handles can be dragged now.
    void FinishSettingPoints();
    // "Accept Path": the edit stays as one undo step and the tool closes.
    void AcceptPath();
    qvt::performertools::FollowLeader& GetFollow() { return m_follow; }

protected:
    const char* ContextText() const override { return "Follow the Leader"; }

private:
    qvt::performertools::FollowLeader m_follow;
    // Where the drill stood when the tool opened, brought back when it closes without Accept Path.
    std::optional<qvt::performertools::PreviewMoment> m_before;
    bool m_justOpened = false;
    // The handle of the route the last press grabbed (kind, index, sub-index).
    std::vector<int> m_handle;
};
