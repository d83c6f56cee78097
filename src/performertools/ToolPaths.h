#pragma once
// The paths tool (1103, "Paths"), the tool of path mode: edits the motion path of one performer in one subset,
// segment by segment, and straightens the paths of the selected performers over the tools' From/Until range into
// evenly timed straight moves (Smooth Paths). It takes no mouse input of its own: a press on a point of a
// performer's path in path mode opens it and hands it that performer's path (PerformerListSingleton::
// TakePathPick); the panel does the rest. Every edit is one undo step.

#include "edits/EditCommit.h"
#include "performertools/PathSegmentControls.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <memory>
#include <string>

class Bezier;
class Performer;
class PerformerGroup;
class PlugSetDisplay;
class SetSubsetCount;
class myStaticText;

namespace qvt::performertools {

// The path being edited, without windows.
class PathEditing {
public:
    PathEditing() = default;
    // The edited curve is drawn plainly again.
    ~PathEditing();
    PathEditing(const PathEditing&) = delete;
    PathEditing& operator=(const PathEditing&) = delete;

    void SetPerformer(std::shared_ptr<Performer> performer) { m_performer = std::move(performer); }
    // The subset whose path is edited; the path is loaded again.
    void SetSetAndSubset(int set, int subset);
    // The curve of the performer's motion for the subset (selected: drawn with its handles); none without a
    // performer or when that motion is a rotation or a list.
    void LoadPath();
    // Lets go of everything of the drill (it was replaced).
    void Forget();
    // Takes the performer of that name and its path again when the ones held are no longer the drill's: an undo
    // puts copies of the paths back, or reads the whole drill back, and the panel would show, and edit, what went.
    void FollowDrill();

    const std::shared_ptr<Performer>& GetPerformer() const { return m_performer; }
    Bezier* GetPath() const { return m_path.get(); }
    int GetSet() const { return m_set; }
    int GetSubset() const { return m_subset; }

    // One segment edit as one undo step; false, with nothing recorded, without a path. Delete Segment also puts
    // the path's last node back where the performer's next subset begins.
    bool Edit(SegmentEdit edit, int segment, bool on);
    // "<-" and "->": the subset before or after (across sets) becomes the edited one and its first count the
    // current moment.
    void Step(bool forward);

private:
    // The curve of the performer's motion for the subset; none as for LoadPath.
    std::shared_ptr<Bezier> LiveCurve() const;

    std::shared_ptr<Performer> m_performer;
    std::shared_ptr<Bezier> m_path;
    int m_set = 1;
    int m_subset = 0;
};

// Smooth Paths: each selected performer walks a straight line from where it stands at the range's start to where
// it stands at its end, one straight move per subset that stays, the set starts inside the range placed at the
// share of the counts gone by, so that the speed is even over the range; the selection's other subsets inside
// the range go. A range of one subset only straightens that subset's moves. One undo step, which brings back the
// removed subsets with their forms, groups and labels; false (nothing recorded) without a selection.
bool SmoothPaths(const PerformerGroup& selection, const SetSubsetCount& start, const SetSubsetCount& end);

}  // namespace qvt::performertools

class ToolPPanel : public ToolPanel {
public:
    static constexpr int kPreviousId = 1014;
    static constexpr int kNextId = 1013;
    static constexpr int kSmoothId = 5100;

    ToolPPanel(wxWindow* parent, qvt::performertools::PathEditing& editing);
    ~ToolPPanel() override;
    void UpdateToolDisplay() override;

    myStaticText* GetPerformerLabel() const { return m_performerLabel; }
    myStaticText* GetSetLabel() const { return m_setLabel; }
    qvt::performertools::PathSegmentControls& GetSegments() { return *m_segments; }
    wxWindow* GetSmoothButton() const { return m_smooth; }

private:
    void OnButtonSmoothPaths(wxCommandEvent& event);
    void prv_Step(bool forward);

    qvt::performertools::PathEditing& m_editing;
    std::unique_ptr<qvt::performertools::PathSegmentControls> m_segments;
    std::unique_ptr<PlugSetDisplay> m_range;
    myStaticText* m_performerLabel = nullptr;
    myStaticText* m_setLabel = nullptr;
    wxWindow* m_smooth = nullptr;
    bool m_rangeWasLocked = false;
    // The segment section went with its header while a rotation or a list is loaded.
    bool m_segmentsRemoved = false;
};

class ToolPaths : public Tool {
public:
    ToolPaths() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // Takes a path picked since the last refresh, then refreshes the panel.
    void UpdateToolDisplay() override;
    bool Reset(ToolResetReason reason) override;

    void SetPerformer(std::shared_ptr<Performer> performer) { m_editing.SetPerformer(std::move(performer)); }
    void SetSetAndSubset(int set, int subset);
    qvt::performertools::PathEditing& GetEditing() { return m_editing; }

private:
    bool prv_TakePick();

    qvt::performertools::PathEditing m_editing;
};
