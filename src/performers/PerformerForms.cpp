// The performer's side of standing on forms: the form name and label of each subset, and the replacement of a
// subset's or a set's path.

#include "performers/Performer.h"

#include "forms/Form.h"
#include "performers/MOBezier.h"
#include "performers/MotionControl.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/log.h>

namespace {

// The record of a subset, never created here.
PerformerSubsetData* FindRecord(const Performer& performer, int set, int subset)
{
    PerformerSetData* data = performer.GetSetData(set);
    return data ? data->GetSubsetData(subset, false) : nullptr;
}

// Whether the set exists and its path holds the subset.
bool HoldsSubset(const Performer& performer, int set, int subset)
{
    return performer.HasSubset(set, subset);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

bool Performer::IsInBullPen(std::string& name) const
{
    const PerformerSubsetData* record = FindRecord(*this, 1, 0);
    if (!record)
        return false;
    name = record->GetFormName();
    return StartsWith(name, "BullPen ");
}

std::string& Performer::GetFormName(std::string& name, int set, int subset) const
{
    std::string bullPen;
    if (IsInBullPen(bullPen)) {
        name = bullPen;
        return name;
    }
    const PerformerSubsetData* record = FindRecord(*this, set, subset);
    name = record ? record->GetFormName() : std::string();
    return name;
}

bool Performer::SetForm(const std::string& formName)
{
    int set = 1, subset = 0, number = 0;
    if (!Form::ParseFormName(formName, set, subset, number)) {
        wxLogError("Performer::SetForm - Form name is not of proper format: '%s'", formName);
        return false;
    }
    PerformerSubsetData* record = FindRecord(*this, set, subset);
    if (!record) {
        wxLogError("Performer::SetForm subset (%i, %i) doesn't exist for performer '%s'", set, subset, GetName());
        return false;
    }
    record->SetFormName(formName);
    return true;
}

void Performer::RemoveForm(int set, int subset)
{
    PerformerSubsetData* record = FindRecord(*this, set, subset);
    if (!record) {
        wxLogError("Performer::RemoveForm: PSD doesn't exist.");
        return;
    }
    record->SetFormName(std::string());
}

void Performer::RemoveFormWithName(const std::string& formName)
{
    int set = 1, subset = 0, number = 0;
    Form::ParseFormName(formName, set, subset, number);
    PerformerSubsetData* record = FindRecord(*this, set, subset);
    if (!record) {
        wxLogError("Performer::RemoveFormWithName: PSD doesn't exist. Form name=%s", formName);
        return;
    }
    if (record->GetFormName() == formName)
        record->SetFormName(std::string());
}

bool Performer::IsOnForm(const std::string& formName) const
{
    int set = 1, subset = 0, number = 0;
    if (!Form::ParseFormName(formName, set, subset, number))
        return false;
    const PerformerSubsetData* record = FindRecord(*this, set, subset);
    return record && record->GetFormName() == formName;
}

// --- Labels --------------------------------------------------------------------------------------------------

VECTOR2& Performer::GetLabelDirection(VECTOR2& direction, int set, int subset) const
{
    if (!HoldsSubset(*this, set, 0))
        direction = VECTOR2(0.0f, 1.0f);
    else
        direction = GetSetData(set)->InsertSubset(subset).GetLabelDirection();
    return direction;
}

VECTOR2& Performer::GetLabelOffset(VECTOR2& offset, int set, int subset) const
{
    if (!HoldsSubset(*this, set, 0))
        offset = VECTOR2(0.0f, 1.0f);
    else
        offset = GetSetData(set)->InsertSubset(subset).GetLabelOffset();
    return offset;
}

float Performer::GetLabelLength(int set, int subset) const
{
    if (!HoldsSubset(*this, set, 0))
        return 40.0f;
    return GetSetData(set)->InsertSubset(subset).GetLabelLength();
}

void Performer::SetLabelDirection(const VECTOR2& direction, int set, int subset)
{
    if (!HoldsSubset(*this, set, subset))
        return;
    if (PerformerSubsetData* record = FindRecord(*this, set, subset))
        record->SetLabelDirection(direction);
}

void Performer::SetLabelLength(float length, int set, int subset)
{
    if (!HoldsSubset(*this, set, subset))
        return;
    if (PerformerSubsetData* record = FindRecord(*this, set, subset))
        record->SetLabelLength(length);
}

void Performer::SetLabel(const VECTOR2& direction, float length, int set, int subset)
{
    if (!HoldsSubset(*this, set, subset))
        return;
    if (PerformerSubsetData* record = FindRecord(*this, set, subset))
        record->SetLabel(direction, length);
}

void Performer::RevertSubset(int a, int b, int c, int d)
{
    PerformerSetData* from = GetSetData(a);
    if (!from)
        return;
    const VECTOR3 position = GetPosition(a, b);
    const VECTOR2 direction = from->GetLabelDirection(b);
    const float length = from->GetLabelLength(b);
    if (d > 0 && !HasSubset(c, d))
        InsertSubset(c, d, DrillSetListSingleton::GetInstance()->GetCountInSet(c, d, 0));
    SetPosition(position, c, d);
    SetCurrentPositionToSubset(c, d);
    SetLabel(direction, length, c, d);
}

// --- Paths ---------------------------------------------------------------------------------------------------

void Performer::SetPath(int set, const std::shared_ptr<Bezier>& curve, int subset)
{
    SetMotionObject(set, std::make_shared<MOBezier>(curve), subset);
}

void Performer::SetMotionObject(int set, const std::shared_ptr<MotionObject>& object, int subset)
{
    PerformerSetData* data = GetSetData(set);
    if (data && data->GetMotionControl())
        data->GetMotionControl()->SetMOForSubset(object, subset);
}

void Performer::SetPathList(int set, const std::vector<std::shared_ptr<MotionObject>>& list)
{
    PerformerSetData* data = GetSetData(set);
    if (!data || !data->GetMotionControl())
        return;
    // An empty list leaves the path as it is, and with it the subset records that describe it.
    if (list.empty())
        return;
    data->GetMotionControl()->SetMOList(list);
    data->ClearSubsetData();
    int previous = -1;
    for (const std::shared_ptr<MotionObject>& object : list) {
        if (!object || object->GetSubset() == previous)
            continue;
        previous = object->GetSubset();
        data->InsertSubset(previous);
    }
}
