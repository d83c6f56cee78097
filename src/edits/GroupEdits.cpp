/*
 * Edits performer groups held in two kinds of list: one permanent list for the drill and one in
 * each subset, of which the current subset's is used. Each edit checks its input first, stages
 * undo actions around the change and pushes them as a single step, so a refused edit leaves the
 * history alone. Groups are looked up by name, which is why names are checked across both lists
 * before a rename.
 */
#include "edits/GroupEdits.h"

#include "edits/EditCommit.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"
#include "sets/GroupableObject.h"
#include "sets/Groups.h"
#include "sets/Subset.h"
#include "undo/UAChangeGroup.h"
#include "undo/UACreateGroup.h"
#include "undo/UASubsetChange.h"

#include <wx/intl.h>

#include <algorithm>

namespace qvt::edits {

namespace {

Subset* CurrentSubset(int* set = nullptr, int* subsetIndex = nullptr)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int current = sets->GetCurrentSet(&subset);
    if (set)
        *set = current;
    if (subsetIndex)
        *subsetIndex = subset;
    // Sets count from 1, so a lower number means there is no current set; the out parameters are
    // filled even then.
    return current >= 1 ? sets->GetSubset(current, subset) : nullptr;
}

// Compares all four components exactly, without tolerance, so the slightest difference counts as a
// new colour.
bool SameColour(const VECTOR4& a, const VECTOR4& b)
{
    for (int i = 0; i < 4; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

}  // namespace

// Null only for a set-specific list without a current subset; the permanent list is always there.
Groups* GroupListOf(GroupKind kind)
{
    if (kind == GroupKind::Permanent)
        return &PerformerListSingleton::GetInstance()->GetPerformerGroups();
    Subset* subset = CurrentSubset();
    return subset ? &subset->GetPerformerGroups() : nullptr;
}

bool IsGroupNameTaken(const std::string& name)
{
    for (GroupKind kind : {GroupKind::Permanent, GroupKind::SetSpecific})
        if (const Groups* list = GroupListOf(kind); list && list->GetGroup(name))
            return true;
    return false;
}

Group* CreateGroupFromSelection(const std::string& name, GroupKind kind, const VECTOR4& colour)
{
    const PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    Groups* list = GroupListOf(kind);
    if (!selection || name.empty() || !list)
        return nullptr;
    if (!list->CopyGroup(selection, name))
        return nullptr;
    Group* group = list->GetGroup(name);
    if (!group)
        return nullptr;
    // Coloured before the action is staged, so that the colour belongs to the creation and needs
    // no step of its own.
    group->SetColor(colour);
    // The action records a group that exists: undo takes it out of its list again.
    EditCommit commit(_("New Group").ToStdString());
    commit.Stage(std::make_unique<UACreateGroup>(list, group, true));
    commit.Push();
    return group;
}

bool RenameGroup(Group& group, const std::string& name)
{
    // Groups are found, deleted and listed by their members by name: a name another group has would make the two
    // one for all of these.
    if (name.empty() || name == group.GetName() || IsGroupNameTaken(name))
        return false;
    EditCommit commit(_("Group Name").ToStdString());
    commit.Stage(std::make_unique<UAChangeGroup>(&group));
    // A copy, because SetName replaces the name that the members still know the group by.
    const std::string old = group.GetName();
    group.SetName(name);
    // The members list the groups that hold them by name.
    group.TellMembersName(old);
    return commit.Push();
}

bool RecolourGroup(Group& group, const VECTOR4& colour)
{
    if (SameColour(group.GetColor(), colour))
        return false;
    EditCommit commit(_("Group Color").ToStdString());
    commit.Stage(std::make_unique<UAChangeGroup>(&group));
    group.SetColor(colour);
    return commit.Push();
}

bool DeleteGroup(const std::string& name, GroupKind kind)
{
    Groups* list = GroupListOf(kind);
    Group* group = list && !name.empty() ? list->GetGroup(name) : nullptr;
    if (!group)
        return false;
    EditCommit commit(_("Delete Group").ToStdString());
    // A set-specific group belongs to its subset, so the subset's state is staged too, before the
    // deletion touches it.
    if (kind == GroupKind::SetSpecific) {
        int set = 0;
        int subsetIndex = 0;
        if (const Subset* subset = CurrentSubset(&set, &subsetIndex))
            commit.Stage(std::make_unique<UASubsetChange>(*subset, set, subsetIndex, true));
    }
    // False records a deletion, where creation passes true; staged while the list still holds the
    // group.
    commit.Stage(std::make_unique<UACreateGroup>(list, group, false));
    list->DeleteGroup(name, false);
    return commit.Push();
}

// Each split is the index of the last member of a part. With 10 members and splits {6, 3}, sorting
// and adding the final index gives 3, 6, 9: part 1 takes members 0 to 3, part 2 takes 4 to 6, part
// 3 takes 7 to 9. A repeated split gives an empty part, which creates no group but still uses up
// its number.
bool SplitGroup(const Group& source, std::vector<int> splits)
{
    const std::string base = source.GetName();
    const int count = source.GetNumberOfMembers();
    if (base.empty() || count == 0)
        return false;
    std::sort(splits.begin(), splits.end());
    splits.push_back(count - 1);
    Groups& list = *GroupListOf(GroupKind::Permanent);
    EditCommit commit(_("Split Group").ToStdString());
    int start = 0;
    for (size_t part = 0; part < splits.size(); ++part) {
        const std::string name = base + "-" + std::to_string(part + 1);
        const int last = std::min(splits[part], count - 1);
        bool recorded = false;
        for (int i = start; i <= last; ++i) {
            const std::shared_ptr<GroupableObject> member = source.GetMemberAt(i);
            if (!member)
                continue;
            // A part whose name a drill group has already is added to; its members before are kept for undo.
            Group* existing = list.GetGroup(name);
            // Only the first member added to a part stages anything: a change of a group already
            // there, or below, once the group exists, its creation.
            if (existing && !recorded)
                commit.Stage(std::make_unique<UAChangeGroup>(existing));
            list.AddPerformerToGroup(member, name);
            if (!existing)
                commit.Stage(std::make_unique<UACreateGroup>(&list, list.GetGroup(name), true));
            recorded = true;
        }
        // Never moves back, so a negative or repeated split cannot put a member into two parts.
        start = std::max(start, last + 1);
    }
    // Deleted last, because the loop reads its members from source, which may be this very group.
    if (Group* old = list.GetGroup(base)) {
        commit.Stage(std::make_unique<UACreateGroup>(&list, old, false));
        list.DeleteGroup(base, false);
    }
    return commit.Push();
}

}  // namespace qvt::edits
