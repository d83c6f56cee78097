// Changes to all performers at once: adding and deleting performers, keeping every performer's set data in step
// with the set list, taking performers off subsets and forms, and the transient copies of a subset's groups.

#include "performerlist/PerformerListSingleton.h"

#include "field/BullPen.h"
#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "foundation/SetMemory.h"
#include "forms/Form.h"
#include "forms/FormLine.h"
#include "performerlist/PerformerNumber.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

#include <wx/log.h>

#include <limits>
#include <set>

namespace {

// Default count events, in the order a new performer gets them.
constexpr int kDefaultEventOrder[] = {1700, 1701, 1704, 1702, 1705, 1706, 1707, 1708};

// Null when no Gui exists, which lets the edits below run without one.
BullPen* FieldBullPen()
{
    return Gui::HasInstance() ? Gui::GetInstance()->GetBullPen() : nullptr;
}

// Empty forms go first, so that the renaming deals with the forms that stay.
void TidyBullPen()
{
    if (BullPen* pen = FieldBullPen()) {
        pen->prv_RemoveEmptyForms();
        pen->prv_RenameForms();
    }
}

} // namespace

// ---- Performers -----------------------------------------------------------------------------------------------

PerformerListSingleton::PerformerPtr PerformerListSingleton::AddPerformer(float x, float y, const wxString& model)
{
    // The counter may come from a file; at the top of the range the lowest free number is taken instead of
    // wrapping round into numbers that are in use.
    std::int32_t number = 0;
    // Numbers normally just count up, so deleting a performer does not free its number for the
    // next one.
    if (totalPerformersCreated < std::numeric_limits<std::int32_t>::max()) {
        number = ++totalPerformersCreated;
    } else {
        // Reached with the counter at its maximum, where it stays. With 1, 2 and 4 in use the
        // search yields 3. Names that do not parse as numbers cannot clash and are ignored.
        std::set<std::int32_t> used;
        for (const PerformerPtr& existing : performers) {
            std::int32_t n = 0;
            if (qvt::perf::ParseNumber(existing->GetName(), n))
                used.insert(n);
        }
        number = 1;
        while (used.count(number))
            ++number;
    }
    return prv_AddNumberedPerformer(number, x, y, model);
}

// Returns null, adding nothing, unless the name is a positive number in its plain decimal form and
// not yet taken. Converting the number back and comparing refuses spellings such as "007", which
// would otherwise be stored under the different name "7".
PerformerListSingleton::PerformerPtr PerformerListSingleton::AddPerformerAs(const std::string& name, float x, float y,
                                                                            const wxString& model)
{
    std::int32_t number = 0;
    if (!qvt::perf::ParseNumber(name, number) || number <= 0 || std::to_string(number) != name || FindPerformer(name))
        return nullptr;
    return prv_AddNumberedPerformer(number, x, y, model);
}

PerformerListSingleton::PerformerPtr PerformerListSingleton::prv_AddNumberedPerformer(std::int32_t number, float x,
                                                                                      float y, const wxString& model)
{
    // The performer in the performers' memory, beside the others (foundation/SetMemory.h); its sets' data goes to
    // each set's.
    qvt::SetMemoryScope memory(qvt::SetMemory::kPerformers);
    auto performer = std::make_shared<Performer>();
    const int sets = Sets().GetNumberOfSets();
    // Sets are numbered from 1, and the new performer gets the same spot at subset 0 of all of
    // them, so its set data matches the set list from the start.
    for (int set = 1; set <= sets; ++set)
        performer->SetPosition(VECTOR3(x, y, 0.0f), set, 0);

    const std::string name = std::to_string(number);
    performer->SetName(name);
    performer->SetTag(name);

    // The name is already set at this point, so the performer can be indexed as soon as it is in
    // the list. The model and the default events follow once it can be looked up.
    performers.push_back(performer);
    prv_IndexAddedPerformer();

    performer->SetModel(model);
    for (int type : kDefaultEventOrder)
        performer->SetDefaultEventValue(type);
    return performer;
}

// After a deletion the next performer slides into index i, so i advances when nothing was removed.
// Should several performers carry the name, all of them go.
void PerformerListSingleton::DeletePerformer(const std::string& name)
{
    for (int i = 0; i < GetNumberOfPerformers();) {
        if (performers[static_cast<std::size_t>(i)]->GetName() == name)
            DeletePerformerAt(i);
        else
            ++i;
    }
}

