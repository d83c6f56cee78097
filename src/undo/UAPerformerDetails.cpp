/*
 * Exchanges a performer's kept details with the live ones as a whole. Read serves both the
 * constructor and HandleUndo, and Write puts a kept record back. The performer is found by name on
 * each call, and a missing one leaves the action unchanged.
 */
#include "undo/UAPerformerDetails.h"

#include "performers/Performer.h"
#include "undo/UndoPerformers.h"

UAPerformerDetails::UAPerformerDetails(const Performer& performer)
    : m_name(performer.GetName()), m_details(Read(performer))
{
}

UAPerformerDetails::Details UAPerformerDetails::Read(const Performer& performer)
{
    // The values must follow the order of the fields in Details: several share a type, so two
    // exchanged by mistake would still compile.
    return {performer.GetDisplayName(), performer.GetTag(),          performer.GetInstrument(),
            performer.GetChair(),       performer.GetRelativeAbility(), performer.GetBaseUniform(),
            performer.GetMarker()};
}

void UAPerformerDetails::Write(Performer& performer, const Details& details)
{
    performer.SetDisplayName(details.displayName);
    performer.SetTag(details.tag);
    // The instrument and the uniform reset their change events: only a real change is written.
    if (performer.GetInstrument() != details.instrument)
        performer.SetInstrument(details.instrument);
    performer.SetChair(details.chair);
    performer.SetRelativeAbility(details.ability);
    if (performer.GetBaseUniform() != details.baseUniform)
        performer.SetBaseUniform(details.baseUniform);
    if (performer.GetMarker() != details.marker)
        performer.SetMarker(details.marker);
}

void UAPerformerDetails::HandleUndo()
{
    std::shared_ptr<Performer> performer = qvt::undo::FindPerformer(m_name);
    if (!performer)
        return;
    // Taken before Write, which would otherwise overwrite the values that the next call needs.
    const Details live = Read(*performer);
    Write(*performer, m_details);
    m_details = live;
}
