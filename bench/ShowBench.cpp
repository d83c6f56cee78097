// What the show tools cost beside what they stand on, in the same run:
// - a render of 100 frames at 1280 x 720 (the drill played to each frame's show time, the 3D view drawn off the
//   screen, read back and written as a numbered PNG) beside drawing the same 100 frames without capture;
// - Add Production on a drill of 60 sets and 200 performers (the last set's events written out, 59 sets cut, the
//   timeline reset) beside loading that drill from its file.
// Run under a display with Mesa: xvfb-run -a build/bench/ShowBench.

#include "drillfile/DrillDocument.h"
#include "performerlist/PerformerListSingleton.h"
#include "performerlist/RenderPlayback.h"
#include "platform/ProgressReporter.h"
#include "show/RenderSettings.h"
#include "show/ShowManager.h"
#include "support/RatioReport.h"
#include "support/StandsView.h"
#include "support/SyntheticDrill.h"
#include "support/TempDir.h"
#include "timing/TimelineModel.h"
#include "tools/DocumentHost.h"
#include "undo/UndoSingleton.h"
#include "views/FieldScene.h"
#include "views/ViewScene.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace {

using qvt::show::RenderSettings;

constexpr int kFrames = 100;

struct Scene : qvt::bench::StandsView {
    qvt::test::TempDir folder{"quorvant-render-bench"};
    std::unique_ptr<TimelineModel> timeline;
    ~Scene()
    {
        if (timeline)
            PerformerListSingleton::GetInstance()->SetTimeline(nullptr);
    }
};

Scene& GetScene()
{
    static Scene scene;
    if (scene.Open()) {
        qvt::test::BuildSyntheticDrill({200, 10});
        scene.timeline = std::make_unique<TimelineModel>();
        scene.timeline->Install();
        scene.timeline->GetAxis().CalculateSetAndCount();
        PerformerListSingleton::GetInstance()->SetTimeline(scene.timeline.get());
        // No dialog: the bench measures the frames.
        qvt::platform::SetProgressFactory([](const wxString&, const wxString&, int) {
            struct Silent : qvt::platform::ProgressReporter {
                bool Update(int, const wxString&) override { return true; }
            };
            return std::unique_ptr<qvt::platform::ProgressReporter>(std::make_unique<Silent>());
        });
    }
    return scene;
}

// The range played: sets 1 to 8.
TimeRange Played()
{
    TimeRange range;
    range.SetStart(SetSubsetCount(1, 0, 0));
    range.SetEnd(SetSubsetCount(8, 0, 0));
    return range;
}

// The show times of the first 100 frames of the range.
std::vector<long> Times(const Scene& scene)
{
    const TimeAxis& axis = scene.timeline->GetAxis();
    const auto timeOf = [&axis](int set, int count) { return axis.GetTimeForSetAndCount(set, count); };
    std::vector<long> times = RenderSettings::FrameTimes(Played().GetStart(), Played().GetEnd(), timeOf);
    times.resize(kFrames);
    return times;
}

void Draw(Scene& scene)
{
    scene.camera.ApplyProjection();
    qvt::views::DrawViewScene(scene.camera, qvt::views::NoToolLink());
    glFinish();
}

void BM_DrawFrames100(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.canvas->IsOk()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    const std::vector<long> times = Times(scene);
    for (auto _ : state) {
        RenderPlayback playback(Played());
        for (long ms : times) {
            playback.ShowAt(ms);
            Draw(scene);
        }
    }
}
BENCHMARK(BM_DrawFrames100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RenderFrames100(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.canvas->IsOk()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    const std::vector<long> times = Times(scene);
    for (auto _ : state) {
        RenderPlayback playback(Played());
        const RenderSettings::Outcome outcome = RenderSettings::Render(
            times, scene.folder.Path(), "Bench", [&playback](long ms) { playback.ShowAt(ms); }, [&scene] {
                Draw(scene);
                return scene.canvas->ReadImage();
            });
        if (outcome.written != kFrames)
            state.SkipWithError("frames not written");
    }
}
BENCHMARK(BM_RenderFrames100)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Add Production -----------------------------------------------------------------------------------------------

const wxString& SixtySetDrill()
{
    static qvt::test::TempDir folder("quorvant-show-bench");
    static const wxString path = folder.File("sixty.drl");
    static bool made = false;
    if (!made) {
        DrillDocument* document = DrillDocument::GetInstance();
        document->NewDrill();
        // The field state of the render bench is left alone: only the drill's lists are built anew.
        qvt::test::BuildSyntheticDrill({200, 60});
        document->GetProduction().GetSegmentAt(0)->SetTitle("Opener");
        document->SaveProductionInfo(folder.File("show.Qvt"));
        document->Save(path);
        made = true;
    }
    return path;
}

void BM_LoadSixtySetDrill(benchmark::State& state)
{
    const wxString path = SixtySetDrill();
    for (auto _ : state)
        DrillDocument::GetInstance()->Load(path, true);
}
BENCHMARK(BM_LoadSixtySetDrill)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AddProductionSixtySets(benchmark::State& state)
{
    const wxString path = SixtySetDrill();
    DocumentHost host;
    for (auto _ : state) {
        state.PauseTiming();
        DrillDocument::GetInstance()->Load(path, true);
        qvt::show::ShowManager manager(host);
        state.ResumeTiming();
        manager.AddProduction();
    }
}
BENCHMARK(BM_AddProductionSixtySets)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The ratios name the benchmarks as the console shows them, with their fixed iterations.
int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunStandsViewBench(argc, argv,
                                          {Ratio{"BM_RenderFrames100/iterations:3", {"BM_DrawFrames100/iterations:3"}},
                                           Ratio{"BM_AddProductionSixtySets/iterations:5",
                                                 {"BM_LoadSixtySetDrill/iterations:5"}}},
                                          []() -> qvt::bench::StandsView& { return GetScene(); });
}
