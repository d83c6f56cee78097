#pragma once
// A step of one count per iteration of a benchmark, through sets 1 to sets - 1 of the drill and round again, as a
// designer scrubs through it count by count. `before` runs ahead of each step (a drawing in between, in or out of
// the measure as it decides).

#include "sets/DrillSetListSingleton.h"

#include <benchmark/benchmark.h>

namespace qvt::bench {

template <class Before>
void WalkCountByCount(benchmark::State& state, DrillSetListSingleton& list, int sets, int counts, Before&& before)
{
    int set = 1;
    int count = 0;
    for (auto _ : state) {
        before();
        list.SetCurrentSetAndCount(set, count);
        if (++count == counts) {
            count = 0;
            set = set % (sets - 1) + 1;
        }
    }
}

inline void WalkCountByCount(benchmark::State& state, DrillSetListSingleton& list, int sets, int counts)
{
    WalkCountByCount(state, list, sets, counts, [] {});
}

} // namespace qvt::bench
