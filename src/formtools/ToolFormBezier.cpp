/*
 * Builds a curve from successive presses and edits its segments afterwards. The first press adds
 * the curve to the drill and holds its creation open, later presses append nodes to that same
 * curve, and finishing either records it or, with fewer than two nodes, drops it. Segment edits
 * first take a snapshot of the segment state, which is empty without a usable curve, and then
 * change the curve through EditForm. Segment n runs from node n to node n + 1, and the index
 * arithmetic here rests on that.
 */
#include "formtools/ToolFormBezier.h"

#include "formtools/ToolBezPanel.h"
#include "forms/FormBezier.h"
#include "foundation/Bezier.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/intl.h>

#include <algorithm>

ToolFormBezier::ToolFormBezier() : ToolFormDots(false) {}

ToolFormBezier::~ToolFormBezier() = default;

ToolPanel* ToolFormBezier::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolBezPanel(parent, *this);
    SetPanel(panel);
    return panel;
}

FormBezier* ToolFormBezier::prv_Curve()
{
    return CurrentAs<FormBezier>();
}

int ToolFormBezier::GetNodeCount() const
{
    // The form is read without the validity check, so asking for the count never makes the tool
    // let its form go.
    const auto* curve = dynamic_cast<const FormBezier*>(GetCurrentForm().get());
    return curve ? curve->GetBezier()->GetNodeCount() : -1;
}

bool ToolFormBezier::IsFinishable()
{
    return IsCreating() && prv_Curve() && GetNodeCount() >= 2;
}

// ---- Building a curve -------------------------------------------------------------------------------------------

void ToolFormBezier::StartNewForm()
{
    // Finishing comes before the base clears the current form: a curve of two or more nodes is
    // recorded here, where clearing it first would abandon its creation and take it out of the
    // drill.
    if (IsCreating())
        FinishForm();
    ToolForm::StartNewForm();
}

void ToolFormBezier::CreateOrFinish()
{
    if (IsFinishable())
        FinishForm();
    else
        StartNewForm();
}

bool ToolFormBezier::Press(const qvt::views::ToolPointer& pointer)
{
    if (!IsCreating())
        return false;
    const VECTOR3 point = Snapped(pointer.field);
    // Null when there is no curve yet, and also when the earlier one is no longer valid; either
    // way this press starts a new curve with its first node.
    FormBezier* curve = prv_Curve();
    if (curve) {
        curve->AddNode(point);
    } else {
        // The first node puts the curve into the current subset; it is recorded when it is finished.
        auto made = std::make_shared<FormBezier>(3.0f);
        made->SetCreating(true);
        made->AddNode(point);
        AddCreatedForm(made);
        HoldCreation();
        curve = made.get();
    }
    // Every segment a curve through the nodes; the number of dots stays and the interval follows.
    curve->GetBezier()->SetAllSegmentTypes(BezierPartCurve);
    curve->SetNumberOfDots(curve->GetNumberOfDots());
    curve->UpdateWidgets(true);
    DrillSetListSingleton::GetInstance()->UpdateFormRotateWidget(true);
    RefreshViews();
    UpdateToolDisplay();
    return true;
}

void ToolFormBezier::FinishForm()
{
    // Read before EndCreation clears the flag, because both branches below must know whether a
    // curve was being built. Without a creation under way the call only refreshes the views and
    // the panel.
    const bool creating = IsCreating();
    EndCreation();
    // A plain cast instead of prv_Curve, so a curve that has lost its selection can still be
    // finished.
    auto* curve = dynamic_cast<FormBezier*>(GetCurrentForm().get());
    if (creating && curve && curve->GetBezier()->GetNodeCount() < 2) {
        // A curve of one node is no curve: it leaves the drill, and nothing is recorded.
        SetCurrentForm(nullptr);
    } else if (creating && curve) {
        curve->GetBezier()->SetAllSegmentTypes(BezierPartCurve);
        curve->SetNumberOfDots(curve->GetNumberOfDots());
        // The curve leaves its creating state before AcceptCreation, so the recorded undo step
        // holds the finished curve.
        curve->FinishCreation();
        AcceptCreation();
        DrillSetListSingleton::GetInstance()->UpdateFormRotateWidget(true);
    }
    RefreshViews();
    UpdateToolDisplay();
}

bool ToolFormBezier::DeleteOrCancel()
{
    // The result differs by case: outside a creation it tells whether a form was deleted, while a
    // cancel reports true even when no node has been set.
    if (!IsCreating())
        return DeleteForm();
    // The curve being built leaves the drill with nothing recorded.
    SetCurrentForm(nullptr);
    RefreshViews();
    UpdateToolDisplay();
    return true;
}

// ---- Values and their edits -------------------------------------------------------------------------------------

std::optional<ToolFormDots::Values> ToolFormBezier::GetValues()
{
    const FormBezier* curve = prv_Curve();
    if (!curve || curve->GetBezier()->GetNodeCount() < 2)
        return std::nullopt;
    return CommonValues(*curve, false);
}

