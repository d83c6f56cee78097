// Bringing every performer to a moment; the set list calls these on every change of the moment and of a set's
// length.

#include "performerlist/PerformerListSingleton.h"

#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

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
    std::vector<Performer*>& order = m_momentOrder;
    order.clear();
    order.reserve(performers.size());
    // The props stand where they are before anyone steps onto them. They are found in the list's index of props,
    // not by asking every performer whether it is one: that question read a line of every performer in a pass of
    // its own, before the step had prefetched anything. A prop is checked as such before it moves first; one the
    // index missed moves with the others, and every performer moves once.
    std::vector<std::size_t> moved;
    for (const std::uint32_t index : PropIndices()) {
        if (index >= performers.size() || !performers[index]->IsProp())
            continue;
        moved.push_back(index);
        order.push_back(performers[index].get());
    }
    // The others go through the list one way at a step and the other way at the next. A step within a set reads
    // what the step before read; taken in the same order, a band whose data outgrows the processor's cache would
    // find none of it there, as every line is pushed out just before it is read again. Taken back the other way,
    // the lines read last, still cached, are read first. No performer's move depends on another's but a prop's.
    const std::size_t n = performers.size();
    const bool backwards = m_momentBackwards;
    m_momentBackwards = !backwards;
    std::size_t nextMoved = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = backwards ? n - 1 - k : k;
        if (nextMoved < moved.size() && moved[backwards ? moved.size() - 1 - nextMoved : nextMoved] == i) {
            ++nextMoved;
            continue;
        }
        order.push_back(performers[i].get());
    }

    // The performers move in batches, in that order, and each batch's data is prefetched link by link
    // (Performer::PrefetchMoment) as a pipeline: at every turn a batch moves, the batch after it asks for its last
    // link, the one after that for the link before, and so on back to a batch that asks for its first. Each link
    // is asked for a whole turn after the one it is found through, so a large band waits far less on memory,
    // where batches prefetched and moved one at a time waited for every link in turn.
    constexpr std::size_t kBatch = 16;
    constexpr std::size_t kLevels = Performer::kMomentPrefetchLevels;
    const std::size_t total = order.size();
    const std::size_t batches = (total + kBatch - 1) / kBatch;
    const auto each = [&](std::size_t batch, auto&& work) {
        const std::size_t last = std::min(total, (batch + 1) * kBatch);
        for (std::size_t i = batch * kBatch; i < last; ++i)
            work(*order[i]);
    };
    for (std::size_t turn = 0; turn < batches + kLevels; ++turn) {
        for (std::size_t level = 0; level < kLevels && level <= turn; ++level)
            if (turn - level < batches)
                each(turn - level, [&](const Performer& performer) {
                    performer.PrefetchMoment(set, count, static_cast<int>(level));
                });
        if (turn >= kLevels)
            each(turn - kLevels, [&](Performer& performer) {
                performer.SetCurrentSetAndCount(set, count, playing);
                performer.SetCurrentPosition(set, count);
            });
    }
}

void PerformerListSingleton::SetCountsForSet(int set, int counts)
{
    for (const PerformerPtr& performer : performers)
        performer->SetCountsForSet(set, counts);
}
