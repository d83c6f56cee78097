// Every performer's position at one moment, as each step through the drill and each frame of playback asks for
// it, for a band of 500 and of 2,000 (a 60 Hz frame lasts 16.7 ms), with the paths where opening a drill puts them,
// where the tools of a session make them, and where a ".drlx" of that session's band puts them when it is opened
// again. Then a step of one count through a drill of 100 sets, for a band of 2,000 and a show of 4,000 (also with
// a third of the band turning within every set), and the worst single step of a walk through the whole drill, and
// the growth of a step from 2,000 to 4,000 measured in pairs within one process.
// Beside them, the bare floors: a plain loop over the same number of cubic points, and for the worst step a walk
// that only reads as many lines spread over as much memory as the band's data. The ratios at the end show the
// cost per performer over the floor, and how the cost grows from 500 to 2,000 performers (4 for a cost that grows
// linearly) and from 2,000 to 4,000 (2), on warm caches and as frames of the program meet them.
// Run under a display (xvfb-run): the performer list's label font needs the toolkit.

#include "drillfile/DrillDocument.h"
#include "foundation/SetMemory.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "platform/Prompt.h"
#include "setdata/CEAngleUpperBody.h"
#include "sets/DrillSetListSingleton.h"
#include "support/CountWalk.h"
#include "support/CubicFloor.h"
#include "support/PairedGrowth.h"
#include "support/StepTimes.h"
#include "support/SyntheticDrill.h"
#include "support/TempDir.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvt::bench::CubicControls;
using qvt::bench::CubicPass;
using qvt::bench::StepTimes;

constexpr int kSets = 20;

void BuildBand(int performers, int props, int sets = kSets, bool sessionPaths = false)
{
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    qvt::test::BuildSyntheticDrill({performers, sets, props, sessionPaths});
}

// Besides the synthetic drill's few events: every third performer turns at count 4 of every set, to a facing of
// its own in each set, so that its state changes within every set and its sets start in states of their own.
void AddTurns(int sets)
{
    const auto& performers = PerformerListSingleton::GetPerformers();
    for (std::size_t i = 0; i < performers.size(); i += 3)
        // From the last set back: each turn carries into the next set only, which turns again.
        for (int set = sets; set >= 1; --set)
            performers[i]->SetCountEvent(
                set, 4, std::make_unique<CEAngleUpperBody>(static_cast<float>((static_cast<int>(i) + set) % 4) * 90.0f));
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
}

// Between two frames of the program the drawing runs through other memory, so each frame meets the band's data
// outside the core's own caches (1 MB of second-level cache here: a band of 500 fits in it, one of 2,000 does
// not). The measures "AfterDrawing" write 8 MB of other memory before each step, outside the measure; the plain
// measures repeat the step on caches it has just warmed, as no frame of the program does.
class DrawingInBetween {
public:
    explicit DrawingInBetween(bool enabled) : m_other(enabled ? std::size_t(8) << 20 : 0) {}
    void Run(benchmark::State& state)
    {
        if (m_other.empty())
            return;
        state.PauseTiming();
        std::fill(m_other.begin(), m_other.end(), ++m_stamp);
        benchmark::ClobberMemory();
        state.ResumeTiming();
    }

private:
    std::vector<char> m_other;
    char m_stamp = 0;
};

// Answers the open's closing message with OK.
class QuietPrompt : public qvt::platform::Prompt {
public:
    int MessageBox(const wxString&, const wxString&, long) override { return wxOK; }
    wxString OpenFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
    wxString SaveFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
};

// The band of the session in a new drill, saved as a ".drlx" and opened again; the drill the open replaced goes.
void BuildReopenedBand(int performers)
{
    QuietPrompt quiet;
    qvt::platform::ScopedPrompt prompt(quiet);
    DrillDocument* document = DrillDocument::GetInstance();
    document->NewDrill();
    qvt::test::BuildSyntheticDrill({performers, kSets, 0, true});
    qvt::test::TempDir folder("quorvant-positions-bench");
    const wxString path = folder.File("band.drlx");
    document->SaveDrlxRapid(path);
    document->LoadDrlxRapid(path);
    document->DropReplacedDrill();
}

