// The main panel's 3D view at 1280 x 720 with a band of 500 performers on the college field: one display pass of
// the drill with the performers as markers and labels, and as figures in their stock uniform (the 3D view's own
// style; the counter "fps" gives the frames a second, "detailed" how many figures stand near enough to be drawn
// in detail rather than as the simple figure, "lighter" how many of those in the lighter form of their faces),
// and one pick at a performer, each beside a bare baseline of the same size (a clear and finish; a selection pass
// naming 500 points). Run under a display with Mesa (xvfb-run -a build/bench/MainPanelBench); the frames go to an
// off-screen frame buffer. The counter "all_threads_ms" gives the processor time of all the program's threads (the
// software renderer's among them) per frame, which a busy machine changes less than the frames a second.
// QUORVANT_BENCH_FRAMES=folder keeps the last frame of each frame benchmark there (BM_FigureFrame500.png, ...), to
// compare the pictures of two builds.

#include "field/Gui.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "support/ToolkitMain.h"
#include "views/Camera.h"
#include "views/ToolLink.h"
#include "views/FieldScene.h"
#include "views/OffscreenGLCanvas.h"
#include "views/ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <GL/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kPerformers = 500;

// The 3D view in performer mode.
class ThreeDServices : public qvt::ProgramServices {
public:
    bool GetMainPanelDisplayMode(int& mode) const override
    {
        mode = 701;
        return true;
    }
    int GetToolMode() const override { return TOOL_MODE_PERFORMER; }
};

struct Scene {
    ThreeDServices services;
    std::unique_ptr<qvt::ScopedProgramServices> installed;
    std::unique_ptr<OffscreenGLCanvas> canvas;
    Camera camera;
    qvt::views::ToolLink link;
    int pickX = 0;
    int pickY = 0;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

// A block of 25 files by 20 ranks, two steps apart, each performer in its own colour, labelled.
void BuildScene()
{
    Scene& scene = GetScene();
    scene.installed = std::make_unique<qvt::ScopedProgramServices>(scene.services);
    scene.canvas = std::make_unique<OffscreenGLCanvas>(kWidth, kHeight);
    if (!scene.canvas->IsOk())
        return;
    Gui* gui = Gui::GetInstance();
    scene.camera.SetFollowQuery([] { return false; });
    scene.camera.SetViewport(kWidth, kHeight);
    scene.camera.SetViewType(701);
    scene.camera.SetLocationAndFocus(VECTOR3(0.0f, -19.0f, 6.5f), VECTOR3(0.0f, 1.0f, 0.0f));
    gui->SetCamera(&scene.camera);
    gui->Reset();
    qvt::views::SetUpViewGLState();
    DrillSetListSingleton::GetInstance()->AddNewSet(8, -1, false, true);
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < kPerformers; ++i) {
        const VECTOR3 at(-9.0f + (i % 25) * 0.75f, -6.0f + (i / 25) * 0.6f, 0.0f);
        auto performer = list->AddPerformer(at.x, at.y, "James");
        performer->SetTag("P" + std::to_string(i + 1));
        performer->SetColour(wxColour(50 + (i * 37) % 200, 40 + (i * 11) % 120, 60 + (i * 53) % 190));
        performer->SetPosition(at, 1, 0);
    }
    list->UpdatePositions();
    double x = 0, y = 0, depth = 0;
    scene.camera.Project(list->GetPerformers()[250]->GetCurrentPosition().GetPosition(), x, y, depth);
    scene.pickX = static_cast<int>(x);
    scene.pickY = static_cast<int>(y);
}

void TearDownScene()
{
    Scene& scene = GetScene();
    // The field state lets go of its GL names while the context is current.
    if (scene.canvas && scene.canvas->MakeCurrent())
        Gui::DestroyInstance();
    scene.canvas.reset();
    scene.installed.reset();
}

bool Ready(benchmark::State& state)
{
    if (GetScene().canvas && GetScene().canvas->IsOk())
        return true;
    state.SkipWithError("no off-screen GL context");
    return false;
}

