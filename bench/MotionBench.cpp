// One playback frame: every performer's position (and heading) at the same fraction of the set, as the performer
// list asks each display frame while the drill plays.

#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A set of 32 counts in four subsets: a curve, a held straight move, a rotation and a straight move, each
// performer's path offset from the others.
std::unique_ptr<MotionControl> MakePath(int performer)
{
    // Performers stand on a grid 40 wide, 1.5 apart: performer 41 has column 1 and row 1, so x and
    // y are both 1.5.
    const float x = static_cast<float>(performer % 40) * 1.5f;
    const float y = static_cast<float>(performer / 40) * 1.5f;
    const VECTOR3 a(x, y, 0), b(x + 4, y + 1, 0), c(x + 8, y + 1, 0), d(x + 8, y + 5, 0);

    auto curve = std::make_shared<MOBezier>(std::make_shared<Bezier>(std::vector<VECTOR3>{a, a + VECTOR3(2, 2, 0), b}));
    // The segment type is set on the Bezier itself, not through the motion object, so Recalculate
    // has to come after it.
    curve->GetBezier()->SetAllSegmentTypes(BezierPartCurve);
    curve->Recalculate();
    curve->SetCounts(8);

    auto straight = std::make_shared<MOBezier>();
    straight->SetStartPoint(b);
    straight->SetEndPoint(c);
    straight->SetSubset(1);
    straight->SetCounts(8);

    auto rotation = std::make_shared<MORotate>();
    rotation->SetAngle(90);
    // The centre lies 2 above the start point c, so the quarter turn has a radius of 2.
    rotation->SetCenters(c + VECTOR3(0, 2, 0), c + VECTOR3(0, 2, 0));
    rotation->SetStartPoint(c);
    rotation->SetSubset(2);
    rotation->SetCounts(8);

    auto last = std::make_shared<MOBezier>();
    // The start is read from the rotation's end, so the rotation needs its angle, centres and
    // start point before this line.
    last->SetStartPoint(rotation->GetPointAt(1.0f));
    last->SetEndPoint(d);
    last->SetSubset(3);
    last->SetCounts(8);

    auto control = std::make_unique<MotionControl>();
    control->SetMOList({curve, straight, rotation, last});
    control->AddSubholdStart(1, 2);
    // The 32 is the sum of the four subsets' 8 counts; change it together with any SetCounts
    // above.
    control->RecalculatePercents(32);
    return control;
}

std::vector<std::unique_ptr<MotionControl>> MakePaths(int performers)
{
    std::vector<std::unique_ptr<MotionControl>> paths;
    for (int i = 0; i < performers; ++i)
        paths.push_back(MakePath(i));
    return paths;
}

void BM_PointAtPercent_Frame(benchmark::State& state)
{
    // The paths are built before the loop, so their construction stays out of the measured time.
    const auto paths = MakePaths(static_cast<int>(state.range(0)));
    float fraction = 0.0f;
    for (auto _ : state) {
        for (const auto& path : paths)
            benchmark::DoNotOptimize(path->GetPointAtPercent(fraction));
        // Each iteration is one frame, 0.01 further on, so about 100 iterations cross all four
        // subsets before the fraction starts again at 0. It is never above 1 when a path is asked.
        fraction += 0.01f;
        if (fraction > 1.0f)
            fraction = 0.0f;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointAtPercent_Frame)->Arg(100)->Arg(300)->Arg(600);

void BM_PointAndAngleAtPercent_Frame(benchmark::State& state)
{
    const auto paths = MakePaths(static_cast<int>(state.range(0)));
    float fraction = 0.0f;
    for (auto _ : state) {
        for (const auto& path : paths) {
            benchmark::DoNotOptimize(path->GetPointAtPercent(fraction));
            benchmark::DoNotOptimize(path->GetAngleAtPercent(fraction));
        }
        fraction += 0.01f;
        if (fraction > 1.0f)
            fraction = 0.0f;
    }
    // An item is one performer in one frame, though two calls are made for it here.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointAndAngleAtPercent_Frame)->Arg(300);

} // namespace
