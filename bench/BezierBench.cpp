// Curves on the playback path: every motion path is a curve, and every performer asks its path for a point
// and a heading on every frame. Recalculation runs on every edit and every load.

#include "foundation/Bezier.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A wavy path of n nodes, every segment a cubic with automatic control points.
Bezier MakePath(int nodes)
{
    std::vector<VECTOR3> points;
    for (int i = 0; i < nodes; ++i)
        points.emplace_back(static_cast<float>(i) * 4.0f, (i % 2 == 0 ? 1.0f : -1.0f) * 3.0f, 0.0f);
    Bezier path(points);
    path.SetAllSegmentTypes(BezierPartCurve);
    return path;
}

void BM_Recalculate(benchmark::State& state)
{
    Bezier path = MakePath(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        path.Recalculate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) - 1));
    state.SetLabel("items = segments");
}
BENCHMARK(BM_Recalculate)->Arg(2)->Arg(8)->Arg(32)->Arg(128);

// One frame of playback asks each performer's path for one point; the percents sweep the whole path.
void BM_GetPointAt(benchmark::State& state)
{
    const Bezier path = MakePath(static_cast<int>(state.range(0)));
    const int steps = 997;
    int step = 0;
    for (auto _ : state) {
        const float percent = static_cast<float>(step) / steps;
        benchmark::DoNotOptimize(path.GetPointAt(percent));
        step = step == steps ? 0 : step + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetPointAt)->Arg(2)->Arg(8)->Arg(32);

void BM_GetAngleAtPercent(benchmark::State& state)
{
    const Bezier path = MakePath(static_cast<int>(state.range(0)));
    const int steps = 997;
    int step = 0;
    for (auto _ : state) {
        const float percent = static_cast<float>(step) / steps;
        benchmark::DoNotOptimize(path.GetAngleAtPercent(percent));
        step = step == steps ? 0 : step + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetAngleAtPercent)->Arg(8);

} // namespace
