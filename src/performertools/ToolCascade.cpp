/*
 * Staggers the moves of selected performers by giving them holds at the start or end of the
 * current subset. Refresh ties the parts together: it fits the tool range to the subset, takes
 * dragged counts from it, orders the performers, runs the group arithmetic and answers what the
 * panel shows. SetValue notes the edited value in m_lastChanged, from which RecalculateGroups
 * decides which other values give way. CreateCascade writes holds for the lists left by the last
 * build, so a refresh has to precede it after a change of selection, subset or settings.
 */
#include "performertools/ToolCascade.h"

#include "edits/EditCommit.h"
#include "edits/PathEdits.h"
#include "groups/PerformerGroup.h"
#include "performers/Performer.h"
#include "performertools/ToolCascadePanel.h"
#include "setdata/PerformerSetData.h"
#include "setdata/TimeRange.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/intl.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace {

// Members that do not come back as a Performer are left out, so the list can be shorter than
// GetNumberOfMembers; ApplyCascade sizes its groups by the list.
ToolCascade::PerformerList MembersOf(const PerformerGroup& group)
{
    ToolCascade::PerformerList members;
    for (int i = 0; i < group.GetNumberOfMembers(); ++i)
        if (auto performer = group.GetPerformerAt<Performer>(i))
            members.push_back(performer);
    return members;
}

// Every rebuild reseeds from the calendar time in whole seconds.
void ShuffleBySeconds(ToolCascade::PerformerList& list)
{
    std::mt19937 generator(static_cast<std::mt19937::result_type>(std::time(nullptr)));
    std::shuffle(list.begin(), list.end(), generator);
}

// A count that divides: never below one.
int AtLeastOne(int value)
{
    return std::max(1, value);
}

// The size after the group size was typed: the groups before the last must leave members for the last one.
void FitGroupSize(int performers, int groupCount, int& size)
{
    // With 10 performers in 4 groups, a size of 4 would use up 12 in the first three, so it
    // becomes 10 / 3 - 1 = 2 and the last group gets 4. With 3 performers in 4 groups it becomes
    // 0, which RecalculateGroups raises to 1.
    if (groupCount > 1 && (groupCount - 1) * size >= performers)
        size = performers / (groupCount - 1) - 1;
    if (performers < size)
        size = performers;
}

// The drill's current moment again, so that every performer stands on its changed path.
void ReapplyMoment()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->SetCurrentSetAndCount(sets->GetCurrentSet(), sets->GetCurrentCount());
}

}  // namespace

ToolCascade::ToolCascade() : Tool(false) {}

ToolCascade::~ToolCascade() = default;

ToolPanel* ToolCascade::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolCascadePanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    panel->SetCascade(this);
    // Makes the first refresh fit the stored number of groups, unless a changed member count or a
    // moved range replaces this code. The display call has to follow SetCascade, as the panel
    // ignores it without a tool.
    m_lastChanged = kStepoffGroupCount;
    panel->UpdateToolDisplay();
    return panel;
}

bool ToolCascade::Reset(ToolResetReason)
{
    m_stepoffList.clear();
    m_arrivalList.clear();
    // Zero makes the next refresh with a selection reset the groups, even when it is as large as
    // the old one. The orders, counts and enabled flags survive.
    m_performerCount = 0;
    return true;
}

// ---- Orders ------------------------------------------------------------------------------------------------

bool ToolCascade::CompareByDistance(const Performer& a, const Performer& b, int set, int subset)
{
    // Exact comparison keeps this a strict ordering, as sorting needs. prv_SortByDistance repeats
    // the same keys on cached values, so a change of the rule belongs in both.
    const float la = a.GetLengthOfPathForSet(set, subset);
    const float lb = b.GetLengthOfPathForSet(set, subset);
    if (la != lb)
        return la > lb;
    const VECTOR3 pa = a.GetPosition(set, subset);
    const VECTOR3 pb = b.GetPosition(set, subset);
    if (pa.y != pb.y)
        return pa.y > pb.y;
    return pa.x > pb.x;
}