void BM_EmptyFrame(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// The processor time of all the program's threads so far, in seconds.
double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The frame just drawn, saved as the benchmark's name in the folder QUORVANT_BENCH_FRAMES names, if set.
void KeepFrame(const Scene& scene, const char* name)
{
    wxString folder;
    if (!wxGetEnv("QUORVANT_BENCH_FRAMES", &folder) || folder.empty())
        return;
    scene.canvas->ReadImage().SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// One frame of the view as the main panel draws it, finished.
void DrawFrame(Scene& scene)
{
    scene.camera.ApplyProjection(false);
    qvt::views::DrawViewScene(scene.camera, scene.link);
    glFinish();
}

// The frames of a benchmark in a performer style, with or without the scenery and the labels; the display
// settings are given back afterwards. The first frame of a style loads what it needs (the figures' uniforms and
// textures) and is drawn before the measure when `warmUp` says so.
void MeasureFrames(benchmark::State& state, const char* name, int style, bool scenery, bool labels, bool warmUp)
{
    if (!Ready(state))
        return;
    Scene& scene = GetScene();
    DisplaySettings* display = GetCurrentDisplaySettings();
    const int styleWas = display->GetPerformerStyle();
    const bool sceneryWas = display->GetShowScenery(), labelsWas = display->GetShowLabels();
    display->SetPerformerStyle(style);
    display->SetShowScenery(scenery);
    display->SetShowLabels(labels);
    if (warmUp)
        DrawFrame(scene);
    const double before = ProcessSeconds();
    for (auto _ : state)
        DrawFrame(scene);
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["all_threads_ms"] = 1000.0 * (ProcessSeconds() - before) / frames;
    KeepFrame(scene, name);
    display->SetPerformerStyle(styleWas);
    display->SetShowScenery(sceneryWas);
    display->SetShowLabels(labelsWas);
}

// The performers as markers: the 3D view draws figures unless its style says otherwise. The first frame, drawn
// before the measure, compiles the field's display lists and the driver's shaders (0.7 s under llvmpipe): timed,
// it alone outlasted the benchmark's least time now and then, and stood as the run's only frame.
void BM_DrillFrame500(benchmark::State& state)
{
    MeasureFrames(state, "BM_DrillFrame500", PERFORMER_STYLE_2D_MARQUEE, true, true, true);
}
BENCHMARK(BM_DrillFrame500)->Unit(benchmark::kMillisecond);

void BM_FigureFrame500(benchmark::State& state)
{
    MeasureFrames(state, "BM_FigureFrame500", PERFORMER_STYLE_FULL, true, true, true);
    if (!Ready(state))
        return;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // How many of the figures the view draws tall enough to show in detail (the others as the simple figure).
    GetScene().camera.ApplyProjection(false);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const qvt::performers::FigureDetail detail = qvt::performers::ReadFigureDetail();
    int detailed = 0, lighter = 0;
    for (const auto& performer : PerformerListSingleton::GetInstance()->GetPerformers()) {
        const VECTOR3& at = performer->GetCurrentPosition().GetPosition();
        const qvt::performers::FigureForm form = qvt::performers::ChooseFigureForm(detail, at.x, at.y, at.z);
        detailed += form != qvt::performers::FigureForm::Simple ? 1 : 0;
        lighter += form == qvt::performers::FigureForm::Lighter ? 1 : 0;
    }
    state.counters["detailed"] = detailed;
    // Of those, how many in the lighter form of their faces.
    state.counters["lighter"] = lighter;
}
// The frames a second by the wall clock: the software renderer's own threads draw most of a frame.
BENCHMARK(BM_FigureFrame500)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same figures with the stands, the stadium and the labels left out: what the figures themselves cost.
void BM_FigureFrame500Plain(benchmark::State& state)
{
    MeasureFrames(state, "BM_FigureFrame500Plain", PERFORMER_STYLE_FULL, false, false, false);
}
BENCHMARK(BM_FigureFrame500Plain)->Unit(benchmark::kMillisecond);

// A selection pass of 500 named points at the same place: what any pick costs at least.
void BM_BarePick500(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Scene& scene = GetScene();
    std::vector<unsigned int> buffer(512);
    for (auto _ : state) {
        glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        scene.camera.ApplyProjection(false);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        for (int i = 0; i < kPerformers; ++i) {
            glLoadName(static_cast<GLuint>(i));
            glBegin(GL_POINTS);
            glVertex3f(-9.0f + (i % 25) * 0.75f, -6.0f + (i / 25) * 0.6f, 0.0f);
            glEnd();
        }
        benchmark::DoNotOptimize(glRenderMode(GL_RENDER));
    }
}
BENCHMARK(BM_BarePick500)->Unit(benchmark::kMillisecond);

void BM_PickPerformer500(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Scene& scene = GetScene();
    std::vector<unsigned int> buffer(512);
    int hits = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(hits = qvt::views::PickScene(scene.camera, scene.link, scene.pickX, scene.pickY, buffer));
    if (hits < 1)
        state.SkipWithError("the pick found no performer");
}
BENCHMARK(BM_PickPerformer500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(
        argc, argv,
        {Ratio{"BM_DrillFrame500", {"BM_EmptyFrame"}}, Ratio{"BM_FigureFrame500", {"BM_EmptyFrame"}},
         Ratio{"BM_FigureFrame500Plain", {"BM_EmptyFrame"}},
         Ratio{"BM_PickPerformer500", {"BM_BarePick500"}}},
        [] {
            wxInitAllImageHandlers();
            BuildScene();
        },
        TearDownScene);
}