void PerformerListSingleton::DeletePerformerAt(int index)
{
    // Let go once the list no longer finds it (prv_ReleaseAllPerformers says why).
    PerformerPtr leaving;
    // An index out of range removes nothing. The selection is told first, while the performer is
    // still in the list.
    if (index >= 0 && index < GetNumberOfPerformers()) {
        leaving = performers[static_cast<std::size_t>(index)];
        RemoveFromSelection(leaving->GetName());
        performers.erase(performers.begin() + index);
    }
    // Erasing moves the later performers down: with index 2 of five gone, 3 and 4 become 2 and 3,
    // so the whole map is renewed. The local pointer lets go after this, when the function ends.
    ResetPerformerHashMap();
}

void PerformerListSingleton::DeleteGroupMembers(Group* group)
{
    if (!group)
        return;
    group->SetShouldPop(false);
    // Walks backwards because removing a member closes the gap behind it, which would make a
    // forward walk skip the next one. The group may be the selection itself; the member is then
    // already gone from it when DeletePerformerAt asks for its removal.
    for (int i = group->GetNumberOfMembers() - 1; i >= 0; --i) {
        std::shared_ptr<GroupableObject> member = group->GetMemberAt(i);
        if (!member)
            continue;
        const std::string name = member->GetName();
        group->RemoveMember(name);
        DeletePerformer(name);
    }
    // Done once, after the last deletion, since the deleted performers may have left bull pen
    // forms empty.
    TidyBullPen();
}

void PerformerListSingleton::DeleteSelectedPerformers()
{
    DeleteGroupMembers(&selection);
    selection.SetShouldPop(false);
    // Clears entries that DeleteGroupMembers passed over because they no longer led to an object.
    selection.RemoveAllMembers();
    ShowSelectedCount();
}

// Needs the performer to be in the list still, because the model and instance index are read from
// it. DeletePerformerAt does not call this, so a caller wanting both has to come here first.
void PerformerListSingleton::DeleteCallyModel(const std::string& name)
{
    std::int32_t number = 0;
    const int index = qvt::perf::ParseNumber(name, number) ? FindIndex(number) : -1;
    if (index < 0) {
        wxLogError("PLS::DeleteCallyModel performer doesn't exist: '%s'", wxString(name));
        return;
    }
    const Performer& performer = *performers[static_cast<std::size_t>(index)];
    const wxString model = performer.GetModel();
    const int instance = performer.GetInstanceIndex();
    // A figure that never loaded holds no instance: it is not loaded for this. The slot stays empty: no other
    // performer's index moves, here or in an undo step or another drill.
    if (Gui::HasInstance() && Gui::GetInstance()->HasModelGroup(model))
        if (ModelGroup* figure = Gui::GetInstance()->GetModelGroup(model))
            figure->DeleteModelSetInstance(instance);
}

void PerformerListSingleton::UpdateHiddenFlag()
{
    hasHiddenPerformers = false;
    for (const PerformerPtr& performer : performers)
        if (!performer->IsVisible())
            hasHiddenPerformers = true;
}

// ---- Sets and subsets -------------------------------------------------------------------------------------------

void PerformerListSingleton::AddSet()
{
    AddSet(Sets().GetCurrentSet());
}

void PerformerListSingleton::AddSet(int set)
{
    for (const PerformerPtr& performer : performers)
        performer->AddSet(set);
}

void PerformerListSingleton::DeleteSet(int set)
{
    // The last remaining set keeps its positions. The count is read from the set list at the time
    // of the call, so with two sets this must run before the list drops one, or nothing is
    // deleted.
    if (Sets().GetNumberOfSets() < 2)
        return;
    for (const PerformerPtr& performer : performers)
        performer->DeletePosition(set);
}

void PerformerListSingleton::ConvertSetToSubset(int set, int previousSetLastSubset)
{
    for (const PerformerPtr& performer : performers)
        performer->ConvertSetToSubset(set, previousSetLastSubset);
}

void PerformerListSingleton::ConvertSubsetToSet(int set, int subset, int count)
{
    for (const PerformerPtr& performer : performers)
        performer->ConvertSubsetToSet(set, subset, count);
}

void PerformerListSingleton::ShiftSubsetIds(int set, int from, int delta)
{
    if (set == -1)
        set = Sets().GetCurrentSet();
    for (const PerformerPtr& performer : performers)
        performer->ShiftSubsets(set, from, delta);
}

// The placeholders are resolved once so that both steps work on the same subset. Deleting comes
// before shifting: with subset 2 of 0 to 4 removed, 3 and 4 become 2 and 3, and shifting first
// would bring 3 onto a 2 that still exists.
void PerformerListSingleton::DeleteSubset(int set, int subset)
{
    ResolveMoment(set, subset);
    for (const PerformerPtr& performer : performers)
        performer->DeleteSubset(set, subset);
    ShiftSubsetIds(set, subset, -1);
}

