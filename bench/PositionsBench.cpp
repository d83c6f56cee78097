// Every performer's position at one moment, as each step through the drill and each frame of playback asks for
// it, for a band of 500 and of 2,000 (a 60 Hz frame lasts 16.7 ms). Beside it, the bare floor: a plain loop over
// the same number of cubic points. The ratios at the end show the cost per performer over the floor, and how the
// cost grows from 500 to 2,000 performers (4 for a cost that grows linearly), on warm caches and as frames of the
// program meet them.
// Run under a display (xvfb-run): the performer list's label font needs the toolkit.

#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "support/SyntheticDrill.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr int kSets = 20;

void BuildBand(int performers, int props)
{
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    qvt::test::BuildSyntheticDrill({performers, kSets, props});
}

// Between two frames of the program the drawing runs through other memory, so each frame meets the band's data
// outside the core's own caches (1 MB of second-level cache here: a band of 500 fits in it, one of 2,000 does
// not). The measures "AfterDrawing" write 8 MB of other memory before each step, outside the measure; the plain
// measures repeat the step on caches it has just warmed, as no frame of the program does.
class DrawingInBetween {
public:
    explicit DrawingInBetween(bool enabled) : m_other(enabled ? std::size_t(8) << 20 : 0) {}
    void Run(benchmark::State& state)
    {
        if (m_other.empty())
            return;
        state.PauseTiming();
        std::fill(m_other.begin(), m_other.end(), ++m_stamp);
        benchmark::ClobberMemory();
        state.ResumeTiming();
    }

private:
    std::vector<char> m_other;
    char m_stamp = 0;
};

// Positions at count 2 of set 3: every third performer on a curve, every third turning, the rest straight.
void Positions(benchmark::State& state, int props, bool drawingInBetween)
{
    BuildBand(static_cast<int>(state.range(0)), props);
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(3, 2);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    DrawingInBetween drawing(drawingInBetween);
    for (auto _ : state) {
        drawing.Run(state);
        list->UpdatePositions();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Positions(benchmark::State& state)
{
    Positions(state, 0, false);
}
BENCHMARK(BM_Positions)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PositionsAfterDrawing(benchmark::State& state)
{
    Positions(state, 0, true);
}
BENCHMARK(BM_PositionsAfterDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same band with 16 standable props among it: every performer asks what it stands on.
void BM_PositionsAmongProps(benchmark::State& state)
{
    Positions(state, 16, false);
}
BENCHMARK(BM_PositionsAmongProps)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PositionsAmongPropsAfterDrawing(benchmark::State& state)
{
    Positions(state, 16, true);
}
BENCHMARK(BM_PositionsAmongPropsAfterDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A whole change of the moment while editing, count by count through the drill: the set list's share, each
// performer's count events replayed to the count, then the positions.
void MomentChange(benchmark::State& state, bool drawingInBetween)
{
    BuildBand(static_cast<int>(state.range(0)), 0);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    DrawingInBetween drawing(drawingInBetween);
    int set = 1;
    int count = 0;
    for (auto _ : state) {
        drawing.Run(state);
        sets->SetCurrentSetAndCount(set, count);
        if (++count == 8) {
            count = 0;
            set = set % (kSets - 1) + 1;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MomentChange(benchmark::State& state)
{
    MomentChange(state, false);
}
BENCHMARK(BM_MomentChange)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_MomentChangeAfterDrawing(benchmark::State& state)
{
    MomentChange(state, true);
}
BENCHMARK(BM_MomentChangeAfterDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The floor: one point on a cubic per performer, from its four control points, with nothing else.
void BM_CubicPoints(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<VECTOR3> controls;
    for (int i = 0; i < n * 4; ++i)
        controls.emplace_back(static_cast<float>(i % 37), static_cast<float>(i % 23), 0.0f);
    std::vector<VECTOR3> points(static_cast<size_t>(n));
    float t = 0.0f;
    for (auto _ : state) {
        const float u = 1.0f - t;
        const float b0 = u * u * u, b1 = 3.0f * t * u * u, b2 = 3.0f * t * t * u, b3 = t * t * t;
        for (int i = 0; i < n; ++i) {
            const VECTOR3* c = &controls[static_cast<size_t>(i) * 4];
            points[static_cast<size_t>(i)] = c[0] * b0 + c[1] * b1 + c[2] * b2 + c[3] * b3;
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
        t = t >= 1.0f ? 0.0f : t + 0.01f;
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CubicPoints)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// How a measure grows from a band of 500 to one of 2,000: 4 for a cost that grows linearly.
qvt::bench::Ratio Growth(const std::string& name)
{
    return {{name + "/2000"}, {{name + "/500"}}};
}

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(argc, argv,
                                      {
                                          Ratio{{"BM_Positions/500"}, {{"BM_CubicPoints/500"}}},
                                          Ratio{{"BM_Positions/2000"}, {{"BM_CubicPoints/2000"}}},
                                          Growth("BM_Positions"),
                                          Growth("BM_PositionsAfterDrawing"),
                                          Growth("BM_PositionsAmongProps"),
                                          Growth("BM_PositionsAmongPropsAfterDrawing"),
                                          Growth("BM_MomentChange"),
                                          Growth("BM_MomentChangeAfterDrawing"),
                                      });
}
