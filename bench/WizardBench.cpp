// The new-drill wizard's Apply: the drill built for the preset "Band Large" (147 performers in 16 sections) and for
// an ensemble file of 400 and of 800 records (in 8 sections), each beside a bare loop that adds as many performers
// to an emptied drill, in the same run. The ensemble's ratio staying put from 400 to 800 says the building is
// linear in the performers; a ratio that grows with the count is a quadratic step to remove.

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/PerformerMetadataList.h"
#include "support/TempDir.h"
#include "support/ToolkitMain.h"
#include "wizard/EnsemblePresets.h"
#include "wizard/NewDrillWizardSelections.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>

namespace {

const char* const kInstruments[] = {"trumpet", "mellophone", "baritone", "tuba", "snare", "flute", "clarinet", "Flag"};

// An ensemble file of n records over the eight instruments, written once per count.
std::unique_ptr<PerformerMetadataList> Ensemble(int count)
{
    static qvt::test::TempDir dir("quorvant-wizard-bench");
    static std::map<int, std::string> files;
    std::string& path = files[count];
    if (path.empty()) {
        path = dir.File(std::to_string(count) + ".json");
        std::ofstream out(path);
        out << "{\"type\": \"QuorvantEnsemble\", \"performers\": [";
        for (int i = 0; i < count; ++i) {
            const char* instrument = kInstruments[i % 8];
            out << (i ? "," : "") << "{\"type\": \"" << (i % 8 == 7 ? "guard" : "musician") << "\", \"id\": \"" << i
                << "\", \"name\": \"P" << i << "\", \"tag\": \"X" << i << "\", \"instrument\": \"" << instrument
                << "\"}";
        }
        out << "]}";
    }
    return DrillDocument::GetInstance()->LoadEnsemble(wxString::FromUTF8(path));
}

void BM_WizardApplyBandLarge(benchmark::State& state)
{
    const EnsemblePreset* preset = nullptr;
    for (const EnsemblePreset& candidate : EnsemblePresets::All())
        if (candidate.name == "Band Large")
            preset = &candidate;
    NewDrillWizardSelections selections;
    selections.UsePreset(preset);
    for (auto _ : state)
        selections.Apply(*DrillDocument::GetInstance());
    if (PerformerListSingleton::GetInstance()->GetNumberOfPerformers() != 147)
        state.SkipWithError("the preset did not make its 147 performers");
    state.SetItemsProcessed(state.iterations() * 147);
    state.SetLabel("items = performers");
}
BENCHMARK(BM_WizardApplyBandLarge)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_WizardApplyEnsemble(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    NewDrillWizardSelections selections;
    selections.SetEnsemble(Ensemble(count));
    selections.UseEnsembleSections();
    for (auto _ : state)
        selections.Apply(*DrillDocument::GetInstance());
    if (PerformerListSingleton::GetInstance()->GetNumberOfPerformers() != count)
        state.SkipWithError("the ensemble did not make its performers");
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items = performers");
}
BENCHMARK(BM_WizardApplyEnsemble)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// The baseline: an emptied drill and as many performers added, nothing else.
void BM_BareAddPerformers(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DrillDocument::GetInstance()->NewDrill();
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(Performers().AddPerformer(0.0f, 0.0f, "James"));
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items = performers");
}
BENCHMARK(BM_BareAddPerformers)->Arg(147)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    const auto name = [](const std::string& bench) { return bench + "/iterations:5/repeats:3"; };
    return qvt::bench::RunWithToolkit(
        argc, argv,
        {
            Ratio{{name("BM_WizardApplyBandLarge")}, {{name("BM_BareAddPerformers/147")}}},
            Ratio{{name("BM_WizardApplyEnsemble/400")}, {{name("BM_BareAddPerformers/400")}}},
            Ratio{{name("BM_WizardApplyEnsemble/800")}, {{name("BM_BareAddPerformers/800")}}},
            Ratio{{name("BM_WizardApplyEnsemble/800")}, {{name("BM_WizardApplyEnsemble/400")}}},
            Ratio{{name("BM_BareAddPerformers/800")}, {{name("BM_BareAddPerformers/400")}}},
        },
        // The equipment list and the figures, as the program reads them at start-up.
        [] { Gui::GetInstance()->Reset(); });
}
