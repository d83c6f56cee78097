// Playback: the drill runs count by count over the timeline's playback range, in step with the music when it
// plays. The list has no timer or thread of its own: while it plays, the main panel's view update reads the
// clock (GetPlaybackClockNow) on every idle event and calls update, which moves the moment to the count the clock
// reads, however many counts lie between two ticks (a busy machine ticks late, and the drill keeps up with the
// music), and places every performer at the blend of the current set. In the main panel's render mode (99) a
// video render reads the clock (RenderPlayback.h): no music plays, no metronome beats and the range plays once.

#include "performerlist/PerformerListSingleton.h"

#include "field/Gui.h"
#include "foundation/ProgramServices.h"
#include "performerlist/GOFunction.h"
#include "performers/FigureMotion.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/ThreadMetronome.h"
#include "timing/TimelineModel.h"

#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>
#include <utility>

namespace {

constexpr int kRenderDisplayMode = 99;
constexpr int kRenderMode = 0x1C00;

std::function<std::int64_t()> g_systemClock;

bool IsRenderMode()
{
    int mode = 0;
    return qvt::GetProgramServices().GetMainPanelDisplayMode(mode) && mode == kRenderDisplayMode;
}

bool IsMusicLoaded()
{
    return DrillMediaCtrl::HasInstance() && DrillMediaCtrl::GetInstance()->IsLoaded();
}

// Music and timeline share one scale: the music plays from that time of the timeline, after a wait when it lies
// before the music's start, and not at all from its end on (a play there would start it again from its beginning).
void PlayMusicFrom(std::int64_t ms)
{
    DrillMediaCtrl* media = DrillMediaCtrl::GetInstance();
    if (ms >= media->Length())
        return;
    if (ms >= 0) {
        media->Seek(ms);
        media->Play();
    } else {
        media->DelayedPlay(media, -ms);
    }
}

} // namespace

