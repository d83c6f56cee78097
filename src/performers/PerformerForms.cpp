// The performer's side of standing on forms: the form name and label of each subset, and the replacement of a
// subset's or a set's path.

#include "performers/Performer.h"

#include "foundation/SetMemory.h"
#include "foundation/Bezier.h"
#include "motion/MOBezier.h"
#include "motion/MotionControl.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/FormName.h"

#include <wx/log.h>

#include <utility>
#include <vector>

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

// The record a label is read from: the subset's own, made from the one before it when the path holds the subset
// and has none yet; for a subset the path does not hold (the performer was taken out of it, or never had it), the
// one before it, left as it is: a record of its own would be written to the drill file, whose reader then gives
// the performer that subset back by splitting its path.
const PerformerSubsetData& LabelRecord(const Performer& performer, int set, int subset)
{
    PerformerSetData& data = *performer.GetSetData(set);
    if (subset > 0 && !performer.HasSubset(set, subset))
        return *data.GetSubsetData(subset, true);
    return data.InsertSubset(subset);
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
    if (!ParseFormName(formName, set, subset, number)) {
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
    ParseFormName(formName, set, subset, number);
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
    if (!ParseFormName(formName, set, subset, number))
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
        direction = LabelRecord(*this, set, subset).GetLabelDirection();
    return direction;
}

VECTOR2& Performer::GetLabelOffset(VECTOR2& offset, int set, int subset) const
{
    if (!HoldsSubset(*this, set, 0))
        offset = VECTOR2(0.0f, 1.0f);
    else
        offset = LabelRecord(*this, set, subset).GetLabelOffset();
    return offset;
}

void Performer::GetShownLabel(int set, int subset, VECTOR2& direction, float& length) const
{
    GetLabelDirection(direction, set, subset);
    length = GetLabelLength(set, subset);
    // A label brought onto its dot keeps its direction, and stays there.
    if (direction.x == 0.0f && direction.y == 0.0f) {
        direction = VECTOR2(0.0f, 1.0f);
        length = 40.0f;
    }
}

VECTOR2 Performer::GetShownLabelOffset(int set, int subset) const
{
    VECTOR2 direction;
    float length = 0.0f;
    GetShownLabel(set, subset, direction, length);
    return direction * length;
}

float Performer::GetLabelLength(int set, int subset) const
{
    if (!HoldsSubset(*this, set, 0))
        return 40.0f;
    return LabelRecord(*this, set, subset).GetLabelLength();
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

void Performer::Revert(int a, int b, int c, int d, bool range, bool forward)
{
    if (a == c && b == d) {
        wxLogDebug("Performer::Revert: Start and end are the same.");
        return;
    }
    std::string formName;
    if (!range) {
        GetFormName(formName, c, d);
        if (!formName.empty())
            DrillSetListSingleton::GetInstance()->RemovePerformerFromFormByName(formName, GetName());
        RevertSubset(a, b, c, d);
        return;
    }

    if (forward) {
        for (int set = a; set < c; ++set)
            SyncSetWithDrill(set);
    } else {
        for (int set = a; set >= c; --set)
            SyncSetWithDrill(set);
    }

    // The subsets on the way, end included. An end the walk cannot reach (behind it, or a subset the path
    // does not hold) would never stop it: such a revert changes nothing.
    std::vector<std::pair<int, int>> steps;
    int s = a, ss = b;
    while (s != c || ss != d) {
        int nextSet = s, nextSubset = ss;
        bool moved = true;
        if (forward)
            moved = GetNextSubset(s, ss, nextSet, nextSubset);
        else
            GetPreviousSubset(s, ss, nextSet, nextSubset);
        const bool stuck = !moved || (nextSet == s && nextSubset == ss);
        const bool past = forward ? (nextSet > c || (nextSet == c && nextSubset > d))
                                  : (nextSet < c || (nextSet == c && nextSubset < d));
        if (stuck || past) {
            wxLogWarning("Performer::Revert: (%i, %i) cannot be reached from (%i, %i) for performer '%s'.", c, d,
                         a, b, GetName());
            return;
        }
        s = nextSet;
        ss = nextSubset;
        steps.emplace_back(s, ss);
    }

    const VECTOR3 position = GetPosition(a, b);
    int previousSet = a, previousSubset = b;
    for (const auto& [set, subset] : steps) {
        // The path leading into the later of the two moments becomes a straight line of no length.
        if (forward)
            SetPath(previousSet, std::make_shared<Bezier>(true), previousSubset);
        else
            SetPath(set, std::make_shared<Bezier>(true), subset);
        SetPosition(position, previousSet, previousSubset);
        GetFormName(formName, set, subset);
        wxLogStatus("Performer::Revert formName='%s' tSet=%i tSubset=%i.", formName, set, subset);
        if (!formName.empty())
            DrillSetListSingleton::GetInstance()->RemovePerformerFromFormByName(formName, GetName());
        RevertSubset(previousSet, previousSubset, set, subset);
        previousSet = set;
        previousSubset = subset;
    }
}

// --- Paths ---------------------------------------------------------------------------------------------------

void Performer::SetPath(int set, const std::shared_ptr<Bezier>& curve, int subset)
{
    // The path object with the set's other data (SetMemory.h); the curve is the caller's.
    qvt::SetMemoryScope memory(set);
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
    qvt::SetMemoryScope memory(set);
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
