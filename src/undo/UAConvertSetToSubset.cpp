#include "undo/UAConvertSetToSubset.h"

#include "performerlist/PerformerListSingleton.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/StructureEdits.h"
#include "undo/UndoPerformers.h"

UAConvertSetToSubset::UAConvertSetToSubset(int set, int subset, bool toSet, bool halt,
                                           std::shared_ptr<PerformerGroup> performers)
    : m_set(set), m_subset(subset), m_toSet(toSet), m_halt(halt)
{
    // Made before the edit: the last set is merged into the set before it, or a subset of it split off.
    const int sets = DrillSetListSingleton::GetInstance()->GetNumberOfSets();
    m_atLastSet = m_toSet ? set + 1 == sets : set - 1 == sets;
    if (m_atLastSet) {
        m_other.Capture();
        return;
    }
    if (performers)
        m_performers = qvt::undo::GroupOfNames(qvt::undo::NamesOf(performers.get()));
    if (m_toSet) {
        m_setTime = static_cast<int>(qvt::undo::GetTimeForSetAndCount(set + 1, 1));
        m_tempo = DrillSetListSingleton::GetInstance()->GetTempo(set + 1);
        m_splitFirst.Capture(set);
        m_splitSecond.Capture(set + 1);
    } else {
        m_merged.Capture(set - 1);
    }
}

UAConvertSetToSubset::~UAConvertSetToSubset() = default;

void UAConvertSetToSubset::SwapDrills()
{
    qvt::undo::DrillSnapshot current;
    current.Capture();
    if (!m_other.Restore())
        return;
    m_other = std::move(current);  // the recorded set times swap with the drill
    if (m_toSet) {
        m_set = m_set + 1;
        m_subset = 0;
    } else {
        m_subset = DrillSetListSingleton::GetInstance()->GetDrillSetAt(m_set - 1)->GetNumberOfSubsets();
        m_set = m_set - 1;
    }
    qvt::undo::CalculateSetAndCount();
    m_toSet = !m_toSet;
}

void UAConvertSetToSubset::HandleUndo()
{
    if (m_atLastSet) {
        SwapDrills();
        return;
    }
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->SetCurrentSetSubsetAndCount(m_set, m_subset, 0);
    if (m_toSet) {
        // Kept as a working group of its own: the list's group would leave its name with the performers for as
        // long as the action holds it.
        std::shared_ptr<PerformerGroup> withSubset =
            PerformerListSingleton::GetInstance()->GetPerformersWithSubset(m_set, m_subset);
        m_performers = qvt::undo::GroupOfNames(qvt::undo::NamesOf(withSubset.get()));
        m_merged.Capture(m_set);
        // Named outright rather than through the current moment, which stays put when (set, subset) does not
        // exist: a wrong set must never be split or merged.
        sets->ConvertSubsetToSet(m_set, m_subset);
        m_set = m_set + 1;
        m_subset = 0;
        m_splitFirst.Restore(m_set - 1);
        m_splitSecond.Restore(m_set);
        // The new set took the tempo of the set before it.
        if (m_tempo > 0.0)
            sets->SetTempo(m_tempo, m_set);
        qvt::undo::SetSetTime(m_set, m_setTime);
        qvt::undo::CalculateSetAndCount();
        qvt::undo::RecalculateAllTempos();
    } else {
        if (m_setTime == -1)
            m_setTime = static_cast<int>(qvt::undo::GetTimeForSetAndCount(m_set, 1));
        m_subset = sets->GetDrillSetAt(m_set - 1)->GetNumberOfSubsets();
        m_splitFirst.Capture(m_set - 1);
        m_splitSecond.Capture(m_set);
        m_tempo = sets->GetTempo(m_set);
        sets->ConvertSetToSubset(m_set, m_halt);
        m_set = m_set - 1;
        if (m_performers)
            PerformerListSingleton::GetInstance()->CropGroupFromSubset(m_performers.get(), m_set, m_subset);
        m_merged.Restore(m_set);
    }
    m_toSet = !m_toSet;
}
