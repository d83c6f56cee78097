// A full undo stack of moves: 100 drags of a 500-performer band, each recorded before the move as the drill page
// records it. Beside the bytes the stack holds, the raw data of the moves (per performer and move: its number, a
// start position, a label direction and a label length). Times: recording the 100 moves, and undoing them all.
// Run under a display (xvfb-run): the performer list's label font needs the toolkit.

#include "support/HeapCounter.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "support/SyntheticDrill.h"
#include "support/ToolkitMain.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoSingleton.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kPerformers = 500;
constexpr int kMoves = UndoSingleton::kMaxUndos;
// What one performer's move is, at the least: number, position, label direction and label length.
constexpr double kRawBytesPerRecord = sizeof(std::int32_t) + sizeof(VECTOR3) + sizeof(VECTOR2) + sizeof(float);

void BuildBand()
{
    UndoSingleton::DestroyInstance();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    qvt::test::BuildSyntheticDrill({kPerformers, 4, 0});
    PerformerListSingleton::GetInstance()->SelectAll();
}

// Records one drag of the whole selection and makes it.
void Drag(int move)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    PerformerGroup* selection = list->GetSelection(true);
    UndoSingleton::GetInstance()->AddAction(std::make_unique<UAMovePerformer>(2, 0, selection));
    const VECTOR3 offset(move % 2 ? 0.5f : -0.5f, 0.25f, 0.0f);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        performer->MoveBy(offset, 2, 0);
}

void BM_RecordMoves(benchmark::State& state)
{
    BuildBand();
    double held = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        UndoSingleton::GetInstance()->ClearAll();
        const size_t before = qvt::bench::HeapCounter::Current();
        state.ResumeTiming();
        for (int move = 0; move < kMoves; ++move)
            Drag(move);
        state.PauseTiming();
        held = static_cast<double>(qvt::bench::HeapCounter::Current() - before);
        state.ResumeTiming();
    }
    state.counters["held_bytes"] = held;
    state.counters["raw_bytes"] = kRawBytesPerRecord * kPerformers * kMoves;
    state.counters["bytes_per_record"] = held / (kPerformers * kMoves);
}
BENCHMARK(BM_RecordMoves)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoMoves(benchmark::State& state)
{
    BuildBand();
    for (auto _ : state) {
        state.PauseTiming();
        UndoSingleton::GetInstance()->ClearAll();
        for (int move = 0; move < kMoves; ++move)
            Drag(move);
        state.ResumeTiming();
        while (UndoSingleton::GetInstance()->CanUndo())
            UndoSingleton::GetInstance()->Undo();
    }
}
BENCHMARK(BM_UndoMoves)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    const std::string record = "BM_RecordMoves/iterations:5";
    return qvt::bench::RunWithToolkit(argc, argv, {Ratio{{record, "held_bytes"}, {{record, "raw_bytes"}}}});
}
