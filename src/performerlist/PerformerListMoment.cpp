// Bringing every performer to a moment; the set list calls these on every change of the moment and of a set's
// length.

#include "performerlist/PerformerListSingleton.h"

#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"

void PerformerListSingleton::SetCurrentSetAndCount(int set, int count)
{
    for (const PerformerPtr& performer : performers)
        performer->SetCurrentSetAndCount(set, count, playing);
}

void PerformerListSingleton::UpdatePositions()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const int set = sets->GetCurrentSet();
    const int count = sets->GetCurrentCount();
    // Props first: the others stand on standable props at their new places.
    for (const PerformerPtr& performer : performers)
        if (performer->IsProp())
            performer->SetCurrentPosition(set, count);
    for (const PerformerPtr& performer : performers)
        if (!performer->IsProp())
            performer->SetCurrentPosition(set, count);
}

void PerformerListSingleton::MoveToMoment(int set, int count)
{
    // A performer's position depends on its own state and on the props' states and positions alone, so the
    // result is that of SetCurrentSetAndCount and then UpdatePositions. Done apart, the two passes would each
    // fetch the band's data of the set from memory once a band outgrows the processor's caches.
    for (const bool props : {true, false}) {
        for (const PerformerPtr& performer : performers) {
            if (performer->IsProp() == props) {
                performer->SetCurrentSetAndCount(set, count, playing);
                performer->SetCurrentPosition(set, count);
            }
        }
    }
}

void PerformerListSingleton::SetCountsForSet(int set, int counts)
{
    for (const PerformerPtr& performer : performers)
        performer->SetCountsForSet(set, counts);
}
