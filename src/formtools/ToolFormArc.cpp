/*
 * Draws an arc with one press, drag and release, then lets the panel edit it. The press puts an
 * arc with almost no extent into the drill and holds its creation open, the drag pulls one end,
 * and the release closes the creation. The handlers tell these stages apart by the creating flag
 * and the held creation. The panel's setters change the arc through the base's edit helpers.
 */
#include "formtools/ToolFormArc.h"

#include "forms/FormArc.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/log.h>

ToolFAPanel::ToolFAPanel(wxWindow* parent, ToolFormArc& tool)
    : FormDotsPanel(parent, tool, Rows{1, nullptr, ToolFormArc::kLeastSides, 3004, 3005})
{
}

ToolFormArc::ToolFormArc() : ToolFormDots(false)
{
    StartNewForm();
}

ToolFormArc::~ToolFormArc() = default;

ToolPanel* ToolFormArc::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolFAPanel(parent, *this);
    SetPanel(panel);
    return panel;
}

bool ToolFormArc::Press(const qvt::views::ToolPointer& pointer)
{
    if (!IsCreating())
        return false;
    // An arc already under way swallows further presses, so one creation never puts a second arc
    // into the drill.
    if (GetCurrentForm())
        return true;
    const VECTOR3 point = Snapped(pointer.field);
    auto arc = std::make_shared<FormArc>();
    // While the drag flag is on, the arc stays a half circle between its ends.
    arc->SetDragFlag(true);
    const VECTOR2 at(point.x, point.y);
    arc->SetPoint(at, 2);
    arc->SetPoint(at, 1);
    arc->SetPoint(at, 0);
    // Points 0 to 2 share the press point and only point 3 stands off it: a press at (4, 6) puts
    // it at (5, 7).
    arc->SetPoint(at + VECTOR2(1.0f, 1.0f), 3);
    arc->SetComplete(true);
    arc->Select(false);
    arc->SetInterval(arc->GetInterval());
    AddCreatedForm(arc);
    HoldCreation();
    return true;
}

void ToolFormArc::Drag(const qvt::views::ToolPointer& pointer)
{
    const VECTOR3& point = pointer.field;
    const std::shared_ptr<Form>& arc = GetCurrentForm();
    if (!arc) {
        wxLogError("ToolFormArc::Drag form is not valid!");
        return;
    }
    if (!IsHoldingCreation())
        return;
    // The arc's end point 2 follows the mouse.
    const unsigned int names[] = {0, 0, 2};
    arc->MouseDrag(point.x, point.y, 3, names);
    DrillSetListSingleton::GetInstance()->UpdateFormRotateWidget(true);
}

void ToolFormArc::Release(const qvt::views::ToolPointer&)
{
    auto arc = std::dynamic_pointer_cast<FormArc>(GetCurrentForm());
    // A release that comes after the creation has ended must not record the arc again.
    if (!arc || !IsCreating())
        return;
    arc->SetDragFlag(false);
    EndCreation();
    AcceptCreation();
    UpdateToolDisplay();
}

std::optional<ToolFormDots::Values> ToolFormArc::GetValues()
{
    const FormArc* arc = CurrentAs<FormArc>();
    if (!arc)
        return std::nullopt;
    Values values = CommonValues(*arc, false);
    // Nine vertices show as 8 sides.
    values.sides = arc->GetNumberOfVertices() - 1;
    return values;
}

bool ToolFormArc::SetNumberOfDots(int dots, float)
{
    // The range check comes first, so a count below 1 never opens an undo step.
    return dots >= 1 && EditForm<FormArc>(DotCountLabel(), [dots](FormArc& arc) {
        arc.SetNumberOfDots(dots);
        arc.MoveAllPerformers();
        arc.SetDotSelectionMode(false);
    });
}

bool ToolFormArc::SetInterval(float steps, int)
{
    return steps > 0.0f && EditForm<FormArc>(IntervalLabel(), [steps](FormArc& arc) {
        arc.SetInterval(steps);
        arc.MoveAllPerformers();
    });
}

int ToolFormArc::SetNumberOfSides(int sides)
{
    return EditSides<FormArc>(sides, kLeastSides, 1);
}

bool ToolFormArc::ClickLock(qvt::formtools::FormLock lock)
{
    return EditLocks<FormArc>(lock, false);
}
