/*
 * Exchanges a label's kept direction and length with the live pair at one set and subset. The
 * performer is looked up by name, and a missing one leaves the kept pair as it is.
 */
#include "undo/UAPerformerLabel.h"

#include "performers/Performer.h"
#include "undo/UndoPerformers.h"

UAPerformerLabel::UAPerformerLabel(const Performer& performer, int set, int subset)
    : m_set(set), m_subset(subset), m_length(performer.GetLabelLength(set, subset)), m_name(performer.GetName())
{
    // The direction comes back through the first argument, so it cannot be read in the initialiser
    // list.
    performer.GetLabelDirection(m_direction, set, subset);
}

void UAPerformerLabel::HandleUndo()
{
    std::shared_ptr<Performer> performer = qvt::undo::FindPerformer(m_name);
    if (!performer)
        return;
    VECTOR2 direction;
    performer->GetLabelDirection(direction, m_set, m_subset);
    const float length = performer->GetLabelLength(m_set, m_subset);
    performer->SetLabel(m_direction, m_length, m_set, m_subset);
    m_direction = direction;
    m_length = length;
}
