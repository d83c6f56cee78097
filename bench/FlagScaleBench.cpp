// A drag of the flag editor's scale slider: a burst of 50 slider events, each rescaling the cloth picture (512 x
// 512) to the new width and cutting it to 512 x 512, the first also keeping the flag's look as one undo step.
// Beside it, the bare rescale of the same picture to the same 50 sizes, in the same run: their ratio is what the
// editor adds to the rescale. No GL context is current, so the textures wait for the next draw (as they do in
// the editor when the 3D view's context is not current).

#include "editors/FlagEditor.h"
#include "edits/History.h"
#include "figures/Flag.h"
#include "figures/ModelControl.h"
#include "foundation/GifImage.h"
#include "support/TempDir.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <chrono>
#include <string>

namespace {

constexpr int kEvents = 50;

wxImage Cloth()
{
    wxImage picture(512, 512);
    unsigned char* data = picture.GetData();
    for (int i = 0; i < 512 * 512; ++i) {
        data[3 * i] = static_cast<unsigned char>(i % 512 / 2);
        data[3 * i + 1] = static_cast<unsigned char>(i / 512 / 2);
        data[3 * i + 2] = static_cast<unsigned char>((i * 7) % 251);
    }
    return picture;
}

// The slider's value of each event of the drag: 102, 104, ... 200.
int EventValue(int event)
{
    return 100 + 2 * (event + 1);
}

void BM_FlagScaleSliderBurst(benchmark::State& state)
{
    ModelControl figures;
    qvt::edits::History history;
    auto now = std::chrono::steady_clock::time_point();
    qvt::editors::FlagEditor editor(&figures, -1, history, {}, {}, [&now] { return now; });
    Flag& flag = editor.GetFlag();
    flag.SetTexture(Cloth());
    flag.SetShape(Cloth());
    flag.SetBanner(Cloth());
    qvt::test::TempDir folder("quorvant-flag-bench");
    const wxFileName package(wxString::FromUTF8(folder.File("Bench.flag").c_str()));
    if (!flag.SaveFlag(package) || !flag.LoadFlag(package, true)) {
        static std::string why;
        why = "the flag did not load: " + std::string(flag.GetLoadError().utf8_str());
        state.SkipWithError(why.c_str());
        return;
    }
    const int slider = 0;
    for (auto _ : state) {
        for (int event = 0; event < kEvents; ++event) {
            now += std::chrono::milliseconds(20);
            editor.SetScale(qvt::editors::FlagEditor::Axis::Horizontal, EventValue(event), &slider);
        }
        state.PauseTiming();
        history.Undo();  // the burst was one step, back to 1.0
        history.Clear();
        now += std::chrono::seconds(1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_FlagScaleSliderBurst)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

void BM_BareClothRescales(benchmark::State& state)
{
    const wxImage picture = Cloth();
    for (auto _ : state) {
        for (int event = 0; event < kEvents; ++event) {
            const float scale = qvt::editors::ScaleOfControl(EventValue(event));
            wxImage scaled = picture.Scale(static_cast<int>(512 * scale), 512, wxIMAGE_QUALITY_NORMAL);
            benchmark::DoNotOptimize(scaled.GetData());
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_BareClothRescales)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

}  // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(
      argc, argv,
      {Ratio{{"BM_FlagScaleSliderBurst/min_time:2.000/repeats:3"}, {{"BM_BareClothRescales/min_time:2.000/repeats:3"}}}},
      // The flag's package is written and read with the program's picture handlers.
      [] { qvt::InstallImageHandlers(); });
}
