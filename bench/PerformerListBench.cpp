// Saving and opening a band: the performer list written to and read from the archive and JSON forms, as every
// drill save and open does. And adding a band one performer at a time, as the add tool and a paste do: each add
// should cost the same however many performers the drill holds already (a ratio of 2 from 1,000 to 2,000).
// Run under a display (xvfb-run): the list's label font needs the toolkit.

#include "foundation/BoostArchive.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/CEUniformChange.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <sstream>
#include <string>

namespace {

// A drill of 12 sets of 16 counts and n performers, each with its own path and a few count events.
void BuildBand(int performers)
{
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    constexpr int kSets = 12;
    for (int set = 1; set <= kSets; ++set)
        sets->AddNewSet(set == kSets ? 1 : 16, -1, false, true);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < performers; ++i) {
        const float x = static_cast<float>(i % 40) - 20.0f;
        const float y = static_cast<float>(i / 40) * 2.0f;
        auto performer = list->AddPerformer(x, y, i % 5 ? "James" : "Sally");
        for (int set = 2; set <= kSets; ++set)
            performer->SetPosition(VECTOR3(x + static_cast<float>(set % 3), y - static_cast<float>(set % 4), 0), set,
                                   0);
        performer->SetInstrument(i % 3 ? "Trumpet" : "Snare");
        for (int set = 1; set < kSets; set += 3)
            performer->SetCountEvent(set, (i + set) % 16, std::make_unique<CEUniformChange>("Red"));
    }
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        if (std::stoi(performer->GetName()) % 2)
            list->GetPerformerGroups().AddPerformerToGroup(performer, "Odd");
}

std::string SaveArchive()
{
    std::ostringstream out;
    {
        qvt::TextOArchive ar(out);
        const PerformerListSingleton& list = *PerformerListSingleton::GetInstance();
        ar << list;
    }
    return out.str();
}

std::string EmitJson()
{
    rapidjson::Document document(rapidjson::kObjectType);
    PerformerListSingleton::GetInstance()->EmitJsonRapid(document, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

void BM_ArchiveSave(benchmark::State& state)
{
    BuildBand(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SaveArchive();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ArchiveSave)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ArchiveLoad(benchmark::State& state)
{
    BuildBand(static_cast<int>(state.range(0)));
    const std::string text = SaveArchive();
    for (auto _ : state) {
        std::istringstream in(text);
        qvt::TextIArchive ar(in);
        PerformerListSingleton::GetInstance()->LoadFromArchive(ar);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArchiveLoad)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_JsonEmit(benchmark::State& state)
{
    BuildBand(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string text = EmitJson();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JsonEmit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_JsonImport(benchmark::State& state)
{
    BuildBand(static_cast<int>(state.range(0)));
    const std::string text = EmitJson();
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    for (auto _ : state)
        PerformerListSingleton::GetInstance()->ImportJsonRapid(document);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JsonImport)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// n performers added one by one to a drill of 12 sets; the drill is emptied between iterations, outside the measure.
void BM_AddPerformers(benchmark::State& state)
{
    const int performers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
        for (int set = 1; set <= 12; ++set)
            sets->AddNewSet(16, -1, false, true);
        PerformerListSingleton* list = PerformerListSingleton::GetInstance();
        state.ResumeTiming();
        for (int i = 0; i < performers; ++i)
            list->AddPerformer(static_cast<float>(i % 40) - 20.0f, static_cast<float>(i / 40) * 2.0f, "James");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddPerformers)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(argc, argv, {Ratio{{"BM_AddPerformers/2000"}, {{"BM_AddPerformers/1000"}}}});
}