// The lengths and starts are read once per sort, not once per comparison.
void ToolCascade::prv_SortByDistance(PerformerList& list, int set, int subset, bool shortestFirst) const
{
    struct Keyed {
        std::shared_ptr<Performer> performer;
        float length;
        VECTOR3 start;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (const auto& performer : list)
        keyed.push_back({performer, performer->GetLengthOfPathForSet(set, subset), performer->GetPosition(set, subset)});
    auto before = [](const Keyed& a, const Keyed& b) {
        if (a.length != b.length)
            return a.length > b.length;
        if (a.start.y != b.start.y)
            return a.start.y > b.start.y;
        return a.start.x > b.start.x;
    };
    // Swapping the arguments turns the tie-breaks round as well: lengths 8, 12, 8 with start y 2,
    // 0, 5 sort to 12, 8 (y 5), 8 (y 2), or to the exact opposite. Performers equal in every key
    // keep their list order either way.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        return shortestFirst ? before(b, a) : before(a, b);
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        list[i] = keyed[i].performer;
}

// Has to run before BuildArrivalOrder, which may copy or reverse m_stepoffList. That holds with
// the departure cascade off too, since the arrivals can still follow this order.
void ToolCascade::BuildStepoffOrder(const PerformerGroup& selection, int set, int subset)
{
    m_stepoffList = MembersOf(selection);
    switch (m_departureOrder) {
    case kDepartReverse:
        std::reverse(m_stepoffList.begin(), m_stepoffList.end());
        break;
    case kDepartByDistance:
        prv_SortByDistance(m_stepoffList, set, subset, false);
        break;
    case kDepartRandom:
        ShuffleBySeconds(m_stepoffList);
        break;
    default:
        break;
    }
}

// By Distance in both makes the arrivals run longest path first like the step-offs, while
// kArriveByDistance with another departure order sorts shortest first. Random in both is not a
// match, as the lists are shuffled separately. GetEarliestArrival reads this answer, so a pair
// added here also changes the first arrival allowed.
bool ToolCascade::ArrivalFollowsStepoffOrder() const
{
    return m_arrivalOrder == kArriveMatchStepoff ||
           (m_departureOrder == kDepartSelection && m_arrivalOrder == kArriveSelection) ||
           (m_departureOrder == kDepartReverse && m_arrivalOrder == kArriveReverse) ||
           (m_departureOrder == kDepartByDistance && m_arrivalOrder == kArriveByDistance);
}

void ToolCascade::BuildArrivalOrder(const PerformerGroup& selection, int set, int subset)
{
    if (ArrivalFollowsStepoffOrder()) {
        m_arrivalList = m_stepoffList;
        return;
    }
    switch (m_arrivalOrder) {
    case kArriveReverseStepoff:
        m_arrivalList.assign(m_stepoffList.rbegin(), m_stepoffList.rend());
        break;
    case kArriveReverse:
        m_arrivalList = MembersOf(selection);
        std::reverse(m_arrivalList.begin(), m_arrivalList.end());
        break;
    case kArriveByDistance:
        m_arrivalList = MembersOf(selection);
        prv_SortByDistance(m_arrivalList, set, subset, true);
        break;
    case kArriveRandom:
        m_arrivalList = MembersOf(selection);
        ShuffleBySeconds(m_arrivalList);
        break;
    default:
        m_arrivalList = MembersOf(selection);
        break;
    }
}

int ToolCascade::GetEarliestArrival() const
{
    // With matching orders, one interval after the first step-off is enough. Otherwise a performer
    // of the last group may arrive first, so the whole departure has to be over. First step-off 1,
    // interval 2 and 4 groups give 3 or 9; the last group leaves on 1 + 3 * 2 = 7.
    if (ArrivalFollowsStepoffOrder())
        return m_firstStepoffCount + m_countsBetweenStepoffs;
    return m_firstStepoffCount + m_countsBetweenStepoffs * m_stepoffGroupCount;
}

// ---- Groups ------------------------------------------------------------------------------------------------

// Every group count is kept at one or more, so no division meets a zero: a subset too short for the cascade asked
// for gets one group rather than none.
void ToolCascade::RecalculateGroups(int performers, int counts)
{
    const int p = performers;
    // The most groups the counts allow: 16 counts, first step-off 1 and interval 2 give 16 / 2 + 1
    // = 9. A first count past the end can make this zero or negative, so below AtLeastOne wraps
    // the whole minimum.
    const int maxDep = (counts - m_firstStepoffCount + 1) / AtLeastOne(m_countsBetweenStepoffs) + 1;
    const int maxArr = (counts - m_firstArrivalCount + 2) / AtLeastOne(m_countsBetweenArrivals) + 1;
    switch (m_lastChanged) {
    case kFirstStepoffCount:
    case kStepoffGroupCount:
        m_stepoffGroupCount = AtLeastOne(std::min({m_stepoffGroupCount, maxDep, p}));
        m_stepoffGroupSize = p / m_stepoffGroupCount;
        break;
    case kCountsBetweenStepoffs:
        m_stepoffGroupCount = AtLeastOne(maxDep);
        m_stepoffGroupSize = p / m_stepoffGroupCount;
        break;
    case kStepoffGroupSize:
        FitGroupSize(p, m_stepoffGroupCount, m_stepoffGroupSize);
        break;
    case kFirstArrivalCount:
    case kArrivalGroupCount:
        m_arrivalGroupCount = AtLeastOne(std::min({m_arrivalGroupCount, maxArr, p}));
        m_arrivalGroupSize = p / m_arrivalGroupCount;
        break;
    case kCountsBetweenArrivals:
        m_arrivalGroupCount = AtLeastOne(maxArr);
        m_arrivalGroupSize = p / m_arrivalGroupCount;
        break;
    case kArrivalGroupSize:
        FitGroupSize(p, m_arrivalGroupCount, m_arrivalGroupSize);
        break;
    case kSelectionChanged:
        m_stepoffGroupCount = 1;
        m_arrivalGroupCount = 1;
        m_stepoffGroupSize = p;
        m_arrivalGroupSize = p;
        break;
    default:
        break;
    }
    // With more groups than performers the divisions above give 0.
    m_stepoffGroupSize = AtLeastOne(m_stepoffGroupSize);
    m_arrivalGroupSize = AtLeastOne(m_arrivalGroupSize);

    // Comes after the switch because it depends on the step-off group count just settled. It
    // applies whichever value changed last, so more step-off groups can push a typed first arrival
    // later.
    const int earliest = GetEarliestArrival();
    if (m_departureEnabled && m_arrivalEnabled && m_firstArrivalCount < earliest) {
        // Arrivals wait for the last step-off they follow. Past the end of the subset there is no count left to
        // arrive early on: the first group then arrives at the end, one count after the last, with no hold.
        m_firstArrivalCount = std::min(earliest, counts + 1);
        // With 16 counts, earliest arrival 9 and interval 1 this allows (16 - 9 + 2) / 1 + 1 = 10
        // groups, or one per performer if there are fewer.
        m_arrivalGroupCount =
            AtLeastOne(std::min((counts - earliest + 2) / AtLeastOne(m_countsBetweenArrivals) + 1, p));
        m_arrivalGroupSize = AtLeastOne(p / m_arrivalGroupCount);
    }
    m_lastChanged = kNothingPending;
}

// Leaving on count n means a hold of n - 1. The last group takes whoever is left: 10 performers in
// 4 groups of 2, first step-off 1 and interval 2 give sizes 2, 2, 2, 4 and holds 0, 2, 4, 6. It
// stops early once nobody is left.
std::vector<qvt::performertools::CascadeGroup> ToolCascade::StepoffGroups(int performers) const
{
    std::vector<qvt::performertools::CascadeGroup> groups;
    const int count = AtLeastOne(m_stepoffGroupCount);
    int left = performers;
    int hold = m_firstStepoffCount - 1;
    for (int g = 0; g < count && left > 0; ++g) {
        const int size = g == count - 1 ? left : std::min(m_stepoffGroupSize, left);
        groups.push_back({size, std::max(0, hold)});
        left -= size;
        hold += m_countsBetweenStepoffs;
    }
    return groups;
}

// Divides what is left among the groups still to come: 10 performers in 4 groups give 2, 2, 3, 3.
// The holds run down, as an earlier arrival stands longer: 8 counts, first arrival 5 and interval
// 1 give 4, 3, 2, 1.
std::vector<qvt::performertools::CascadeGroup> ToolCascade::ArrivalGroups(int performers, int counts) const
{
    std::vector<qvt::performertools::CascadeGroup> groups;
    const int count = AtLeastOne(m_arrivalGroupCount);
    int left = performers;
    int hold = counts + 1 - m_firstArrivalCount;
    for (int g = 0; g < count && left > 0; ++g) {
        const int size = g == count - 1 ? left : left / (count - g);
        groups.push_back({size, std::max(0, hold)});
        left -= size;
        hold = std::max(0, hold - m_countsBetweenArrivals);
    }
    return groups;
}

// ---- Edits -------------------------------------------------------------------------------------------------

void ToolCascade::ApplyCascade(int set, int subset, int counts)
{
    // The group sizes add up to the list's length, which keeps the running index inside the list.
    if (m_departureEnabled) {
        size_t at = 0;
        for (const qvt::performertools::CascadeGroup& group : StepoffGroups(static_cast<int>(m_stepoffList.size())))
            for (int i = 0; i < group.size; ++i)
                m_stepoffList[at++]->SetSubholdStart(set, subset, group.hold);
    }
    if (m_arrivalEnabled) {
        size_t at = 0;
        for (const qvt::performertools::CascadeGroup& group : ArrivalGroups(static_cast<int>(m_arrivalList.size()), counts))
            for (int i = 0; i < group.size; ++i)
                m_arrivalList[at++]->SetSubholdEnd(set, subset, group.hold);
    }
}

void ToolCascade::ClearCascade(int set, int subset, const PerformerGroup& group)
{
    for (const auto& performer : MembersOf(group))
        performer->RemoveSubholds(set, subset);
}

// Read from the set's own data: the performer's answer leaves out the drill's last set, whose subsets before the
// last move as well as any other set's.
bool ToolCascade::HasCascade(const PerformerGroup& group, int set, int subset)
{
    for (const auto& performer : MembersOf(group)) {
        const PerformerSetData* data = performer->GetSetData(set);
        if (data && data->HasSubhold(subset))
            return true;
    }
    return false;
}

// ---- The panel's refresh ------------------------------------------------------------------------------------

using qvt::performertools::CascadeDisplay;
using qvt::performertools::CascadeSubset;

SetSubsetCount ToolCascade::InSubset(const CascadeSubset& at, int count)
{
    SetSubsetCount position;
    position.MakeNormalised(at.set, count, at.subset);
    return position;
}

void ToolCascade::EnterSubset(const CascadeSubset& at, TimeRange& range)
{
    range.SetStart(InSubset(at, at.IsLast() ? 0 : 1));
    range.SetEnd(InSubset(CascadeSubset{at.nextSet, at.nextSubset}, 0));
    // m_firstStepoffCount stays as it was; a Refresh that finds the range's start off that count
    // reads the new value from the range.
    m_firstArrivalCount = at.counts;
}

// Range and stored count have to change together. With the count alone changed, Refresh would take
// the range for a dragged one and write the old count back.
bool ToolCascade::SetValue(int id, int value, const CascadeSubset& at, TimeRange& range)
{
    switch (id) {
    case kFirstStepoffCount:
        range.SetStart(InSubset(at, value));
        range.Normalize();
        m_firstStepoffCount = value;
        break;
    case kFirstArrivalCount:
        range.SetEnd(InSubset(at, value));
        range.Normalize();
        m_firstArrivalCount = value;
        break;
    case kCountsBetweenStepoffs:
        m_countsBetweenStepoffs = value;
        break;
    case kCountsBetweenArrivals:
        m_countsBetweenArrivals = value;
        break;
    case kStepoffGroupSize:
        m_stepoffGroupSize = value;
        break;
    case kStepoffGroupCount:
        m_stepoffGroupCount = value;
        break;
    case kArrivalGroupSize:
        m_arrivalGroupSize = value;
        break;
    case kArrivalGroupCount:
        m_arrivalGroupCount = value;
        break;
    default:
        return false;
    }
    m_lastChanged = id;
    return true;
}

bool ToolCascade::KeepRangeInSubset(TimeRange& range, const CascadeSubset& at, bool& endClamped)
{
    const SetSubsetCount first = InSubset(at, at.IsLast() ? 0 : 1);
    const SetSubsetCount next = at.IsLast() ? first : InSubset(CascadeSubset{at.nextSet, at.nextSubset}, 0);
    const SetSubsetCount lastCount = InSubset(at, std::max(0, at.counts - 1));
    bool moved = true;
    endClamped = false;
    if (range.GetStart() < first)
        range.SetStart(first);
    else if (range.GetStart() > lastCount)
        range.SetStart(next);
    else
        moved = false;
    if (range.GetEnd() < first) {
        range.SetEnd(first);
        moved = true;
    } else if (range.GetEnd() >= next) {
        // An end already on next takes this branch too and reports a move. Refresh then reads its
        // count as at.counts.
        range.SetEnd(next);
        endClamped = true;
        moved = true;
    }
    return moved;
}

SetSubsetCount ToolCascade::RangeStartFor(const CascadeSubset& at) const
{
    return at.IsLast() ? InSubset(at, 0) : InSubset(at, m_firstStepoffCount);
}

SetSubsetCount ToolCascade::RangeEndFor(const CascadeSubset& at) const
{
    if (at.IsLast())
        return InSubset(at, 0);
    // Without this, a first arrival of 9 in a subset of 8 counts would lie one count inside the
    // next subset.
    if (at.counts < m_firstArrivalCount)
        return InSubset(CascadeSubset{at.nextSet, at.nextSubset}, 0);
    return InSubset(at, m_firstArrivalCount);
}

CascadeDisplay ToolCascade::Refresh(const CascadeSubset& at, TimeRange& range, const PerformerGroup* selection)
{
    CascadeDisplay display;
    const int performers = selection ? selection->GetNumberOfMembers() : 0;
    bool endClamped = false;
    // Clamped before the comparison below. With 8 counts, a typed first arrival of 9 puts the end
    // past the next subset's start; the clamp brings it back there, where RangeEndFor puts it too,
    // so the 9 is not mistaken for a drag.
    bool changed = KeepRangeInSubset(range, at, endClamped);
    // The counts within the subset where the range's ends stand; an end in the next subset is the subset's end.
    const auto countIn = [&at](const SetSubsetCount& end) {
        return end.GetSet() == at.set ? end.GetCount() - at.startInSet : at.counts;
    };
    const int startCount = countIn(range.GetStart());
    const int endCount = endClamped ? at.counts : countIn(range.GetEnd());

    // A changed selection resets the groups; else a range dragged in the timeline moves the first counts. A range
    // that stands where the first counts put it has not moved, and leaves the value changed last to the group
    // arithmetic.
    if (m_performerCount != performers) {
        m_performerCount = performers;
        m_lastChanged = kSelectionChanged;
    } else if (range.GetStart() != RangeStartFor(at) || range.GetEnd() != RangeEndFor(at)) {
        // Both counts are taken from the range, but one code is kept: when both ends moved, the
        // step-off groups are refitted.
        m_lastChanged = range.GetStart() != RangeStartFor(at) ? kFirstStepoffCount : kFirstArrivalCount;
        m_firstStepoffCount = startCount;
        m_firstArrivalCount = endCount;
        changed = true;
    }

    display.firstStepoffMost = std::max(1, at.counts);
    display.firstArrivalMost = at.counts + 1;
    if (m_firstArrivalCount > at.counts + 1) {
        // Catches a value such as 20 kept from a longer subset. The range comparison cannot see
        // it, because RangeEndFor puts every value past the end on the same position.
        m_firstArrivalCount = at.counts + 1;
        display.spinsChanged = true;
    }

    // No move leaves the drill's last subset, so nothing new is cascaded there; a cascade left in it (the set
    // after it deleted) still shows and clears.
    if (at.IsLast()) {
        display.next = false;
        display.create = false;
        display.showCounts = false;
        display.cascades = false;
    }
    display.previous = !(at.set == 1 && at.subset == 0);
    if (performers > 0) {
        display.clear = HasCascade(*selection, at.set, at.subset);
        BuildStepoffOrder(*selection, at.set, at.subset);
        RecalculateGroups(performers, at.counts);
        // The arithmetic can move the first arrival and the group values, so with performers
        // selected the range and spins are written back on each refresh.
        changed = true;
    } else {
        display.showSelected = false;
        display.create = false;
        display.clear = false;
    }
    if (changed) {
        range.SetStart(RangeStartFor(at));
        range.SetEnd(RangeEndFor(at));
        display.rangeMoved = true;
        display.spinsChanged = true;
    }
    if (performers > 0)
        BuildArrivalOrder(*selection, at.set, at.subset);
    // Clear is left alone, so existing holds can be removed with both cascades off.
    if (!m_departureEnabled && !m_arrivalEnabled)
        display.create = false;
    return display;
}

bool ToolCascade::CreateCascade(int set, int subset, int counts, const PerformerGroup& group)
{
    if ((!m_departureEnabled || m_stepoffList.empty()) && (!m_arrivalEnabled || m_arrivalList.empty()))
        return false;
    qvt::edits::EditCommit commit(_("Create Cascade").ToStdString());
    qvt::edits::StageGroupPaths(commit, set, subset, group);
    // ApplyCascade writes to the lists, which can hold performers outside the group. They are
    // staged here, before the first hold changes, so that the undo step covers them.
    for (const PerformerList* list : {&m_stepoffList, &m_arrivalList})
        for (const auto& performer : *list)
            if (!group.HasMember(performer->GetName()))
                qvt::edits::StagePath(commit, set, subset, *performer);
    // ApplyCascade writes the holds of enabled cascades alone, so without this an end hold from an
    // earlier arrival cascade would stay when just the departure is on.
    if (HasCascade(group, set, subset))
        ClearCascade(set, subset, group);
    ApplyCascade(set, subset, counts);
    commit.Push();
    ReapplyMoment();
    return true;
}

bool ToolCascade::ClearCascadeStep(int set, int subset, const PerformerGroup& group)
{
    // Checked first so that a group without holds leaves no empty undo step.
    if (!HasCascade(group, set, subset))
        return false;
    qvt::edits::EditCommit commit(_("Clear Cascade").ToStdString());
    qvt::edits::StageGroupPaths(commit, set, subset, group);
    ClearCascade(set, subset, group);
    commit.Push();
    ReapplyMoment();
    return true;
}
