// A step of one count through a show of 100 sets as the running program takes it: with the field state made
// first, as the program makes it before any drill, so that every performer has its figure instance (a fifth of
// the band the guard figure) and the figures follow the poses and uniforms of each moment; and the program's
// resource folder as the working folder, so that the figures load. Bands of 1,000 to 8,000: the ratios at the end
// give the growth per doubling (2 for a cost that grows linearly) and the cost per performer over the floor of a
// cubic point per performer; the worst single step of a walk through the whole show of 4,000 ("worst_ms") stands
// beside its median and beside the 16.7 ms of a 60 Hz frame. BM_FieldStepGrowth measures the growth per doubling
// as pairs of bands held at once, which a change of the shared machine's mood between two sizes no longer moves;
// its load still moves how much of the smaller band the processor's cache keeps (a busy machine gives the smaller
// band less, and so less growth), so a figure goes with the machine's load beside it.
// Run under a display with Mesa (xvfb-run -a build/bench/FieldStepBench): the field state lives with a GL context.

#include "foundation/ResourcePaths.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "support/CountWalk.h"
#include "support/CubicFloor.h"
#include "support/PairedGrowth.h"
#include "support/StandsView.h"
#include "support/StepTimes.h"
#include "support/SyntheticDrill.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>

#include <cstddef>
#include <memory>
#include <string>

namespace {

constexpr int kShowSets = 100;

qvt::bench::StandsView& GetView()
{
    static qvt::bench::StandsView view;
    return view;
}

bool Ready(benchmark::State& state)
{
    if (GetView().canvas && GetView().canvas->IsOk())
        return true;
    state.SkipWithError("no off-screen GL context");
    return false;
}

// The show of the size, built once: the library calls a benchmark several times while it settles the number of
// iterations, and building a band of thousands took most of the run, every call of it.
void BuildShow(int performers)
{
    if (PerformerListSingleton::HasInstance() &&
        PerformerListSingleton::GetPerformers().size() == static_cast<std::size_t>(performers))
        return;
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    qvt::test::BuildSyntheticDrill({performers, kShowSets, 0});
}

// Count by count through the show, as a designer scrubs it.
void BM_FieldCountStep(benchmark::State& state)
{
    if (!Ready(state))
        return;
    BuildShow(static_cast<int>(state.range(0)));
    qvt::bench::WalkCountByCount(state, *DrillSetListSingleton::GetInstance(), kShowSets, 8);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FieldCountStep)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The whole show walked twice, every step timed (support/StepTimes.h; "worst_step" is 8 x set + count).
void BM_FieldWorstCountStep(benchmark::State& state)
{
    if (!Ready(state))
        return;
    BuildShow(static_cast<int>(state.range(0)));
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    qvt::bench::StepTimes steps;
    for (auto _ : state)
        for (int set = 1; set <= kShowSets; ++set)
            for (int count = 0; count < 8; ++count)
                steps.Time(set * 8 + count, [&] { sets->SetCurrentSetAndCount(set, count); });
    steps.Report(state);
}
BENCHMARK(BM_FieldWorstCountStep)->Arg(4000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The growth per doubling measured as pairs in one process (support/PairedGrowth.h), the band of the argument and
// the band twice its size held at once and walked in turns of ten sets, each built anew every round: "growth" is
// the median round's. The benchmarks above walk each size whole, one after the other, so that a change of the
// machine's mood between them (on a shared machine, within seconds) shows as growth. Quiet, the smaller band runs
// from the cache more than on a busy machine: the quiet figure is the one to hold.
void BM_FieldStepGrowth(benchmark::State& state)
{
    if (!Ready(state))
        return;
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    const int small = static_cast<int>(state.range(0));
    for (auto _ : state)
        qvt::bench::MeasurePairedGrowth(state, {small, small * 2, kShowSets}, [](int performers) {
            qvt::test::BuildSyntheticDrill({performers, kShowSets, 0});
        });
}
BENCHMARK(BM_FieldStepGrowth)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CubicPoints(benchmark::State& state)
{
    qvt::bench::MeasureCubicPoints(state);
}
BENCHMARK(BM_CubicPoints)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

qvt::bench::Ratio Doubling(int from)
{
    const std::string name = "BM_FieldCountStep/";
    return {{name + std::to_string(from * 2)}, {{name + std::to_string(from)}}};
}

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(
        argc, argv,
        {
            Doubling(1000),
            Doubling(2000),
            Doubling(4000),
            Ratio{{"BM_FieldCountStep/4000"}, {{"BM_CubicPoints/4000"}}},
            Ratio{{"BM_FieldCountStep/8000"}, {{"BM_CubicPoints/8000"}}},
            Ratio{{"BM_FieldWorstCountStep/4000/iterations:2", "worst_ms"},
                  {{"BM_FieldWorstCountStep/4000/iterations:2", "median_ms"}}},
        },
        [] {
            // The program works in its resource folder, where the figures' files are.
            wxSetWorkingDirectory(qvt::ResourcePaths::GetDir());
            GetView().Open();
        },
        [] {
            // The performers let go of their figure instances, then the field state of its GL names while the
            // context is current.
            PerformerListSingleton::DestroyInstance();
            DrillSetListSingleton::DestroyInstance();
            if (GetView().canvas && GetView().canvas->MakeCurrent())
                Gui::DestroyInstance();
            GetView().canvas.reset();
        });
}
