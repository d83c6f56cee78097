// A change of language rebuilds the main frame: the old frame closes (its singletons and windows go, the settings
// are written) and a new one is built in the new language. Measured with a band of 500 performers over 30 sets open,
// from applying the Spanish catalog to the new frame shown with its main panel started, beside the first
// construction of the main frame (in English, nothing open before it) in the same run. Run under a display with
// Mesa: xvfb-run -a build/bench/LanguageSwitchBench.

#include "app/MainFrameBuild.h"
#include "app/wxTranslationHelper.h"
#include "edits/History.h"
#include "foundation/GifImage.h"
#include "frame/DrillFrame.h"
#include "platform/Prompt.h"
#include "support/SyntheticDrill.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/intl.h>

#include <memory>

namespace {

constexpr int kPerformers = 500;
constexpr int kSets = 30;

// Ends a measured build outside the measure: the frame built closes as the program does at its end and the
// toolkit deletes it (with the frame it replaced). False, the run marked failed, when no frame was built.
bool CloseOutsideTheMeasure(benchmark::State& state, DrillFrame* frame)
{
    state.PauseTiming();
    wxTheApp->ProcessIdle();
    if (!frame) {
        state.SkipWithError("no frame was built");
        return false;
    }
    frame->Close(true);
    frame->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
    return true;
}

void BM_FirstFrame(benchmark::State& state)
{
    for (auto _ : state)
        if (!CloseOutsideTheMeasure(state, qvt::app::ReplaceMainFrame(nullptr, false)))
            break;
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LanguageRebuild500(benchmark::State& state)
{
    wxTranslationHelper language;
    for (auto _ : state) {
        state.PauseTiming();
        DrillFrame* open = qvt::app::ReplaceMainFrame(nullptr, false);
        qvt::test::BuildSyntheticDrill({kPerformers, kSets});
        open->RefreshDisplay();
        qvt::edits::History::OfDrill().MarkSaved();
        state.ResumeTiming();

        language.prv_CreateLocale(wxLANGUAGE_SPANISH);
        DrillFrame* rebuilt = qvt::app::ReplaceMainFrame(open, false);
        if (rebuilt)
            rebuilt->StartAsRebuilt();
        if (!CloseOutsideTheMeasure(state, rebuilt))
            break;
    }
}
BENCHMARK(BM_LanguageRebuild500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // A question no one scripted would hold the run: the drill is marked saved, so none is asked.
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped(prompt);
    return qvt::bench::RunWithToolkit(argc, argv, {qvt::bench::Ratio{"BM_LanguageRebuild500", {"BM_FirstFrame"}}},
                                      [] { qvt::InstallImageHandlers(); });
}
