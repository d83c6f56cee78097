/*
 * Replays a rotation of performers over a range of sets, backwards and forwards by turns. The
 * constructor must run before the switch, because it records which performers lack which subsets
 * at that time. Performers are held by name and looked up again at each call, so the action keeps
 * none of them alive.
 */
#include "undo/UASwitchPerformers.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UndoPerformers.h"

UASwitchPerformers::UASwitchPerformers(const SetSubsetCount& current, const SetSubsetCount& target,
                                       const Group* group, int rotation)
    : m_names(qvt::undo::NamesOf(group)), m_rotation(rotation)
{
    // The switch keeps a rotation within the group (taken modulo its size), so the undo turns back by the
    // complement of what was actually turned.
    const int n = static_cast<int>(m_names.size());
    // Brings any rotation into 0 to n - 1: with 4 performers, -1 becomes 3 and 6 becomes 2.
    if (n > 0)
        m_rotation = ((rotation % n) + n) % n;
    m_range.SetStart(current);
    m_range.SetEnd(target);
    m_range.Normalize();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    std::unique_ptr<PerformerGroup> members = qvt::undo::GroupOfNames(m_names);
    for (int set = m_range.GetStart().GetSet(); set <= m_range.GetEnd().GetSet(); ++set) {
        const DrillSet* drillSet = sets->GetDrillSetAt(set);
        // Starts at 1, so subset 0 of a set is never recorded as lacking and never taken back by
        // the undo.
        for (int subset = 1; drillSet && subset < drillSet->GetNumberOfSubsets(); ++subset) {
            std::vector<std::string> lacking;
            for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(members.get()))
                if (!performer->HasSubset(set, subset))
                    lacking.push_back(performer->GetName());
            if (!lacking.empty())
                m_lacking.push_back({{set, subset}, lacking});
        }
    }
}

void UASwitchPerformers::HandleUndo()
{
    const int n = static_cast<int>(m_names.size());
    // With 5 performers a rotation of 2 becomes 3, and 2 again on the next call; the outer modulo
    // keeps 0 at 0 instead of 5.
    m_rotation = n > 0 ? (n - m_rotation) % n : 0;
    std::unique_ptr<PerformerGroup> group = qvt::undo::GroupOfNames(m_names);
    // The switch below is passed only the end of the range, so its start is made the current
    // moment first.
    DrillSetListSingleton::GetInstance()->SetCurrentSetSubsetAndCount(m_range.GetStart().GetSet(),
                                                                      m_range.GetStart().GetSubset(), 0);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->SwitchPerformers(group.get(), m_rotation, m_range.GetEnd().GetSet(), m_range.GetEnd().GetSubset());
    if (m_applied) {
        // Switched back: the subsets the switch gave go again (a redo switches and gives them again).
        for (const auto& [moment, names] : m_lacking) {
            PerformerGroup given;
            given.SetShouldPop(false);
            const std::unique_ptr<PerformerGroup> lacked = qvt::undo::GroupOfNames(names);
            // Only those who hold the subset now are collected, and this has to follow the switch,
            // which may have given it to them.
            for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(lacked.get()))
                if (performer->HasSubset(moment.first, moment.second))
                    given.AddMember(performer);
            if (!given.IsEmpty())
                list->RemoveFromSubset(&given, moment.first, moment.second);
        }
    }
    m_applied = !m_applied;
}
