/*
 * Resolves a name and a kind to a group and keeps one such group as the current one, together with
 * the places where it is to be cut. Instrument groups and forms are tried first and come back as
 * owned copies; other groups are held by a bare pointer that Current checks against its list
 * before handing it out. Choosing a group drops the previous one and its splits, and SplitCurrent
 * uses up both.
 */
#include "performertools/GroupChoice.h"

#include "forms/Form.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"
#include "sets/Groups.h"
#include "sets/Subset.h"

#include <algorithm>

namespace qvt::performertools {

using edits::GroupKind;

namespace {

Subset* ChoiceSubset()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    // Sets are numbered from 1; with no current set there is no subset, and the callers treat null
    // as having no forms or groups.
    return set >= 1 ? sets->GetSubset(set, subset) : nullptr;
}

// The live group of the name in the list of the kind (not the instruments' or the forms').
Group* LiveGroup(const std::string& name, GroupKind kind)
{
    const Groups* list = edits::GroupListOf(kind);
    return list ? list->GetGroup(name) : nullptr;
}

// The copy of an instrument's group or of a form's performers that stands before the live groups of the name.
std::unique_ptr<PerformerGroup> ShadowingGroup(const std::string& name, GroupKind kind)
{
    if (kind == GroupKind::Permanent) {
        const std::unique_ptr<Groups> instruments = PerformerListSingleton::GetInstance()->CreateInstrumentGroups();
        // The instrument groups live in a list that is destroyed on return, so the match is copied
        // out instead of being returned by pointer.
        if (const Group* instrument = instruments->GetGroup(name))
            return std::make_unique<PerformerGroup>(*instrument);
        return nullptr;
    }
    const Subset* subset = ChoiceSubset();
    const std::shared_ptr<Form> form = subset ? subset->GetForm(name) : nullptr;
    return form ? form->CreatePerformerGroup() : nullptr;
}

}  // namespace

GroupChoice::GroupChoice() = default;
GroupChoice::~GroupChoice() = default;

std::unique_ptr<PerformerGroup> GroupChoice::Find(const std::string& name, GroupKind kind)
{
    // The result is never null, whatever the name, which lets Union dereference it without a
    // check.
    auto found = std::make_unique<PerformerGroup>("");
    if (name.empty())
        return found;
    if (std::unique_ptr<PerformerGroup> shadow = ShadowingGroup(name, kind))
        found->CopyFrom(*shadow);
    else if (const Group* live = LiveGroup(name, kind))
        found->CopyFrom(*live);
    return found;
}

bool GroupChoice::IsAForm(const std::string& name)
{
    const Subset* subset = ChoiceSubset();
    return subset && subset->GetForm(name) != nullptr;
}

std::vector<std::string> GroupChoice::SetGroupRows()
{
    std::vector<std::string> rows;
    const Subset* subset = ChoiceSubset();
    if (!subset)
        return rows;
    for (const Group* group : subset->GetPerformerGroups().GetGroups())
        rows.push_back(group->GetName());
    const auto& forms = subset->GetForms();
    for (auto form = forms.rbegin(); form != forms.rend(); ++form)
        if (*form)
            rows.push_back((*form)->GetName());
    return rows;
}

std::vector<std::string> GroupChoice::UserGroupNames()
{
    std::vector<std::string> names;
    const std::vector<Group*> groups = PerformerListSingleton::GetInstance()->GetPerformerGroups().GetGroups();
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        const std::string name = (*group)->GetName();
        if (name != "SELECTION2" && name != "COPY")
            names.push_back(name);
    }
    return names;
}

std::unique_ptr<PerformerGroup> GroupChoice::Union(const std::vector<std::string>& names)
{
    auto all = std::make_unique<PerformerGroup>("TEMP");
    // A name that no group has contributes an empty group and so leaves the union unchanged.
    for (const std::string& name : names)
        all->AddMembersOf(*Find(name, GroupKind::Permanent));
    return all;
}

void GroupChoice::Choose(const std::string& name, GroupKind kind)
{
    Release();
    // The splits are segment numbers of the group that was current and mean nothing for another
    // one, so they go even when the new name is empty or unknown.
    m_splits.clear();
    m_kind = kind;
    if (name.empty())
        return;
    // A shadowing group that exists but is empty leaves nothing current: the live group of the
    // same name is not tried, in keeping with the order of Find.
    if (std::unique_ptr<PerformerGroup> shadow = ShadowingGroup(name, kind))
        ChooseCopy(*shadow);
    else
        m_live = LiveGroup(name, kind);
}

// The argument must not be the temporary copy held here, because Release destroys that copy before
// the group is read.
void GroupChoice::ChooseCopy(const Group& group)
{
    Release();
    m_splits.clear();
    if (group.IsEmpty())
        return;
    m_temporary = std::make_unique<PerformerGroup>("newGroup");
    m_temporary->CopyFrom(group);
}

void GroupChoice::Release()
{
    m_live = nullptr;
    m_temporary.reset();
}

Group* GroupChoice::Current()
{
    if (m_temporary)
        return m_temporary.get();
    if (!m_live)
        return nullptr;
    // Only compared, never read: the group may be gone.
    const Groups* list = edits::GroupListOf(m_kind);
    // Membership is tested by address. A missing list counts as an empty one, so the pointer is
    // dropped then too, and later calls return null at once.
    const std::vector<Group*> groups = list ? list->GetGroups() : std::vector<Group*>();
    if (std::find(groups.begin(), groups.end(), m_live) == groups.end())
        m_live = nullptr;
    return m_live;
}

void GroupChoice::AddSplit(int segment)
{
    // Inserting at the upper bound keeps the list sorted, which the binary search in IsSplit
    // relies on: adding 2 to {2, 5} gives {2, 2, 5}. Negative segments are ignored.
    if (segment >= 0)
        m_splits.insert(std::upper_bound(m_splits.begin(), m_splits.end(), segment), segment);
}

bool GroupChoice::IsSplit(int segment) const
{
    return std::binary_search(m_splits.begin(), m_splits.end(), segment);
}

bool GroupChoice::SplitCurrent()
{
    Group* current = Current();
    // The copy has to be made before Release, which would free a temporary current group; the
    // split then works from the copy alone.
    std::unique_ptr<PerformerGroup> source = current ? std::make_unique<PerformerGroup>(*current) : nullptr;
    // The current group may be among those the split deletes.
    Release();
    const bool split = source && edits::SplitGroup(*source, m_splits);
    // The splits are cleared after a failed cut as well, so a retry has to choose the group and
    // mark its cuts again.
    m_splits.clear();
    return split;
}

}  // namespace qvt::performertools
