// Bringing every performer to a moment; the set list calls these on every change of the moment and of a set's
// length.

#include "performerlist/PerformerListSingleton.h"

#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"

#include <array>
#include <cstddef>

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
    // fetch the band's data of the set from memory once a band outgrows the processor's caches. The performers
    // go in batches: the batch's data is prefetched link by link (Performer::PrefetchMoment) before any of them
    // moves, so that a large band waits on memory for a batch at a time rather than for every link of every
    // performer in turn.
    constexpr std::size_t kBatch = 16;
    std::array<Performer*, kBatch> batch{};
    std::size_t held = 0;
    const auto moveBatch = [&] {
        for (int level = 0; level < Performer::kMomentPrefetchLevels; ++level)
            for (std::size_t i = 0; i < held; ++i)
                batch[i]->PrefetchMoment(set, count, level);
        for (std::size_t i = 0; i < held; ++i) {
            batch[i]->SetCurrentSetAndCount(set, count, playing);
            batch[i]->SetCurrentPosition(set, count);
        }
        held = 0;
    };
    for (const bool props : {true, false}) {
        for (const PerformerPtr& performer : performers) {
            if (performer->IsProp() != props)
                continue;
            batch[held++] = performer.get();
            if (held == kBatch)
                moveBatch();
        }
        // The props stand where they are before anyone steps onto them.
        moveBatch();
    }
}

void PerformerListSingleton::SetCountsForSet(int set, int counts)
{
    for (const PerformerPtr& performer : performers)
        performer->SetCountsForSet(set, counts);
}
