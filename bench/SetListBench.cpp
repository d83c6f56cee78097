// Moving the drill to a moment: playback does it once per count, stepping through counts in the editor once per
// key press. The set list's own share is the clamping, the subset lookup and the label texts; the performers'
// share is one pass over every performer, here a stand-in that interpolates each performer between its sets.

#include "foundation/Vector.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "support/CountWalk.h"

#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSets = 40;

// A performer list of n performers, each with a start position per set, moved in a straight line over each set.
class BenchPerformers : public DrillSetListSingleton::PerformerLink {
public:
    explicit BenchPerformers(int count) : m_starts(count), m_current(count)
    {
        for (int p = 0; p < count; ++p)
            for (int s = 0; s <= kSets; ++s)
                m_starts[p].emplace_back(std::sin(p * 0.37f + s) * 20.0f, std::cos(p * 0.11f - s) * 10.0f, 0.0f);
    }

    bool playing = false;

    bool IsPlaying() const override { return playing; }
    std::shared_ptr<GroupableObject> FindPerformer(const std::string&) const override { return nullptr; }
    bool IsSelected(const std::string&) const override { return false; }
    float GetPropHeightAt(const VECTOR3&) const override { return 0.0f; }
    void SetCurrentSetAndCount(int set, int count) override
    {
        DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
        const int total = std::max(list->GetCountsForSet(set), 1);
        const float t = static_cast<float>(count) / static_cast<float>(total);
        for (size_t p = 0; p < m_starts.size(); ++p) {
            const VECTOR3& a = m_starts[p][set - 1];
            const VECTOR3& b = m_starts[p][set];
            m_current[p] = VECTOR3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0.0f);
        }
    }
    void UpdatePositions() override { benchmark::DoNotOptimize(m_current.data()); }
    void UpdateSelectionWidgets(bool, bool) override {}
    void AddSet(int, int) override {}
    void SetCountsForSet(int, int) override {}
    void ConvertSetToSubset(int, int) override {}
    void ConvertSubsetToSet(int, int, int) override {}
    bool IsHaltForAll(int, int) override { return false; }

private:
    std::vector<std::vector<VECTOR3>> m_starts;
    std::vector<VECTOR3> m_current;
};

// A drill of kSets sets of 16 counts, each split into subsets of 8, 4 and 4 counts.
DrillSetListSingleton* MakeDrill(BenchPerformers& performers)
{
    DrillSetListSingleton::DestroyInstance();
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    for (int s = 0; s < kSets; ++s) {
        list->AddNewSet(16, -1, false, true);
        DrillSet* set = list->GetDrillSetAt(list->GetNumberOfSets());
        set->SplitSubsetAt(8);
        set->SplitSubsetAt(12);
        set->SetCurrentSubset(0);
    }
    list->SetPerformerLink(&performers);
    return list;
}

// Walks the whole drill count by count, wrapping at the end.
void RunThroughTheDrill(benchmark::State& state, bool playing)
{
    wxLogNull quiet; // the sets' status lines would measure the terminal
    BenchPerformers performers(static_cast<int>(state.range(0)));
    performers.playing = playing;
    DrillSetListSingleton* list = MakeDrill(performers);
    qvt::bench::WalkCountByCount(state, *list, kSets, 16);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("items = performers moved");
    list->SetPerformerLink(nullptr);
    DrillSetListSingleton::DestroyInstance();
}

void BM_SetCurrentSetAndCountPlaying(benchmark::State& state)
{
    RunThroughTheDrill(state, true);
}
BENCHMARK(BM_SetCurrentSetAndCountPlaying)->Arg(100)->Arg(500)->Arg(1000);

// Stepping in the editor adds the position refresh, the tool refresh and, at subset changes, the deselection.
void BM_SetCurrentSetAndCountEditing(benchmark::State& state)
{
    RunThroughTheDrill(state, false);
}
BENCHMARK(BM_SetCurrentSetAndCountEditing)->Arg(500);

} // namespace
