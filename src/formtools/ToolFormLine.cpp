#include "formtools/ToolFormLine.h"

#include "forms/FormLine.h"

#include <wx/intl.h>

ToolFLPanel::ToolFLPanel(wxWindow* parent, ToolFormLine& tool)
    : FormDotsPanel(parent, tool, Rows{1, wxTRANSLATE("Length in Feet:"), 0, 3003, 3004})
{
}

ToolFormLine::ToolFormLine() : ToolFormDots(false)
{
    StartNewForm();
}

ToolFormLine::~ToolFormLine() = default;

ToolPanel* ToolFormLine::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolFLPanel(parent, *this);
    SetPanel(panel);
    return panel;
}

bool ToolFormLine::Press(const qvt::views::ToolPointer& pointer)
{
    if (!IsCreating())
        return false;
    if (GetCurrentForm())
        return true;
    const VECTOR3 point = Snapped(pointer.field);
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(point.x, point.y), 0);
    line->SetPoint(VECTOR2(point.x, point.y), 1);
    line->SetComplete(true);
    // With no length yet this leaves one dot.
    line->SetInterval(line->GetInterval());
    AddCreatedForm(line);
    EndCreation();
    RecordCreation();
    // The drag that follows moves the second end.
    GrabCreatedHandle(1);
    return true;
}

std::optional<ToolFormDots::Values> ToolFormLine::GetValues()
{
    const FormLine* line = CurrentAs<FormLine>();
    if (!line)
        return std::nullopt;
    Values values = CommonValues(*line, true);
    // The length the dots span: with the interval locked and nobody on the line they stop short of its second
    // end, and the length shown is theirs, interval x 0.1875 x (dots - 1), not that of the drag.
    values.feet = line->GetDotSpan() * 10.0f;
    return values;
}

bool ToolFormLine::SetNumberOfDots(int dots, float interval)
{
    return EditDotCount<FormLine>(dots, interval);
}

bool ToolFormLine::SetInterval(float steps, int dots)
{
    return EditInterval<FormLine>(steps, dots);
}

bool ToolFormLine::SetFeet(float feet)
{
    return EditFeet<FormLine>(feet, &FormLine::GetLength, &FormLine::SetLength, _("Length").ToStdString());
}

bool ToolFormLine::ClickLock(qvt::formtools::FormLock lock)
{
    return EditLocks<FormLine>(lock, true);
}
