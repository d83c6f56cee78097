// One frame of the 3D view at 1280 x 720: the sky box, the college field and 500 performer markers, from the
// stands' camera, beside a bare frame of the same size (clear and finish), and their ratio. Run under a display
// with Mesa (xvfb-run -a build/bench/FieldRenderBench); the frames go to an off-screen frame buffer.

#include "support/RatioReport.h"
#include "support/StandsView.h"
#include "views/FieldScene.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>

namespace {

using Scene = qvt::bench::StandsView;

Scene& GetScene()
{
    static Scene scene;
    scene.Open();
    return scene;
}

void BM_EmptyFrame(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.canvas->IsOk()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// 500 performers in a block of 25 files by 20 ranks, two steps apart, each in its own colour.
void BM_FieldFrame500Markers(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.canvas->IsOk()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    for (auto _ : state) {
        scene.camera.ApplyProjection();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        qvt::views::DrawFieldBackground(*scene.gui, scene.camera);
        for (int i = 0; i < 500; ++i) {
            glPushMatrix();
            glTranslatef(-9.0f + (i % 25) * 0.75f, -6.0f + (i / 25) * 0.6f, 0.02f);
            glColor4f(0.2f + 0.6f * (i % 7) / 6.0f, 0.15f, 0.8f - 0.6f * (i % 5) / 4.0f, 1.0f);
            scene.gui->DrawPerformerMarker("X3.png", VECTOR3());
            glPopMatrix();
        }
        glFinish();
    }
}
BENCHMARK(BM_FieldFrame500Markers)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunStandsViewBench(argc, argv, {Ratio{"BM_FieldFrame500Markers", {"BM_EmptyFrame"}}},
                                          []() -> qvt::bench::StandsView& { return GetScene(); });
}