void PerformerListSingleton::MoveSubsetStart(int count, int set, int subset)
{
    ResolveMoment(set, subset);
    for (const PerformerPtr& performer : performers)
        if (performer->HasSubset(set, subset))
            performer->MoveSubsetStart(set, subset, count);
}

// One moving performer is enough to make the answer false. Hidden performers count as well, and an
// empty list is a halt.
bool PerformerListSingleton::IsHaltSubset(int set, int subset) const
{
    ResolveMoment(set, subset);
    for (const PerformerPtr& performer : performers)
        if (!performer->IsStationary(set, subset))
            return false;
    return true;
}

void PerformerListSingleton::InsertSubset(int set, int subset, int count, Group* group)
{
    if (!group || group->IsEmpty())
        return;
    ResolveMoment(set, subset);
    for (int i = 0; i < group->GetNumberOfMembers(); ++i)
        if (auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i)))
            performer->InsertSubset(set, subset, count);
}

void PerformerListSingleton::RemoveFromSubset(Group* group, int set, int subset)
{
    if (!group)
        return;
    ResolveMoment(set, subset);
    // Tested after resolving, since a negative subset can stand for the current one. Subset 0 is
    // the set's own picture, which a performer cannot be taken off.
    if (subset <= 0)
        return;
    const int count = Sets().GetCountInSet(set, subset, 0);
    for (int i = 0; i < group->GetNumberOfMembers(); ++i) {
        auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i));
        if (!performer)
            continue;
        performer->DeleteSubset(set, subset);
        // Puts the performer where it now belongs at the subset's first count; otherwise its
        // current position would still be that of the subset just deleted.
        performer->SetCurrentPosition(set, count);
    }
}

void PerformerListSingleton::CropGroupFromSubset(Group* group, int set, int subset)
{
    if (!group)
        return;
    // The complement of the group, built from the whole list. An empty group therefore takes all
    // performers off the subset, while a null one changes nothing.
    PerformerGroup others("");
    others.SetShouldPop(false);
    for (const PerformerPtr& performer : performers)
        if (!group->HasMember(performer->GetName()))
            others.AddMember(performer);
    RemoveFromSubset(&others, set, subset);
}

void PerformerListSingleton::DetachFromForms(Group* group, int set, int subset)
{
    if (!group)
        return;
    ResolveMoment(set, subset);
    for (int i = 0; i < group->GetNumberOfMembers(); ++i) {
        auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i));
        if (!performer)
            continue;
        std::string formName;
        performer->GetFormName(formName, 1, 0);
        // A prefix test. Bull pen membership is recorded at set 1, subset 0, whichever moment was
        // asked for, and a performer found there leaves that form alone; its data for the
        // requested subset is not touched.
        if (!formName.empty() && formName.rfind("BullPen", 0) == 0) {
            if (BullPen* pen = FieldBullPen())
                pen->RemovePerformerFromForm(formName, performer->GetName());
            continue;
        }
        performer->GetFormName(formName, set, subset);
        if (formName.empty())
            continue;
        int formSet = -1;
        int formSubset = -1;
        int number = -1;
        // The form's name carries the set and subset it belongs to. If a performer at set 3,
        // subset 2 names a form of subset 1, that form keeps its member, and just the performer's
        // own entry for subset 2 is cleared by RemoveForm.
        if (Form::ParseFormName(formName, formSet, formSubset, number) && formSet == set && formSubset == subset) {
            if (Subset* target = Sets().GetSubset(set, subset))
                if (std::shared_ptr<Form> form = target->GetForm(formName))
                    form->RemovePerformerByName(performer->GetName());
        }
        performer->RemoveForm(set, subset);
    }
}

// ---- Group copies -------------------------------------------------------------------------------------------------

void PerformerListSingleton::CopyGroupsFromCurrentSubset()
{
    Subset* subset = Sets().GetSubset(-1, -1);
    if (!subset)
        return;
    for (Group* group : subset->GetPerformerGroups().GetGroups()) {
        // Raised around the copy so that the copy carries the mark by which RemoveSubsetGroups
        // finds it, then lowered so that the subset's own group stays permanent.
        group->SetTransient(true);
        performerGroups.CopyGroup(group, group->GetName());
        group->SetTransient(false);
    }
}

void PerformerListSingleton::RemoveSubsetGroups()
{
    // Names are collected first because DeleteGroup changes the list this loop walks.
    std::vector<std::string> transient;
    for (Group* group : performerGroups.GetGroups())
        if (group->GetTransient())
            transient.push_back(group->GetName());
    for (const std::string& name : transient)
        performerGroups.DeleteGroup(name, false);
}
