#pragma once
// The growth of a count step from one band to a larger one, measured as pairs in one process. Measured one after
// the other, whole walks apart, two sizes meet this virtual machine in different moods: within minutes the same
// build gave 1.4x with each size in a process of its own and 2.6x with both in one process, where a walk over one
// built drill repeats to 1 %. So each round builds both bands (the larger first every other round) and holds both
// at once, one of them current at a time (PerformerListSingleton::ExchangeInstance); walks each once to meet all
// of its data; then walks both count by count in turns of a few sets, the band that goes first alternating, timing
// each turn, so that both meet the same mood. A round's growth is the time of its steps with the larger band over
// that with the smaller (the ratio of the sizes for a cost that grows linearly). Building a drill anew moves a step
// by up to 40 % (where its data lies), so the rounds build anew and the median round is the figure. Reported: the
// median, the least and the most growth of the rounds, the step times of the median round, and the growth of the
// bare floor (CubicFloor.h: a cubic point per performer) timed in the same turns.

#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "support/CubicFloor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvt::bench {

// The microseconds a call took.
template <class Work>
double Microseconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// A drill held apart from the current one, put in place while it is walked. `build` makes it into the current,
// empty performer and set lists.
class HeldDrill {
public:
    explicit HeldDrill(const std::function<void()>& build)
    {
        build();
        m_list = PerformerListSingleton::ExchangeInstance(nullptr);
        m_sets = DrillSetListSingleton::ExchangeInstance(nullptr);
    }
    ~HeldDrill()
    {
        Enter();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }
    HeldDrill(const HeldDrill&) = delete;
    HeldDrill& operator=(const HeldDrill&) = delete;

    // Steps count by count (eight to a set) through sets first..last; the microseconds it took.
    double Walk(int first, int last)
    {
        Enter();
        const double took = Microseconds([&] {
            for (int set = first; set <= last; ++set)
                for (int count = 0; count < 8; ++count)
                    m_sets->SetCurrentSetAndCount(set, count);
        });
        Leave();
        return took;
    }

private:
    void Enter()
    {
        PerformerListSingleton::ExchangeInstance(m_list);
        DrillSetListSingleton::ExchangeInstance(m_sets);
    }
    void Leave()
    {
        PerformerListSingleton::ExchangeInstance(nullptr);
        DrillSetListSingleton::ExchangeInstance(nullptr);
    }

    PerformerListSingleton* m_list = nullptr;
    DrillSetListSingleton* m_sets = nullptr;
};

struct PairedGrowthShape {
    int small = 2000;
    int large = 4000;
    int sets = 100;       // of the show; every set is walked
    int rounds = 7;
    int setsPerTurn = 10; // 80 steps, some 30-100 ms
};

// Runs the rounds (the current performer and set lists must be empty; they are again after) and sets the state's
// counters: "growth", "growth_least", "growth_most", "step_<small>_us", "step_<large>_us", "floor_growth".
// `build(performers)` makes a show of the shape's sets for a band of that size into the current lists.
inline void MeasurePairedGrowth(benchmark::State& state, const PairedGrowthShape& shape,
                                const std::function<void(int performers)>& build)
{
    struct Round {
        double growth, floorGrowth, small, large;
    };
    std::vector<Round> rounds;
    const std::vector<VECTOR3> smallControls = CubicControls(shape.small);
    const std::vector<VECTOR3> largeControls = CubicControls(shape.large);
    std::vector<VECTOR3> smallPoints(static_cast<std::size_t>(shape.small));
    std::vector<VECTOR3> largePoints(static_cast<std::size_t>(shape.large));
    // As many passes of a cubic point per performer as a turn of the walk takes steps; the microseconds they took.
    const auto floor = [&](const std::vector<VECTOR3>& controls, std::vector<VECTOR3>& points) {
        return Microseconds([&] {
            for (int pass = 0; pass < shape.setsPerTurn * 8; ++pass)
                CubicPass(controls, points, static_cast<float>(pass % 100) * 0.01f);
        });
    };
    for (int round = 0; round < shape.rounds; ++round) {
        std::unique_ptr<HeldDrill> small, large;
        const auto makeSmall = [&] { small = std::make_unique<HeldDrill>([&] { build(shape.small); }); };
        const auto makeLarge = [&] { large = std::make_unique<HeldDrill>([&] { build(shape.large); }); };
        if (round % 2 == 0) {
            makeSmall();
            makeLarge();
        } else {
            makeLarge();
            makeSmall();
        }
        small->Walk(1, shape.sets);
        large->Walk(1, shape.sets);
        double smallTime = 0.0, largeTime = 0.0, smallFloor = 0.0, largeFloor = 0.0;
        for (int first = 1, turn = round; first <= shape.sets; first += shape.setsPerTurn, ++turn) {
            const int last = std::min(first + shape.setsPerTurn - 1, shape.sets);
            if (turn % 2 == 0) {
                smallTime += small->Walk(first, last);
                largeTime += large->Walk(first, last);
            } else {
                largeTime += large->Walk(first, last);
                smallTime += small->Walk(first, last);
            }
            smallFloor += floor(smallControls, smallPoints);
            largeFloor += floor(largeControls, largePoints);
        }
        const double steps = shape.sets * 8.0;
        rounds.push_back({largeTime / smallTime, largeFloor / smallFloor, smallTime / steps, largeTime / steps});
    }
    std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.growth < b.growth; });
    const Round& median = rounds[rounds.size() / 2];
    state.counters["growth"] = median.growth;
    state.counters["growth_least"] = rounds.front().growth;
    state.counters["growth_most"] = rounds.back().growth;
    state.counters["step_" + std::to_string(shape.small) + "_us"] = median.small;
    state.counters["step_" + std::to_string(shape.large) + "_us"] = median.large;
    std::vector<double> floors;
    for (const Round& round : rounds)
        floors.push_back(round.floorGrowth);
    std::sort(floors.begin(), floors.end());
    state.counters["floor_growth"] = floors[floors.size() / 2];
}

} // namespace qvt::bench