std::optional<ToolFormBezier::Segments> ToolFormBezier::GetSegments()
{
    const FormBezier* curve = prv_Curve();
    // One node has no segment, and the clamp below needs an upper bound of at least 0. Five nodes
    // give 4 segments, so the selection is held within 0 to 3.
    if (!curve || curve->GetBezier()->GetNodeCount() < 2)
        return std::nullopt;
    const Bezier& bezier = *curve->GetBezier();
    Segments segments;
    segments.count = bezier.GetNodeCount() - 1;
    segments.selected = std::clamp(bezier.GetSelectedSegment(), 0, segments.count - 1);
    segments.type = bezier.GetSegmentType(segments.selected);
    segments.autoAdjust = bezier.GetAutoAdjust();
    return segments;
}

bool ToolFormBezier::SetNumberOfDots(int dots, float)
{
    return dots >= 1 && EditForm<FormBezier>(DotCountLabel(), [dots](FormBezier& curve) {
        curve.SetNumberOfDots(dots);
        curve.MoveAllPerformers();
        curve.SetDotSelectionMode(false);
    });
}

bool ToolFormBezier::SetInterval(float steps, int)
{
    return steps > 0.0f && EditForm<FormBezier>(IntervalLabel(), [steps](FormBezier& curve) {
        curve.SetInterval(steps);
        curve.MoveAllPerformers();
    });
}

bool ToolFormBezier::ClickLock(qvt::formtools::FormLock lock)
{
    return EditLocks<FormBezier>(lock, false);
}

void ToolFormBezier::prv_Respread(FormBezier& curve)
{
    // Giving the curve back its own value looks idle but lays the dots out anew on the changed
    // shape: a locked interval is kept and the number of dots follows, otherwise the number is
    // kept and the interval follows. The performers move last, once the dots have their new
    // places.
    if (curve.IsIntervalLocked())
        curve.SetInterval(curve.GetInterval());
    else
        curve.SetNumberOfDots(curve.GetNumberOfDots());
    curve.MoveAllPerformers();
}

bool ToolFormBezier::SelectSegment(int segment)
{
    // Which segment the controls act on: a choice, not an edit of the drill.
    FormBezier* curve = prv_Curve();
    if (!curve || segment < 0 || segment >= curve->GetBezier()->GetSegmentCount())
        return false;
    curve->GetBezier()->SetSelectedSegment(segment);
    RefreshViews();
    UpdateToolDisplay();
    return true;
}

bool ToolFormBezier::SetSegmentType(int type)
{
    const std::optional<Segments> segments = GetSegments();
    // A type the segment already has is turned down here, before an undo step is opened.
    if (!segments || (type != BezierPartLine && type != BezierPartCurve) || segments->type == type)
        return false;
    // Copied out so that the edit acts on the clamped index rather than on the curve's raw
    // selection.
    const int selected = segments->selected;
    return EditForm<FormBezier>(_("Segment Type").ToStdString(), [=](FormBezier& curve) {
        curve.GetBezier()->SetSegmentTypeAfter(type, selected);
        prv_Respread(curve);
    });
}

bool ToolFormBezier::SetAllSegmentsToSelectedType()
{
    const std::optional<Segments> segments = GetSegments();
    if (!segments)
        return false;
    // Unlike SetSegmentType there is no test for an unchanged type, since other segments may
    // differ from the selected one.
    const int type = segments->type;
    return EditForm<FormBezier>(_("Set to All Segments").ToStdString(), [type](FormBezier& curve) {
        curve.GetBezier()->SetAllSegmentTypes(type);
        prv_Respread(curve);
    });
}

bool ToolFormBezier::DeleteSegment()
{
    const std::optional<Segments> segments = GetSegments();
    if (!segments || segments->count < 2)
        return false;
    const int selected = segments->selected;
    return EditForm<FormBezier>(_("Delete Segment").ToStdString(), [selected](FormBezier& curve) {
        Bezier& bezier = *curve.GetBezier();
        // Removing the end node joins the segment to the next one. With 4 nodes and segment 0
        // selected, node 1 goes and segment 0 now reaches the former node 2. With the last
        // segment, 2, selected, node 3 goes and the curve simply ends earlier.
        bezier.RemoveNode(selected + 1);
        // The last segment's index disappears with its node: in the second case 2 segments remain
        // and the selection drops from 2 to 1.
        bezier.SetSelectedSegment(std::min(selected, bezier.GetSegmentCount() - 1));
        prv_Respread(curve);
    });
}

bool ToolFormBezier::SplitSegment()
{
    const std::optional<Segments> segments = GetSegments();
    if (!segments)
        return false;
    const int selected = segments->selected;
    return EditForm<FormBezier>(_("Split Segment").ToStdString(),
                                [selected](FormBezier& curve) { curve.SplitSegment(selected); });
}

bool ToolFormBezier::SetAutoAdjust(bool on)
{
    const std::optional<Segments> segments = GetSegments();
    // Asking for the setting already in force changes nothing and returns false.
    if (!segments || segments->autoAdjust == on)
        return false;
    return EditForm<FormBezier>(_("Auto Adjust").ToStdString(),
                                [on](FormBezier& curve) { curve.GetBezier()->SetAutoAdjust(on); });
}
