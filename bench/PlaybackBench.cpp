// Playback in time with the music. BM_PlaybackFrame is one playback tick for a band of 500 and of 2,000: the clock
// read, the moment advanced when a count begins, every performer placed at the blend of its set; beside it, the
// bare floor of placing every performer at the current moment (UpdatePositions). BM_TenMinuteShow plays a
// 200-set show of ten minutes against a simulated audio clock that advances in device buffers of 512 frames at
// 44.1 kHz, polled at 60 frames a second, and reports as counters how far the drill's moment (the time at the
// set blend) ever stood from the audio clock (max_drift_ms) and how far the current count ever lagged the clock
// (max_count_lag_ms). BM_SystemClockShow plays the same show from a system clock that runs 100 ppm fast against
// the audio device, as a clock of its own would, to show the drift that reading the audio clock avoids.
// Run under a display (xvfb-run): the performer list's label font needs the toolkit.

#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "support/SyntheticDrill.h"
#include "support/ToolkitMain.h"
#include "timing/TimelineModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr int64_t kEpoch = 1700000000000;
constexpr int kShowSets = 201;  // 200 sets of 8 counts at 160 (3 s a set) to play, then the final picture: 600 s

int64_t g_systemNow = kEpoch;

struct Show {
    std::unique_ptr<TimelineModel> timeline;

    Show(int performers, int sets)
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        qvt::test::BuildSyntheticDrill({performers, sets, 0});
        timeline = std::make_unique<TimelineModel>();
        timeline->Install();
        timeline->GetAxis().CalculateSetAndCount();
        PerformerListSingleton::GetInstance()->SetTimeline(timeline.get());
        PerformerListSingleton::SetSystemClock([] { return g_systemNow; });
    }
    ~Show()
    {
        PerformerListSingleton::GetInstance()->StopPlayback();
        PerformerListSingleton::SetSystemClock(nullptr);
        PerformerListSingleton::DestroyInstance();
        timeline.reset();
        DrillSetListSingleton::DestroyInstance();
    }
    void PlayAll()
    {
        DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 1);
        timeline->PushWholeDrillRange();
        PerformerListSingleton::GetInstance()->StartPlayback();
    }
};

void BM_PlaybackFrame(benchmark::State& state)
{
    Show show(static_cast<int>(state.range(0)), 20);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    int64_t now = 0;
    show.PlayAll();
    for (auto _ : state) {
        if (!list->IsPlaying()) {
            now = 0;
            show.PlayAll();
        }
        g_systemNow = kEpoch + now;
        list->update(now);
        now += 17;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlaybackFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_BarePositions(benchmark::State& state)
{
    Show show(static_cast<int>(state.range(0)), 20);
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(3, 2);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    for (auto _ : state)
        list->UpdatePositions();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BarePositions)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Plays the whole show once per iteration; clock(frameMs) answers the reading playback gets at that moment of the
// audio device, which is the timeline time of the music.
template <class Clock>
void PlayShow(benchmark::State& state, Clock clock)
{
    Show show(8, kShowSets);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const TimeAxis& axis = show.timeline->GetAxis();
    double maxDrift = 0.0;
    double maxLag = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        g_systemNow = kEpoch;
        show.PlayAll();
        for (double wall = 0.0; list->IsPlaying(); wall += 1000.0 / 60.0, ++frames) {
            const double audio = std::floor(wall * 44.1 / 512.0) * 512.0 / 44.1;
            const int64_t now = clock(audio, wall);
            list->update(now);
            if (!list->IsPlaying())
                break;
            const int set = sets->GetCurrentSet();
            const double t0 = static_cast<double>(axis.GetTimeForSetAndCount(set, 0));
            const double t1 = static_cast<double>(axis.GetTimeForSetAndCount(set + 1, 0));
            const double moment = t0 + list->GetSetBlend() * (t1 - t0);
            maxDrift = std::max(maxDrift, std::abs(moment - audio));
            const double countTime = static_cast<double>(axis.GetTimeForSetAndCount(set, sets->GetCurrentCount()));
            maxLag = std::max(maxLag, audio - countTime);
        }
    }
    state.counters["max_drift_ms"] = maxDrift;
    state.counters["max_count_lag_ms"] = maxLag;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void BM_TenMinuteShow(benchmark::State& state)
{
    // While the music plays, playback reads the music position.
    PlayShow(state, [](double audio, double wall) {
        g_systemNow = kEpoch + static_cast<int64_t>(wall);
        return static_cast<int64_t>(audio);
    });
}
BENCHMARK(BM_TenMinuteShow)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SystemClockShow(benchmark::State& state)
{
    PlayShow(state, [](double /*audio*/, double wall) {
        g_systemNow = kEpoch + static_cast<int64_t>(wall * 1.0001);
        return g_systemNow;
    });
}
BENCHMARK(BM_SystemClockShow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(argc, argv,
                                      {
                                          Ratio{{"BM_PlaybackFrame/500"}, {{"BM_BarePositions/500"}}},
                                          Ratio{{"BM_PlaybackFrame/2000"}, {{"BM_BarePositions/2000"}}},
                                          Ratio{{"BM_PlaybackFrame/2000"}, {{"BM_PlaybackFrame/500"}}},
                                      });
}
