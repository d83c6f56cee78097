// One frame of the 3D view at 1280 x 720 with the canvas usage map at the last subset of a drill of 300
// performers and 100 subsets (every path marched before it drawn over the field), beside the same frame without
// the map, and their ratio. The map keeps its lanes between frames: the frame draws them as they were worked out,
// and working them out again (a new moment or an edit of the drill) is timed on its own, beside the plain frame. Run under a display with Mesa (xvfb-run -a build/bench/CanvasUsageBench); the frames go
// to an off-screen frame buffer.

#include "editors/ToolCanvasUsageMapping.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "support/RatioReport.h"
#include "support/StandsView.h"
#include "support/SyntheticDrill.h"
#include "views/FieldScene.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>

namespace {

struct Scene : qvt::bench::StandsView {
    qvt::editors::ToolCanvasUsageMapping usage;
};

Scene& GetScene()
{
    static Scene scene;
    if (scene.Open()) {
        // 50 sets of two subsets each; the moment at the last subset.
        qvt::test::BuildSyntheticDrill({300, 50});
        DrillSetListSingleton::GetInstance()->SetCurrentSetSubsetAndCount(50, 1, 0);
    }
    return scene;
}

void Frame(Scene& scene, bool withMap)
{
    scene.camera.ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    qvt::views::DrawFieldBackground(*scene.gui, scene.camera);
    if (withMap)
        scene.usage.Draw(GL_RENDER);
    glFinish();
}

void BM_FieldFrame(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.canvas->IsOk()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    for (auto _ : state)
        Frame(scene, false);
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMillisecond);

void BM_FieldFrameWithUsageMap(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.canvas->IsOk()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    state.counters["subsets walked"] = static_cast<double>(
        qvt::editors::SubsetsMarchedBefore(*DrillSetListSingleton::GetInstance(), 50, 1).size());
    // The lanes are worked out by the first frame at this moment; the frames after it are the ones a writer sees.
    Frame(scene, true);
    for (auto _ : state)
        Frame(scene, true);
}
BENCHMARK(BM_FieldFrameWithUsageMap)->Unit(benchmark::kMillisecond);

void BM_UsageLanesWorkedOut(benchmark::State& state)
{
    GetScene();  // the drill at its last subset
    std::size_t points = 0;
    for (auto _ : state) {
        const std::vector<VECTOR3> lanes = qvt::editors::MarchedLanes(
            *DrillSetListSingleton::GetInstance(), *PerformerListSingleton::GetInstance(), 50, 1);
        points = lanes.size();
        benchmark::DoNotOptimize(lanes.data());
    }
    state.counters["lines"] = static_cast<double>(points / 2);
}
BENCHMARK(BM_UsageLanesWorkedOut)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunStandsViewBench(argc, argv,
                                          {Ratio{"BM_FieldFrameWithUsageMap", {"BM_FieldFrame"}},
                                           Ratio{"BM_UsageLanesWorkedOut", {"BM_FieldFrame"}}},
                                          []() -> qvt::bench::StandsView& { return GetScene(); });
}