std::int64_t PerformerListSingleton::GetSystemTimeMs()
{
    if (g_systemClock)
        return g_systemClock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::function<std::int64_t()> PerformerListSingleton::SetSystemClock(std::function<std::int64_t()> clock)
{
    std::swap(g_systemClock, clock);
    return clock;
}

std::int64_t PerformerListSingleton::GetPlaybackClockNow()
{
    if (DrillMediaCtrl::HasInstance() && DrillMediaCtrl::GetInstance()->GetState() == 2)
        return DrillMediaCtrl::GetInstance()->Tell();
    return GetSystemTimeMs();
}

void PerformerListSingleton::SetDrawFunction(bool playingFunction)
{
    _functionList.DeleteGroup("PLS", false);
    std::shared_ptr<GOFunction> function;
    if (playingFunction)
        function = std::make_shared<GOFunction>(
            [](PerformerListSingleton& list, int pass) { list.UpdateFigureAnimations(pass); }, "update");
    else
        function = std::make_shared<GOFunction>(
            [](PerformerListSingleton& list, int /*pass*/) { list.DrawAllPerformers(kRenderMode, -1, -1); },
            "DrawAllPerformers");
    _functionList.AddObjectToGroup(function, "PLS");
}

void PerformerListSingleton::StartPlayback()
{
    if (playing) {
        StopPlayback();
        return;
    }
    DrillSetListSingleton& sets = Sets();
    if (sets.GetNumberOfSets() < 2)
        return;
    wxLogStatus("PLS::StartPlayback()");
    if (qvt::GetProgramServices().IsFunctionalityRestricted()) {
        qvt::GetProgramServices().Beep();
        return;
    }
    if (!timeline) {
        wxLogWarning("PLS::StartPlayback() no timeline to play");
        return;
    }
    sets.DeselectAllForms("");

    // The jump to the range start would move the range's free ends with the moment: a copy takes the move.
    const SetSubsetCount start = timeline->GetPlaybackRange().GetStart();
    timeline->PushPlaybackRange();
    sets.SetCurrentSetSubsetAndCount(start.GetSet(), start.GetSubset(), 0);
    timeline->PopPlaybackRange();

    playing = true;
    m_setPaceBegun = false;
    timeline->OnPlaybackStarted();
    SetDrawFunction(true);
    m_metronomeOn->store(timeline->GetAxis().IsMetronomeOn());

    const std::int64_t system = GetSystemTimeMs();
    const int startCount = sets.GetCountInSet(start.GetSet(), start.GetSubset(), 0);
    const std::int64_t offset = timeline->GetAxis().GetTimeForSetAndCount(start.GetSet(), startCount);
    if (!IsRenderMode()) {
        if (IsMusicLoaded() && playbackSpeed == PlaybackClock::kNormal)
            PlayMusicFrom(timeline->GetAxis().GetPlayheadTime());
        m_clock.Start(system, offset);
    } else {
        m_clock.Start(m_clock.GetStartTime(), offset);
    }
    firstTickPending = true;
}

void PerformerListSingleton::SetPlaybackSpeed(int speed)
{
    if (speed == playbackSpeed)
        return;
    playbackSpeed = speed;
    if (!playing || IsRenderMode())
        return;
    // The clock goes on from its last position at the new speed (PlaybackClock::Advance); the pace of the set
    // begins again at the next count.
    StopMetronomes();
    m_setPaceBegun = false;
    if (!IsMusicLoaded())
        return;
    if (speed == PlaybackClock::kNormal)
        PlayMusicFrom(m_clock.GetLastPosition());
    else
        DrillMediaCtrl::GetInstance()->Stop();
}

void PerformerListSingleton::StopPlayback()
{
    wxLogStatus("PLS::StopPlayback()");
    // A delayed start still waiting is cancelled with the music, so a stop never lets the music start later.
    if (DrillMediaCtrl::HasInstance())
        DrillMediaCtrl::GetInstance()->Stop();
    StopMetronomes();

    DrillSetListSingleton& sets = Sets();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const int stopCount = sets.GetCurrentCount();
    playing = false;
    if (timeline)
        timeline->OnPlaybackStopped();
    SetDrawFunction(false);

    if (timeline)
        timeline->PushPlaybackRange();
    sets.SetCurrentSetSubsetAndCount(set, subset, 0);
    if (timeline)
        timeline->PopPlaybackRange();
    for (const PerformerPtr& performer : performers)
        performer->SetCurrentSetAndCount(set, stopCount, false);
    // The figures come to rest: the next playback sends every motion again.
    if (!Gui::HasInstance())
        return;
    Gui* gui = Gui::GetInstance();
    for (const PerformerPtr& performer : performers) {
        if (performer->IsProp())
            continue;
        performer->ResetMotionCode(0);
        if (!gui->SetCurrentModel(performer->GetModel(), performer->GetInstanceIndex()))
            continue;
        gui->SetMotionBlend(0, 0.0f, 0.0f, 0.0f);
        gui->SetAnimationTime(0.0f);
        gui->UpdateCurrentModelAnimation(0.001f, 15);
    }
}

void PerformerListSingleton::StopMetronomes()
{
    m_metronomes.clear();
}

const ThreadMetronome* PerformerListSingleton::GetNewestMetronome() const
{
    return m_metronomes.empty() ? nullptr : m_metronomes.back().get();
}

void PerformerListSingleton::StartMetronome(float tempo, int beats, std::int64_t lateMs)
{
    m_metronomes.erase(std::remove_if(m_metronomes.begin(), m_metronomes.end(),
                                      [](const std::unique_ptr<ThreadMetronome>& m) { return m->IsFinished(); }),
                       m_metronomes.end());
    const int late = static_cast<int>(std::clamp<std::int64_t>(lateMs, 0, std::numeric_limits<int>::max()));
    auto metronome = std::make_unique<ThreadMetronome>(m_metronomeOn, tempo, beats, late);
    if (metronome->HasBeatsLeft() && metronome->Run())
        m_metronomes.push_back(std::move(metronome));
}

bool PerformerListSingleton::AdvanceCount(std::int64_t position, bool& setStart, bool& subsetStart)
{
    DrillSetListSingleton& sets = Sets();
    int set = sets.GetCurrentSet();
    const int count = sets.GetCurrentCount();
    if (count + 1 < sets.GetCountsForSet(set)) {
        sets.SetCurrentSetAndCount(set, count + 1);
        if (count + 1 == 1)
            setStart = true;
        else if (sets.GetCurrentCountInSubset() == 1)
            subsetStart = true;
        // Playback that began inside the set (a range over a later subset) takes up its pace at the first count
        // it plays.
        if (count + 1 == 1 || !m_setPaceBegun)
            BeginSetPace(set, count + 1, position);
    } else {
        set += 1;
        sets.SetCurrentSetAndCount(set, 0);
    }

    bool stop = true;
    if (set < sets.GetNumberOfSets() && timeline)
        stop = !(sets.GetCurrentSetSubsetCount() < timeline->GetPlaybackRange().GetEnd());
    if (!stop)
        return false;
    // A render ends with its range: the loop is for watching. A loop plays the range it played again, Play All's
    // temporary one too, which the stop drops: it goes back on top for the next lap.
    const bool loop = timeline && timeline->GetAxis().IsLoopPlayback() && !IsRenderMode();
    const bool temporaryRange = timeline && timeline->GetRanges().GetDepth() > 1;
    const TimeRange lap = timeline ? timeline->GetPlaybackRange() : TimeRange();
    StopPlayback();
    if (!loop)
        return true;
    if (temporaryRange) {
        timeline->PushPlaybackRange();
        timeline->GetCurrentPlaybackRange() = lap;
    }
    StartPlayback();
    // A start that was refused leaves no temporary range behind.
    if (temporaryRange && !playing)
        timeline->PopPlaybackRange();
    return true;
}

void PerformerListSingleton::BeginSetPace(int set, int count, std::int64_t position)
{
    DrillSetListSingleton& sets = Sets();
    m_setPaceBegun = true;
    double tempo = sets.GetTempo(set);
    if (tempo == 0.0)
        tempo = 1.0;
    animationRate = tempo / 120.0;
    msPerCount = static_cast<long long>(60000.0 / tempo);
    if (playbackSpeed == PlaybackClock::kFast)
        msPerCount /= 4;
    else if (playbackSpeed == PlaybackClock::kSlow)
        msPerCount *= 4;
    // A late tick reaches the count after its time: the beats keep that time. The beats fall on the counts as they
    // play, so at a quicker or slower speed the metronome's tempo is the set's in real time.
    const auto speed = static_cast<PlaybackClock::Speed>(playbackSpeed);
    const double realTempo = tempo * 60000.0 / static_cast<double>(PlaybackClock::RealMs(60000, speed));
    // A render is silent: its frames are drawn far slower or quicker than the beats would sound.
    if (timeline && timeline->GetAxis().IsMetronomeOn() && !IsRenderMode())
        StartMetronome(static_cast<float>(realTempo), sets.GetCountsForSet(set) - count + 1,
                       PlaybackClock::RealMs(position - timeline->GetAxis().GetTimeForSetAndCount(set, count), speed));
}

void PerformerListSingleton::update(std::int64_t now)
{
    if (!playing || !timeline)
        return;
    DrillSetListSingleton& sets = Sets();
    bool setStart = false;
    bool subsetStart = false;
    if (firstTickPending) {
        int subset = 0;
        sets.GetCurrentSet(&subset);
        (subset > 0 ? subsetStart : setStart) = true;
    }
    m_metronomeOn->store(timeline->GetAxis().IsMetronomeOn());

    PlaybackClock::Tick tick;
    if (!m_clock.Advance(now, GetSystemTimeMs(), static_cast<PlaybackClock::Speed>(playbackSpeed), firstTickPending,
                         tick))
        return;

    const TimeAxis& axis = timeline->GetAxis();
    // Every count the clock passed since the last tick, each with its set and subset starts; a count step that
    // ends playback (the range's end) ends the tick.
    while (tick.position >= axis.GetTimeForSetAndCount(sets.GetCurrentSet(), sets.GetCurrentCount() + 1))
        if (AdvanceCount(tick.position, setStart, subsetStart))
            return;

    const int set = sets.GetCurrentSet();
    const long t0 = axis.GetTimeForSetAndCount(set, 0);
    const long t1 = axis.GetTimeForSetAndCount(set + 1, 0);
    setBlend = t1 != t0 ? std::clamp(static_cast<double>(tick.position - t0) / static_cast<double>(t1 - t0), 0.0, 1.0)
                        : 0.0;
    // Each figure steps at the set's tempo times the performer's step multiplier; at a set or subset start its
    // cycles begin again, the lower body half a cycle after the upper.
    int subset = 0;
    sets.GetCurrentSet(&subset);
    const float seconds = static_cast<float>(tick.sinceLast) / 1000.0f;
    Gui* gui = Gui::HasInstance() ? Gui::GetInstance() : nullptr;
    // Figures that no view draws are not advanced; their steps' timing is kept for when they are drawn again.
    const bool figures = qvt::performers::FiguresDrawn();
    for (const PerformerPtr& performer : performers) {
        if (gui && !performer->IsProp() && (figures || setStart || subsetStart) &&
            gui->SetCurrentModel(performer->GetModel(), performer->GetInstanceIndex())) {
            if (setStart || subsetStart) {
                gui->SetAnimationTimeFactor(1.0f);
                gui->SetAnimationTime(firstTickPending ? 0.0f : 0.5f);
                gui->SetAnimationTimeFactor(static_cast<float>(animationRate) *
                                            performer->GetStepMultiplier(set, subset));
            }
            if (figures)
                gui->UpdateCurrentModelAnimation(seconds, 15);
        }
        performer->SetCurrentPositionAtPercent(set, setBlend);
    }

    m_clock.EndTick(now);
    firstTickPending = false;
}

Performer::DrawFlags PerformerListSingleton::GetDrawFlags(const Performer& performer) const
{
    Performer::DrawFlags flags;
    flags.drawPerformers = drawPerformers;
    flags.drawProps = drawProps;
    flags.drawEquipment = drawEquipment;
    flags.playing = playing;
    flags.selected = IsSelected(performer.GetName());
    flags.detail = m_figureDetail;
    return flags;
}

void PerformerListSingleton::UpdateFigureAnimations(int pass)
{
    if (pass != -1)
        return;
    DrillSetListSingleton& sets = Sets();
    // The progress within the current count turns the figures smoothly towards the next count's facing.
    const float countFraction = static_cast<float>(setBlend * sets.GetCountsForSet(sets.GetCurrentSet()) -
                                                   sets.GetCurrentCount());
    m_figureDetail = qvt::performers::ReadFigureDetail();
    for (const PerformerPtr& performer : performers)
        if (performer && performer->IsVisible())
            performer->UpdateFigure(static_cast<float>(setBlend), countFraction, GetDrawFlags(*performer));
}
