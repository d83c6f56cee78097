#pragma once
// The multi-curve tool (810): a curve through points clicked one after another. "Create New Form" (or the Forms
// menu) starts a curve; every press in a field view adds a node, and every segment becomes a curve through the
// nodes, with the number of dots kept and the interval following the length. From its second node the button
// reads "Finish Setting Points", which ends the curve and records it as one undo step; "Cancel" takes a curve
// being built out of the drill again and leaves nothing behind. While it builds a curve the tool holds the rest
// of the program back. The panel (ToolBezPanel) then sets the number of dots and the interval (one of their two
// locks on), makes the chosen segment a line or a curve, splits or deletes it, flips the curve and orders its
// performers; nodes and control points are dragged on the field as handles of the form.

#include "formtools/ToolFormDots.h"

class FormBezier;
class ToolBezPanel;

class ToolFormBezier : public ToolFormDots {
public:
    static constexpr int kNewCurveDots = 10;

    // What the segment controls show of the current curve.
    struct Segments {
        int count = 0;     // the node count less one
        int selected = 0;  // the curve's selected segment
        int type = 0;      // its type: 2 line, 3 curve
        bool autoAdjust = true;
    };

    ToolFormBezier();
    ~ToolFormBezier() override;

    ToolPanel* CreatePanel(wxWindow* parent) override;
    bool Press(const qvt::views::ToolPointer& pointer) override;
    bool IsRestrictingFunctionality() override { return IsCreating(); }

    // "Create New Form": a curve of two or more nodes being built is finished; otherwise a curve being built is
    // finished (one node: taken out) and a new one started.
    void StartNewForm() override;
    void CreateOrFinish();
    // "Finish Setting Points": the curve built so far becomes a finished curve, one undo step with its nodes.
    void FinishForm();
    // "Cancel" while a curve is built (it leaves the drill, nothing recorded), "Delete Form" otherwise.
    bool DeleteOrCancel();
    // The curve being built has two or more nodes: the create button finishes it.
    bool IsFinishable();
    // The number of nodes of the current curve, valid or being built; -1 without one.
    int GetNodeCount() const;

    std::optional<Values> GetValues() override;
    std::optional<Segments> GetSegments();
    // Locks not consulted: the other value follows.
    bool SetNumberOfDots(int dots, float interval) override;
    bool SetInterval(float steps, int dots) override;
    bool ClickLock(qvt::formtools::FormLock lock) override;

    // The segment edits, on the curve's selected segment; the dots spread again by the interval lock.
    bool SelectSegment(int segment);
    bool SetSegmentType(int type);
    bool SetAllSegmentsToSelectedType();
    // Takes out the segment's end node; a curve of two nodes keeps them.
    bool DeleteSegment();
    // A node in the middle of the segment.
    bool SplitSegment();
    // The control points follow the nodes (or stay where they were dragged) from the next change on.
    bool SetAutoAdjust(bool on);

protected:
    const char* ContextText() const override { return "Multi-Curve Form"; }

private:
    FormBezier* prv_Curve();
    // The dots spread again: by the interval while it is locked, else by the number of dots; performers follow.
    static void prv_Respread(FormBezier& curve);
};
