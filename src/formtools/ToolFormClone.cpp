/*
 * Builds a clone form point by point and then edits its copies. Press either creates the clone,
 * held back from the undo record, or adds a node to the current one; FinishSettingPoints closes
 * both cases and accepts a creation still held. The setters compare with GetValues first, so an
 * unchanged or out-of-range value never reaches EditForm. Whether points are being set is the
 * creation state of ToolForm, which Press, CreateOrFinish and AddNewDots all test.
 */
#include "formtools/ToolFormClone.h"

#include "formtools/ToolFClPanel.h"
#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/intl.h>

#include <cmath>
#include <cstdlib>

ToolFormClone::ToolFormClone() : ToolForm(false) {}

ToolFormClone::~ToolFormClone() = default;

ToolPanel* ToolFormClone::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolFClPanel(parent, *this);
    SetPanel(panel);
    // The tool opens setting the points of a new clone.
    StartNewForm();
    return panel;
}

FormClone* ToolFormClone::prv_Clone()
{
    return CurrentAs<FormClone>();
}

// ---- Setting points ----------------------------------------------------------------------------------------------

bool ToolFormClone::Press(const qvt::views::ToolPointer& pointer)
{
    if (!IsCreating())
        return false;
    const VECTOR3 point = Snapped(pointer.field);
    if (!prv_Clone()) {
        // The first point puts the clone into the current subset; it is recorded when its points are finished.
        auto clone = std::make_shared<FormClone>();
        clone->AddNode(point);
        AddCreatedForm(clone);
        // Holding must follow the adding of the form; FinishSettingPoints looks for this hold to
        // know that a new clone is waiting to be recorded.
        HoldCreation();
        RefreshViews();
        UpdateToolDisplay();
        return true;
    }
    // Later points take this path, both for a clone still being created and after AddNewDots. The
    // point is captured by value, and Rebuild follows the new node.
    EditForm<FormClone>(_("Add Point").ToStdString(), [point](FormClone& clone) {
        clone.AddNode(point);
        clone.Rebuild();
    });
    DrillSetListSingleton::GetInstance()->UpdateFormRotateWidget(true);
    return true;
}

void ToolFormClone::CreateOrFinish()
{
    if (IsCreating())
        FinishSettingPoints();
    else
        StartNewForm();
}

void ToolFormClone::FinishSettingPoints()
{
    EndCreation();
    // Nothing is held when no point was set, or when AddNewDots added points to a recorded clone,
    // since those presses were edits of their own; then only the creation state ends.
    if (IsHoldingCreation()) {
        if (auto* clone = dynamic_cast<FormClone*>(GetCurrentForm().get())) {
            // Dots on every point, and the copies turning about the middle of the shape from now on.
            clone->FinishCreation();
            clone->Rebuild();
        }
        AcceptCreation();
        DrillSetListSingleton::GetInstance()->UpdateFormRotateWidget(true);
    }
    RefreshViews();
    UpdateToolDisplay();
}

bool ToolFormClone::AddNewDots()
{
    if (IsCreating() || !prv_Clone())
        return false;
    // BeginCreation rather than StartNewForm: the current clone has to stay current, or the next
    // press would create a new one instead of adding a node.
    BeginCreation();
    UpdateToolDisplay();
    return true;
}

// ---- Values and their edits -------------------------------------------------------------------------------------

std::optional<ToolFormClone::Values> ToolFormClone::GetValues()
{
    const FormClone* clone = prv_Clone();
    if (!clone)
        return std::nullopt;
    Values values;
    values.dots = clone->GetNumberOfDots();
    values.clones = clone->GetNumberOfClones();
    values.offset[0] = clone->GetParameter(0);
    values.offset[1] = clone->GetParameter(1);
    values.rotation = clone->GetRotationalOffset();
    values.points = clone->GetSource()->GetNodeCount();
    return values;
}

bool ToolFormClone::SetNumberOfClones(int clones)
{
    // 1 to 100 clones are accepted.
    const std::optional<Values> values = GetValues();
    if (!values || clones < 1 || clones > kMostClones || values->clones == clones)
        return false;
    return EditForm<FormClone>(_("Number of Clones").ToStdString(),
                               [clones](FormClone& clone) { clone.SetNumberOfClones(clones); });
}

bool ToolFormClone::SetOffset(int index, int paces)
{
    const std::optional<Values> values = GetValues();
    // The index is tested before it is used to read the offset, so the order of these conditions
    // matters. Offsets from -100 to 100 pass; 101 is refused.
    if (!values || (index != 0 && index != 1) || std::abs(paces) > kMostPaces || values->offset[index] == paces)
        return false;
    return EditForm<FormClone>(_("Clone Offset").ToStdString(),
                               [=](FormClone& clone) { clone.SetParameter(index, paces); });
}

bool ToolFormClone::SetRotationalOffset(float degrees)
{
    const std::optional<Values> values = GetValues();
    // Both -360 and 360 are accepted and kept as given, without being reduced to one turn.
    if (!values || std::fabs(degrees) > 360.0f || values->rotation == degrees)
        return false;
    return EditForm<FormClone>(_("Rotational Offset").ToStdString(),
                               [degrees](FormClone& clone) { clone.SetRotationalOffset(degrees); });
}

bool ToolFormClone::DeleteDot(int index)
{
    const std::optional<Values> values = GetValues();
    // The shape's curve keeps two points at the least.
    if (!values || values->points <= 2 || index < 0 || index >= values->points)
        return false;
    return EditForm<FormClone>(_("Delete Dot").ToStdString(), [index](FormClone& clone) {
        clone.GetSource()->RemoveNode(index);
        clone.Rebuild();
    });
}