// Positions at count 2 of set 3: every third performer on a curve, every third turning, the rest straight.
void Positions(benchmark::State& state, int props, bool drawingInBetween, bool sessionPaths = false,
               bool reopened = false)
{
    if (reopened)
        BuildReopenedBand(static_cast<int>(state.range(0)));
    else
        BuildBand(static_cast<int>(state.range(0)), props, kSets, sessionPaths);
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(3, 2);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    DrawingInBetween drawing(drawingInBetween);
    for (auto _ : state) {
        drawing.Run(state);
        list->UpdatePositions();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Positions(benchmark::State& state)
{
    Positions(state, 0, false);
}
BENCHMARK(BM_Positions)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PositionsAfterDrawing(benchmark::State& state)
{
    Positions(state, 0, true);
}
BENCHMARK(BM_PositionsAfterDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same band with its paths made as a tool of the running program makes them, on the general heap, where the
// plain measure has them in their sets' memory as a drill opened from its file has.
void BM_PositionsSessionPaths(benchmark::State& state)
{
    Positions(state, 0, false, true);
}
BENCHMARK(BM_PositionsSessionPaths)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PositionsSessionPathsAfterDrawing(benchmark::State& state)
{
    Positions(state, 0, true, true);
}
BENCHMARK(BM_PositionsSessionPathsAfterDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The band of the session saved and opened again: its paths where the open puts them.
void BM_PositionsReopened(benchmark::State& state)
{
    Positions(state, 0, false, false, true);
}
BENCHMARK(BM_PositionsReopened)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PositionsReopenedAfterDrawing(benchmark::State& state)
{
    Positions(state, 0, true, false, true);
}
BENCHMARK(BM_PositionsReopenedAfterDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same band with 16 standable props among it: every performer asks what it stands on.
void BM_PositionsAmongProps(benchmark::State& state)
{
    Positions(state, 16, false);
}
BENCHMARK(BM_PositionsAmongProps)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PositionsAmongPropsAfterDrawing(benchmark::State& state)
{
    Positions(state, 16, true);
}
BENCHMARK(BM_PositionsAmongPropsAfterDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A whole change of the moment while editing, count by count through the drill: the set list's share, each
// performer's count events replayed to the count, then the positions.
void MomentChange(benchmark::State& state, bool drawingInBetween, int drillSets = kSets, bool turns = false)
{
    BuildBand(static_cast<int>(state.range(0)), 0, drillSets);
    if (turns)
        AddTurns(drillSets);
    DrawingInBetween drawing(drawingInBetween);
    qvt::bench::WalkCountByCount(state, *DrillSetListSingleton::GetInstance(), drillSets, 8,
                                 [&] { drawing.Run(state); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MomentChange(benchmark::State& state)
{
    MomentChange(state, false);
}
BENCHMARK(BM_MomentChange)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_MomentChangeAfterDrawing(benchmark::State& state)
{
    MomentChange(state, true);
}
BENCHMARK(BM_MomentChangeAfterDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A step of one count, as a designer scrubs through a show of 100 sets count by count: the same work as a change
// of the moment above, in a drill five times as long.
constexpr int kShowSets = 100;

void BM_CountStep(benchmark::State& state)
{
    MomentChange(state, false, kShowSets);
}
BENCHMARK(BM_CountStep)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The same in a show where a third of the band turns within every set (AddTurns): at the counts from the turn
// on those performers replay their set's events, where the rest of the band, and they before it, have none to.
void BM_CountStepWithEvents(benchmark::State& state)
{
    MomentChange(state, false, kShowSets, true);
}
BENCHMARK(BM_CountStepWithEvents)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The growth of a step from 2,000 to 4,000 performers, measured as pairs in one process (support/PairedGrowth.h).
// Arg 1: a third of the band turning in every set (AddTurns).
void BM_CountStepGrowth(benchmark::State& state)
{
    const bool turns = state.range(0) != 0;
    for (auto _ : state)
        qvt::bench::MeasurePairedGrowth(state, {2000, 4000, kShowSets}, [turns](int performers) {
            BuildBand(performers, 0, kShowSets);
            if (turns)
                AddTurns(kShowSets);
        });
}
BENCHMARK(BM_CountStepGrowth)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The same as a designer meets it: a frame is drawn between two steps.
void BM_CountStepAfterDrawing(benchmark::State& state)
{
    MomentChange(state, true, kShowSets);
}
BENCHMARK(BM_CountStepAfterDrawing)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Each iteration walks the whole show count by count, from its first count to its last. Of all the steps of the
// run: the longest ("worst_ms", and "worst_step" = 8 x set + count), the one frame in which scrubbing would stall;
// the longest in the thread's own processor time ("worst_cpu_ms"); and the median and 99th percentile step
// ("median_ms", "p99_ms"), so that a worst step far above the others shows as such.
void BM_WorstCountStep(benchmark::State& state)
{
    BuildBand(static_cast<int>(state.range(0)), 0, kShowSets);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    StepTimes steps;
    for (auto _ : state)
        for (int set = 1; set <= kShowSets; ++set)
            for (int count = 0; count < 8; ++count)
                steps.Time(set * 8 + count, [&] { sets->SetCurrentSetAndCount(set, count); });
    steps.Report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0) * kShowSets * 8);
}
BENCHMARK(BM_WorstCountStep)->Arg(2000)->Arg(4000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The bare floor of the worst step: the same walk of 800 steps over a block as large as the band's drill takes on
// the heap, each step reading four lines in each performer's own stretch of the block, as a step reads a few
// lines of each performer's data, which lies where that performer's sets were made. No work besides the reads:
// a worst step here far above its median is what the machine does to a step that reads memory spread so wide (on
// this virtual machine a step now and then stalls for 10-40 ms in its own processor time with no page fault of
// its own, the more the wider the memory it reads), not what the program does.
void BM_WorstScatteredStep(benchmark::State& state)
{
    const std::size_t performers = static_cast<std::size_t>(state.range(0));
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    // The heap and the sets' memory (foundation/SetMemory.h).
    const auto held = [] { return mallinfo2().uordblks + qvt::SetMemory::BytesHeld(); };
    const std::size_t before = held();
    BuildBand(static_cast<int>(performers), 0, kShowSets);
    const std::size_t heap = held() - before;
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    constexpr std::size_t kLine = 64;
    constexpr std::size_t kLinesPerPerformer = 4;
    const std::size_t stretch = heap / performers / kLine * kLine;
    std::vector<char> block(stretch * performers, 1);
    StepTimes steps;
    long sum = 0;
    for (auto _ : state) {
        for (int step = 0; step < kShowSets * 8; ++step) {
            steps.Time(step, [&] {
                // The set's data lies at the same place in every performer's stretch, a set further on each set.
                const std::size_t at = static_cast<std::size_t>(step / 8) * stretch / kShowSets / kLine * kLine;
                for (std::size_t p = 0; p < performers; ++p)
                    for (std::size_t line = 0; line < kLinesPerPerformer; ++line)
                        sum += block[p * stretch + (at + line * 1024) % stretch];
            });
            benchmark::DoNotOptimize(sum);
        }
    }
    steps.Report(state);
    state.counters["heap_mib"] = static_cast<double>(heap) / (1 << 20);
}
BENCHMARK(BM_WorstScatteredStep)->Arg(2000)->Arg(4000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The floor: one point on a cubic per performer, from its four control points, with nothing else.
void BM_CubicPoints(benchmark::State& state)
{
    qvt::bench::MeasureCubicPoints(state);
}
BENCHMARK(BM_CubicPoints)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// How a measure grows from a band of 500 to one of 2,000: 4 for a cost that grows linearly.
qvt::bench::Ratio Growth(const std::string& name, const std::string& from = "500", const std::string& to = "2000")
{
    return {{name + "/" + to}, {{name + "/" + from}}};
}

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(argc, argv,
                                      {
                                          Ratio{{"BM_Positions/500"}, {{"BM_CubicPoints/500"}}},
                                          Ratio{{"BM_Positions/2000"}, {{"BM_CubicPoints/2000"}}},
                                          Growth("BM_Positions"),
                                          Ratio{{"BM_PositionsSessionPaths/2000"}, {{"BM_Positions/2000"}}},
                                          Ratio{{"BM_PositionsSessionPathsAfterDrawing/2000"},
                                                {{"BM_PositionsAfterDrawing/2000"}}},
                                          Ratio{{"BM_PositionsReopened/2000"}, {{"BM_Positions/2000"}}},
                                          Ratio{{"BM_PositionsReopenedAfterDrawing/2000"},
                                                {{"BM_PositionsAfterDrawing/2000"}}},
                                          Growth("BM_PositionsAfterDrawing"),
                                          Growth("BM_PositionsAmongProps"),
                                          Growth("BM_PositionsAmongPropsAfterDrawing"),
                                          Growth("BM_MomentChange"),
                                          Growth("BM_MomentChangeAfterDrawing"),
                                          Growth("BM_CountStep", "2000", "4000"),
                                          Growth("BM_CountStepWithEvents", "2000", "4000"),
                                          Growth("BM_CountStepAfterDrawing", "2000", "4000"),
                                          Ratio{{"BM_CountStep/4000"}, {{"BM_CubicPoints/4000"}}},
                                          Ratio{{"BM_WorstCountStep/4000/iterations:2", "worst_ms"},
                                                {{"BM_WorstScatteredStep/4000/iterations:2", "worst_ms"}}},
                                          Ratio{{"BM_WorstCountStep/4000/iterations:2", "worst_ms"},
                                                {{"BM_WorstCountStep/4000/iterations:2", "median_ms"}}},
                                      });
}
