#pragma once
// The rotate path tool (831, "Rotate Path"): turns the move into the current subset into a rotation. Every
// selected performer travels, during the previous subset, along an arc about one common centre and arrives at
// its start point turned by the chosen angle. The angle comes from the panel's spin or the rotate handle on the
// field (its pivot moves the centre, its arm sets the angle); the drill shows the result at once. "Perform
// Rotation" installs the arcs as one undo step and closes the tool; closing it any other way takes the preview
// back. While it is open the rest of the program is restricted (no set changes, no playback).

#include "foundation/WidgetRotate.h"
#include "edits/EditCommit.h"
#include "performertools/PreviewMoment.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MORotate;
class PerformerGroup;
class mySpinCtrl;

namespace qvt::performertools {

// The GL name under which the tool's handle is picked.
constexpr unsigned int kRotatePathPickName = 831;

// The rotation without windows: the members, one arc each, the handle and the pending undo step.
class PathRotation {
public:
    PathRotation();
    // Without Apply the preview is taken back: inserted subsets go, positions and paths return.
    ~PathRotation();
    PathRotation(const PathRotation&) = delete;
    PathRotation& operator=(const PathRotation&) = delete;

    // Takes the group's members at the current subset: the subset is inserted into members that lack it, the
    // centre goes to the middle of the members' start points and the preview shows angle 0. False, and
    // nothing done, for a null or empty group or when members are held already.
    bool SetGroup(const PerformerGroup* group);
    bool HasPaths() const { return !m_paths.empty(); }
    // The handle at the angle (degrees, counter-clockwise) and the preview with it.
    void SetAngle(double degrees);
    // A drag of the handle's pivot (903, snapped to the grid) or its arm (any other id), then the preview.
    void MoveHandle(const VECTOR3& point, int id);
    // Installs the arcs into each member's previous subset and pushes the undo step. False at set 1 subset 0 or
    // without members: nothing installed (the preview is still taken back at the close).
    bool Apply();
    // Takes the preview back, when there is one (the tool closes without Perform Rotation); true when it did.
    bool Cancel();
    // The drill under the rotation went away: forget the pending step without touching the new drill.
    void Forget();

    const WidgetRotate& GetHandle() const { return m_handle; }
    WidgetRotate& GetHandle() { return m_handle; }
    const std::vector<std::shared_ptr<MORotate>>& GetPaths() const { return m_paths; }

private:
    void prv_UpdateRotation(double degrees);

    std::vector<std::string> m_members;
    std::vector<std::shared_ptr<MORotate>> m_paths;
    WidgetRotate m_handle;
    edits::EditCommit m_commit;
};

}  // namespace qvt::performertools

class ToolRPPanel : public ToolPanel {
public:
    static constexpr int kDegreesId = 917;
    static constexpr int kRotateId = 1072;

    ToolRPPanel(wxWindow* parent, qvt::performertools::PathRotation& rotation);
    void UpdateToolDisplay() override;

    mySpinCtrl* GetDegrees() const { return m_degrees; }

private:
    void OnSpinDegrees(wxSpinEvent& event);
    void OnButtonPerformRotation(wxCommandEvent& event);

    qvt::performertools::PathRotation& m_rotation;
    mySpinCtrl* m_degrees = nullptr;
};

class ToolRotatePath : public Tool {
public:
    ToolRotatePath() : Tool(false) {}
    ~ToolRotatePath() override;
    // Takes the selection as it is when the tool opens.
    ToolPanel* CreatePanel(wxWindow* parent) override;
    void Draw(unsigned int renderMode) override;
    // A press on the rotate handle grabs its pivot or arm, and the drag turns the paths about it.
    bool Press(const qvt::views::ToolPointer& pointer) override;
    void Drag(const qvt::views::ToolPointer& pointer) override;
    bool IsRestrictingFunctionality() override { return true; }
    // The preview belongs to the old drill: it is forgotten, and the tool closes.
    bool Reset(ToolResetReason reason) override;

    qvt::performertools::PathRotation& GetRotation() { return m_rotation; }

private:
    qvt::performertools::PathRotation m_rotation;
    // Where the drill stood when the tool opened, brought back when it closes without Perform Rotation.
    std::optional<qvt::performertools::PreviewMoment> m_before;
    // The handle the last press grabbed (903 the pivot, 904 the arm); 0 for none.
    int m_handle = 0;
};
