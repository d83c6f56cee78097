/*
 * Undoes and repeats the reverting of performers at a target moment to a source moment, for the
 * target alone or for each subset on the way. Capture walks from the target towards the source and
 * keeps subset records, positions, paths and the names of performers lacking a subset. One branch
 * of HandleUndo replays these; the other captures afresh and then runs RevertSelectionTo, in that
 * order, as the capture must see the state before the change.
 */
#include "undo/UARevert.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoPerformers.h"

#include <algorithm>

// Stepping is switched off when source and target are equal, since there is no way to walk between
// them.
UARevert::UARevert(const SetSubsetCount& source, const SetSubsetCount& target, const Group* group,
                   bool stepThrough)
    : m_names(qvt::undo::NamesOf(group)), m_mode(stepThrough && source != target), m_source(source), m_target(target)
{
    Capture();
}

UARevert::~UARevert() = default;

void UARevert::Capture()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    m_subsetChanges = std::make_unique<UAMultipleUndos>();
    m_moves = std::make_unique<UAMultipleUndos>();
    m_paths = std::make_unique<UAMultipleUndos>();
    m_lacking.clear();
    m_captured.clear();
    std::unique_ptr<PerformerGroup> group = qvt::undo::GroupOfNames(m_names);
    // A target in set 2 with its source in set 5 walks forward; the other way round it walks back.
    const bool forward = m_target < m_source;
    // Stepping through lays a straight path of no length over every subset between the two moments: the paths of
    // the sets they span go with the action, so that a curve walked there comes back.
    if (m_mode)
        for (int set = std::min(m_source.GetSet(), m_target.GetSet());
             set <= std::max(m_source.GetSet(), m_target.GetSet()); ++set)
            m_paths->AddUndo(std::make_unique<UAChangePath>(set, 0, group.get()));

    SetSubsetCount moment = m_target;
    // Each step moves one subset, so the walk ends within the number of subsets of the drill.
    for (int guard = sets->GetTotalSubsets() + 1; guard >= 0; --guard) {
        const int set = moment.GetSet();
        const int subset = moment.GetSubset();
        m_captured.push_back(moment);
        if (Subset* live = sets->GetSubset(set, subset))
            m_subsetChanges->AddUndo(std::make_unique<UASubsetChange>(*live, set, subset, true));
        if (subset > 0) {
            // These performers have no data of their own for the subset, so undo must take it from
            // them again instead of only restoring values.
            std::vector<std::string> lacking;
            for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(group.get()))
                if (!performer->HasSubset(set, subset))
                    lacking.push_back(performer->GetName());
            m_lacking.emplace_back(moment, lacking);
        }
        m_moves->AddUndo(std::make_unique<UAMovePerformer>(set, subset, group.get()));
        if (!m_mode)
            break;
        int nextSet = set;
        int nextSubset = subset;
        if (forward)
            sets->GetNextSubset(set, subset, nextSet, nextSubset);
        else
            sets->GetPreviousSubset(set, subset, nextSet, nextSubset);
        const SetSubsetCount next(nextSet, sets->GetCountInSet(nextSet, nextSubset, 0), nextSubset);
        // The source itself is not captured: from set 2 to the start of set 5, with no further
        // subsets, the walk keeps 2, 3 and 4. A step that stays in place also ends it.
        if (next == m_source || (nextSet == set && nextSubset == subset))
            break;
        moment = next;
    }
    sets->SetCurrentSetSubsetAndCount(m_target.GetSet(), m_target.GetSubset(), 0);
}

void UARevert::HandleUndo()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    std::unique_ptr<PerformerGroup> group = qvt::undo::GroupOfNames(m_names);
    if (m_applied) {
        // Comes before the paths are put back: a subset taken away merges into the one before it,
        // which would alter a path already restored.
        for (const auto& [moment, names] : m_lacking) {
            std::unique_ptr<PerformerGroup> lacking = qvt::undo::GroupOfNames(names);
            list->RemoveFromSubset(lacking.get(), moment.GetSet(), moment.GetSubset());
        }
        m_paths->HandleUndo();
        m_subsetChanges->HandleUndo();
        m_moves->HandleUndo();
    } else {
        list->SelectGroup(group.get(), true);
        // Rebuilds the children instead of replaying them, so that the next undo returns to the
        // state as it is now.
        Capture();
        DrillSetListSingleton::GetInstance()->SetCurrentSetSubsetAndCount(m_target.GetSet(), m_target.GetSubset(), 0);
        list->RevertSelectionTo(m_source.GetSet(), m_source.GetSubset(), m_mode);
    }
    m_applied = !m_applied;
}
