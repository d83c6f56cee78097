/*
 * Creates a circle from a single press and passes the panel's edits on to it. The constructor
 * starts the creation, Press adds and records the circle, and the drag after it works on the
 * radius handle. Later edits go through the templates of ToolFormDots, which act on the circle
 * that is current at the call.
 */
#include "formtools/ToolFormCircle.h"

#include "forms/FormCircle.h"

#include <wx/intl.h>

ToolFCPanel::ToolFCPanel(wxWindow* parent, ToolFormCircle& tool)
    : FormDotsPanel(parent, tool, Rows{1, wxTRANSLATE("Radius (feet):"), ToolFormCircle::kLeastSides, 3003, 3004})
{
}

ToolFormCircle::ToolFormCircle() : ToolFormDots(false)
{
    StartNewForm();
}

ToolFormCircle::~ToolFormCircle() = default;

ToolPanel* ToolFormCircle::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolFCPanel(parent, *this);
    SetPanel(panel);
    return panel;
}

bool ToolFormCircle::Press(const qvt::views::ToolPointer& pointer)
{
    if (!IsCreating())
        return false;
    // With a circle already there the press is consumed, so it cannot add a second one.
    if (GetCurrentForm())
        return true;
    const VECTOR3 point = Snapped(pointer.field);
    auto circle = std::make_shared<FormCircle>();
    circle->SetPoint(VECTOR2(point.x, point.y), 0);
    circle->SetPoint(VECTOR2(point.x, point.y), 1);
    AddCreatedForm(circle);
    circle->SetComplete(true);
    circle->SetInterval(circle->GetInterval());
    EndCreation();
    RecordCreation();
    // The drag that follows moves the radius point.
    GrabCreatedHandle(1);
    return true;
}

std::optional<ToolFormDots::Values> ToolFormCircle::GetValues()
{
    const FormCircle* circle = CurrentAs<FormCircle>();
    if (!circle)
        return std::nullopt;
    Values values = CommonValues(*circle, true);
    // GetRadius answers field units of ten feet: a radius of 1.5 shows as 15.
    values.feet = circle->GetRadius() * 10.0f;
    values.sides = circle->GetNumberOfVertices();
    return values;
}

bool ToolFormCircle::SetNumberOfDots(int dots, float interval)
{
    return EditDotCount<FormCircle>(dots, interval);
}

bool ToolFormCircle::SetInterval(float steps, int dots)
{
    return EditInterval<FormCircle>(steps, dots);
}

bool ToolFormCircle::SetFeet(float feet)
{
    return EditFeet<FormCircle>(feet, &FormCircle::GetRadius, &FormCircle::SetRadius, _("Radius").ToStdString());
}

int ToolFormCircle::SetNumberOfSides(int sides)
{
    // With no extra vertices, sides and vertices are the same number, which GetValues relies on; a
    // request for 2 is raised to 3, and 3 is returned.
    return EditSides<FormCircle>(sides, kLeastSides, 0);
}

bool ToolFormCircle::ClickLock(qvt::formtools::FormLock lock)
{
    return EditLocks<FormCircle>(lock, true);
}
