/*
 * Helpers that let undo actions refer to performers by name, and a snapshot of every performer's
 * data for one set. Actions store names through NamesOf and turn them back into a temporary group
 * with GroupOfNames. The snapshot pairs Capture with Restore, and ChangeAndExchange wraps both
 * around a structure edit so that the stored and the live data change places.
 */
#include "undo/UndoPerformers.h"

#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"
#include "setdata/PerformerSubsetData.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"


namespace qvt::undo {

std::shared_ptr<Performer> FindPerformer(const std::string& name)
{
    // HasInstance is asked first, so that a lookup without a performer list ends in null.
    if (name.empty() || !PerformerListSingleton::HasInstance())
        return nullptr;
    return PerformerListSingleton::GetInstance()->FindPerformer(name);
}

std::shared_ptr<Performer> FindPerformer(std::int32_t number)
{
    if (!PerformerListSingleton::HasInstance())
        return nullptr;
    return PerformerListSingleton::GetInstance()->FindPerformerByNumber(number);
}

// Members that are not performers, and empty slots, fail the cast and are left out; a null group
// gives an empty list.
std::vector<std::shared_ptr<Performer>> PerformersOf(const Group* group)
{
    std::vector<std::shared_ptr<Performer>> performers;
    if (!group)
        return performers;
    for (int i = 0; i < group->GetNumberOfMembers(); ++i)
        if (auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i)))
            performers.push_back(performer);
    return performers;
}

std::vector<std::string> NamesOf(const Group* group)
{
    std::vector<std::string> names;
    for (const std::shared_ptr<Performer>& performer : PerformersOf(group))
        names.push_back(performer->GetName());
    return names;
}

// Names that no longer find a performer are dropped, so the group can be smaller than the list and
// later members move up.
std::unique_ptr<PerformerGroup> GroupOfNames(const std::vector<std::string>& names)
{
    auto group = std::make_unique<PerformerGroup>();
    // A working group: its members are not told of it, so their group names stay as they are.
    group->SetShouldPop(false);
    for (const std::string& name : names)
        if (std::shared_ptr<Performer> performer = FindPerformer(name))
            group->AddMember(performer);
    return group;
}

} // namespace qvt::undo

namespace qvt::undo {

// One performer's data for the set, held as copies, so later edits of the live data do not reach
// it.
struct SetDataSnapshot::Entry {
    std::string name;
    std::unique_ptr<MotionControl> path;
    std::vector<PerformerSubsetData> records;
    std::unique_ptr<CountEventState> startState;
    VECTOR3 position;
};

SetDataSnapshot::SetDataSnapshot() = default;
SetDataSnapshot::~SetDataSnapshot() = default;
SetDataSnapshot::SetDataSnapshot(SetDataSnapshot&&) noexcept = default;
SetDataSnapshot& SetDataSnapshot::operator=(SetDataSnapshot&&) noexcept = default;

bool SetDataSnapshot::IsEmpty() const
{
    return m_entries.empty();
}

void SetDataSnapshot::Capture(int set)
{
    m_entries.clear();
    if (!PerformerListSingleton::HasInstance())
        return;
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers()) {
        PerformerSetData* data = performer ? performer->GetSetData(set) : nullptr;
        // Performers without data or a path for the set get no entry, which is why Restore can
        // dereference the stored path unchecked.
        if (!data || !data->GetMotionControl())
            continue;
        Entry entry;
        entry.name = performer->GetName();
        entry.path = std::make_unique<MotionControl>();
        *entry.path = *data->GetMotionControl();
        entry.records.assign(data->GetSubsetList().begin(), data->GetSubsetList().end());
        entry.startState = std::make_unique<CountEventState>(data->GetStartState());
        entry.position = data->GetPosition();
        m_entries.push_back(std::move(entry));
    }
}

// Performers are found by name again; those gone, or without data for the set, are skipped, and
// those with no entry keep what they have.
void SetDataSnapshot::Restore(int set) const
{
    for (const Entry& entry : m_entries) {
        std::shared_ptr<Performer> performer = FindPerformer(entry.name);
        PerformerSetData* data = performer ? performer->GetSetData(set) : nullptr;
        if (!data || !data->GetMotionControl())
            continue;
        *data->GetMotionControl() = *entry.path;
        // Cleared first, so that subsets added since the capture do not survive beside the stored
        // records.
        data->ClearSubsetData();
        for (const PerformerSubsetData& record : entry.records)
            data->InsertSubset(record.GetId()) = record;
        // The start state is set together with the preceding set's data; set 1 has none, so null
        // is passed.
        if (entry.startState)
            data->SetStartState(*entry.startState, set > 1 ? performer->GetSetData(set - 1) : nullptr);
        data->SetPosition(entry.position);
    }
}

// When the change reports failure, nothing is restored and the snapshot stays as it was, so the
// same call can be tried again.
bool SetDataSnapshot::ChangeAndExchange(int set, const std::function<bool()>& change)
{
    SetDataSnapshot before;
    before.Capture(set);
    if (!change())
        return false;
    // Runs after the change, so that the data it puts back is not overwritten by it; an empty
    // snapshot restores nothing here and is simply filled with the earlier state.
    Restore(set);
    *this = std::move(before);
    // The performers stand where the put-back paths place them at the current moment.
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->SetCurrentSetAndCount(sets->GetCurrentSet(), sets->GetCurrentCount());
    return true;
}

} // namespace qvt::undo
