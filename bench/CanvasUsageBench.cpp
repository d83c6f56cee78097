// One frame of the 3D view at 1280 x 720 with the canvas usage map at the last subset of a drill of 300
// performers and 100 subsets (every path marched before it drawn over the field), beside the same frame without
// the map, and their ratio. Run under a display with Mesa (xvfb-run -a build/bench/CanvasUsageBench); the frames go
// to an off-screen frame buffer.

#include "editors/ToolCanvasUsageMapping.h"
#include "field/Gui.h"
#include "foundation/ProgramServices.h"
#include "sets/DrillSetListSingleton.h"
#include "support/RatioReport.h"
#include "support/SyntheticDrill.h"
#include "views/Camera.h"
#include "views/FieldScene.h"
#include "views/OffscreenGLCanvas.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <GL/gl.h>

#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class ThreeDServices : public qvt::ProgramServices {
public:
    bool GetMainPanelDisplayMode(int& mode) const override
    {
        mode = 701;
        return true;
    }
};

struct Scene {
    ThreeDServices services;
    qvt::ScopedProgramServices installed{services};
    std::unique_ptr<OffscreenGLCanvas> canvas;
    Camera camera;
    Gui* gui = nullptr;
    qvt::editors::ToolCanvasUsageMapping usage;
};

Scene& GetScene()
{
    static Scene scene;
    if (!scene.canvas) {
        scene.canvas = std::make_unique<OffscreenGLCanvas>(kWidth, kHeight);
        scene.gui = Gui::GetInstance();
        scene.camera.SetFollowQuery([] { return false; });
        scene.camera.SetViewport(kWidth, kHeight);
        scene.camera.SetViewType(701);
        scene.camera.SetLocationAndFocus(VECTOR3(0.0f, -19.0f, 6.5f), VECTOR3(0.0f, 1.0f, 0.0f));
        scene.gui->SetCamera(&scene.camera);
        scene.gui->Reset();
        qvt::views::SetUpViewGLState();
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
    for (auto _ : state)
        Frame(scene, true);
}
BENCHMARK(BM_FieldFrameWithUsageMap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    wxLog::EnableLogging(false);
    using qvt::bench::Ratio;
    const int result =
        qvt::bench::RunWithRatios(argc, argv, {Ratio{"BM_FieldFrameWithUsageMap", {"BM_FieldFrame"}}});
    if (GetScene().canvas && GetScene().canvas->MakeCurrent())
        Gui::DestroyInstance();
    GetScene().canvas.reset();
    wxEntryCleanup();
    return result;
}
