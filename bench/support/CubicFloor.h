#pragma once
// The bare floor of a step through a drill: four control points per performer, and a pass that takes one point on
// each cubic, with nothing else. A step's cost per performer is told over it.

#include "foundation/Vector.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace qvt::bench {

inline std::vector<VECTOR3> CubicControls(int performers)
{
    std::vector<VECTOR3> controls;
    for (int i = 0; i < performers * 4; ++i)
        controls.emplace_back(static_cast<float>(i % 37), static_cast<float>(i % 23), 0.0f);
    return controls;
}

inline void CubicPass(const std::vector<VECTOR3>& controls, std::vector<VECTOR3>& points, float t)
{
    const float u = 1.0f - t;
    const float b0 = u * u * u, b1 = 3.0f * t * u * u, b2 = 3.0f * t * t * u, b3 = t * t * t;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const VECTOR3* c = &controls[i * 4];
        points[i] = c[0] * b0 + c[1] * b1 + c[2] * b2 + c[3] * b3;
    }
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
}

// One point on a cubic per performer for a band of state.range(0), as a benchmark.
inline void MeasureCubicPoints(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<VECTOR3> controls = CubicControls(n);
    std::vector<VECTOR3> points(static_cast<std::size_t>(n));
    float t = 0.0f;
    for (auto _ : state) {
        CubicPass(controls, points, t);
        t = t >= 1.0f ? 0.0f : t + 0.01f;
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace qvt::bench
