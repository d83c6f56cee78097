// The memory a drill of 500 performers and 100 sets holds while it is open, beside the raw data it describes: the
// synthetic drill, and the plainest drill of that size (one subset per set, straight moves).
//
// "model_bytes": the heap the performer list and the set list hold for the synthetic drill, counted by the heap
// counter from the empty program (its empty lists made, with what the toolkit keeps for the performer list's
// label font) to the built drill (every block with its usable size), the blocks of the sets' memory
// (foundation/SetMemory.h) counted the same way.
// "sets_bytes": of model_bytes, the blocks in the sets' memory; "sets_pages_bytes": the pages the sets' memory
// took for them, in use or free (what it holds beyond sets_bytes is its own waste, as the C library's free space
// is the heap's).
// "raw_bytes": the values the designer has set, as packed binary: for every performer and set the start of each
// subset (3 floats) and its label placement (direction and length, 3 floats); the shape of each path (a curve's
// nodes after the first and its control points, 3 floats each; a turn's centre and angle, 3 floats); and each
// stored count event (its type and one value, 8 bytes).
// "model_blocks": the number of heap blocks the drill holds (counted the same way).
// "lists_bytes": what the empty lists took before that, with the toolkit's font state (model_bytes + lists_bytes
// is the drill counted from no lists at all).
// The ratios at the end are the model over the raw data, for each drill.
// Run under a display (xvfb-run): the performer list's label font needs the toolkit.

#include "support/HeapCounter.h"

#include "foundation/Bezier.h"
#include "foundation/SetMemory.h"
#include "motion/MOBezier.h"
#include "motion/MOMulti.h"
#include "motion/MotionControl.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/CountControl.h"
#include "setdata/CountObject.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"
#include "support/SyntheticDrill.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

constexpr int kPerformers = 500;
constexpr int kSets = 100;
constexpr std::size_t kPoint = 3 * sizeof(float);

std::size_t RawBytesOfMotion(const MotionObject& object)
{
    if (const auto* multi = dynamic_cast<const MOMulti*>(&object)) {
        std::size_t bytes = 0;
        for (const auto& part : multi->GetParts())
            bytes += part ? RawBytesOfMotion(*part) : 0;
        return bytes;
    }
    if (const auto* curve = dynamic_cast<const MOBezier*>(&object)) {
        if (curve->IsStraight())
            return kPoint;
        const Bezier* path = curve->GetBezier().get();
        if (!path || path->GetNodeCount() < 2)
            return 0;
        std::size_t bytes = kPoint * static_cast<std::size_t>(path->GetNodeCount() - 1);
        for (int i = 0; i < path->GetSegmentCount(); ++i)
            bytes += kPoint * static_cast<std::size_t>(path->GetSegment(i)->GetControlPointCount());
        return bytes;
    }
    return object.GetType() == MOTypeRotate ? kPoint : 0;
}

std::size_t RawBytesOfDrill()
{
    std::size_t bytes = 0;
    for (const auto& performer : PerformerListSingleton::GetPerformers()) {
        for (int set = 1; set <= performer->GetNumberOfSets(); ++set) {
            const PerformerSetData& data = *performer->GetSetData(set);
            bytes += 2 * kPoint * static_cast<std::size_t>(data.GetNumberOfSubsets());
            const MotionControl& path = *data.GetMotionControl();
            for (int i = 0; i < path.GetNumberOfMOs(); ++i)
                bytes += RawBytesOfMotion(*path.GetMOAt(i));
            for (const auto& entry : path.GetCountControl()->GetCountObjects())
                bytes += entry.second ? 8 * entry.second->GetEvents().size() : 0;
        }
    }
    return bytes;
}

void MeasureModelHeap(benchmark::State& state, const qvt::test::SyntheticDrillShape& shape)
{
    using qvt::bench::HeapCounter;
    std::size_t model = 0;
    std::size_t blocks = 0;
    std::size_t raw = 0;
    std::size_t lists = 0;
    std::size_t setPages = 0;
    std::size_t setBlocks = 0;
    for (auto _ : state) {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        const auto held = [] { return HeapCounter::Current() + qvt::SetMemory::BytesInUse(); };
        const std::size_t pagesBefore = qvt::SetMemory::BytesHeld();
        const std::size_t blocksInUseBefore = qvt::SetMemory::BytesInUse();
        const std::size_t none = held();
        DrillSetListSingleton::GetInstance();
        PerformerListSingleton::GetInstance();
        const std::size_t before = held();
        lists = before - none;
        const std::size_t blocksBefore = HeapCounter::Blocks();
        qvt::test::BuildSyntheticDrill(shape);
        model = held() - before;
        setPages = qvt::SetMemory::BytesHeld() - pagesBefore;
        setBlocks = qvt::SetMemory::BytesInUse() - blocksInUseBefore;
        blocks = HeapCounter::Blocks() - blocksBefore;
        raw = RawBytesOfDrill();
    }
    state.counters["model_bytes"] = static_cast<double>(model);
    state.counters["model_blocks"] = static_cast<double>(blocks);
    state.counters["raw_bytes"] = static_cast<double>(raw);
    state.counters["lists_bytes"] = static_cast<double>(lists);
    state.counters["sets_bytes"] = static_cast<double>(setBlocks);
    state.counters["sets_pages_bytes"] = static_cast<double>(setPages);
}

void BM_ModelHeap500x100(benchmark::State& state)
{
    MeasureModelHeap(state, {kPerformers, kSets});
}
BENCHMARK(BM_ModelHeap500x100)->Iterations(1)->Unit(benchmark::kMillisecond);

// The plainest drill of that size: one subset per set, straight moves, no count events.
void BM_ModelHeapPlain500x100(benchmark::State& state)
{
    qvt::test::SyntheticDrillShape plain{kPerformers, kSets};
    plain.plain = true;
    MeasureModelHeap(state, plain);
}
BENCHMARK(BM_ModelHeapPlain500x100)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    const char* const kName = "BM_ModelHeap500x100/iterations:1";
    const char* const kPlain = "BM_ModelHeapPlain500x100/iterations:1";
    return qvt::bench::RunWithToolkit(argc, argv,
                                      {Ratio{{kName, "model_bytes"}, {{kName, "raw_bytes"}}},
                                       Ratio{{kPlain, "model_bytes"}, {{kPlain, "raw_bytes"}}}});
}
