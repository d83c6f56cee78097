/*
 * Copies, compares and writes out one performer's held count events, and applies delayed ones by
 * way of threads. Type codes become positions in m_events, an array of pointers into the same
 * object that the generic loops walk. A delayed event goes from StartDelayedEvent to a thread,
 * from there as a queued call to the GUI thread, and ends in prv_OnDelayedEventDue, which applies
 * it and drops its link. m_pending owns the links while the thread's callback holds a weak
 * pointer, so a cancelled event finds nothing to act on.
 */
#include "setdata/CountEventState.h"

#include "setdata/ThreadCountEvent.h"

#include <wx/app.h>

#include <algorithm>
#include <cstring>

using DelayedEventThread = ThreadCountEvent<CountEvent>;

// One pending delayed event. The thread and the state are touched on the GUI thread only; the thread itself
// reaches the link only to hand it to the GUI thread. The state clears its pointer when it goes away, so a
// hand-over already queued finds nothing to do.
struct CountEventState::DelayedLink {
    // Null once the event was applied or cancelled; a queued hand-over tests this before it
    // touches the state.
    CountEventState* state = nullptr;
    std::unique_ptr<DelayedEventThread> thread;

    // Stops the thread (it ends without handing over) and waits for it.
    void StopAndJoin()
    {
        if (!thread)
            return;
        // The request comes before the wait, or the GUI thread would sit out the rest of the
        // delay.
        thread->RequestStop();
        // The blocking mode dispatches no events while it waits, so no queued hand-over can change
        // m_pending while CancelDelayedEvents walks it.
        thread->Wait(wxTHREAD_WAIT_BLOCK);
        thread.reset();
    }
};

// The order here has to match prv_PositionOfType, and it is also the order of the JSON members.
CountEventState::CountEventState()
    : m_events{&m_angleUpperBody,  &m_angleLowerBody,    &m_equipmentChange, &m_animation,
               &m_instrumentPose,  &m_marchingTechnique, &m_uniformChange,   &m_equipmentTexture}
{
}

// Delegates first so that m_events points at this object's own members; a memberwise copy would
// point into the other state. The holding flag is copied apart because assignment leaves it out.
CountEventState::CountEventState(const CountEventState& other) : CountEventState()
{
    *this = other;
    m_holding = other.m_holding;
}

// Goes member by member so that m_events and m_pending stay this state's own. A new held value
// needs a line here and a term in HoldsSameAs.
CountEventState& CountEventState::operator=(const CountEventState& other)
{
    if (this == &other)
        return *this;
    m_angleUpperBody = other.m_angleUpperBody;
    m_angleLowerBody = other.m_angleLowerBody;
    m_equipmentChange = other.m_equipmentChange;
    m_animation = other.m_animation;
    m_instrumentPose = other.m_instrumentPose;
    m_marchingTechnique = other.m_marchingTechnique;
    m_uniformChange = other.m_uniformChange;
    m_equipmentTexture = other.m_equipmentTexture;
    m_selectionCount = other.m_selectionCount;
    return *this;
}

CountEventState::~CountEventState()
{
    // Has to finish before the members go, since the threads hold pointers to the held events.
    CancelDelayedEvents();
}

int CountEventState::prv_PositionOfType(int type)
{
    if (type < CE_TYPE_ANGLE_UPPER_BODY || type > CE_TYPE_EQUIPMENT_TEXTURE)
        return -1;
    const int position = type - CE_TYPE_ANGLE_UPPER_BODY;
    // Closes the gap left by two codes sharing position 2: 1703 has offset 3 and becomes 2, 1704
    // becomes 3, and 1708 has offset 8 and becomes 7, the last index.
    return position > 2 ? position - 1 : position;
}

CountEvent* CountEventState::GetEventOfType(int type) const
{
    const int position = prv_PositionOfType(type);
    return position < 0 ? nullptr : m_events[static_cast<size_t>(position)];
}

// This getter and the seven below cast const away, so a caller can change the held event even
// through a const state.
CEAngleUpperBody* CountEventState::GetAngleUpperBody() const
{
    return const_cast<CEAngleUpperBody*>(&m_angleUpperBody);
}

CEAngleLowerBody* CountEventState::GetAngleLowerBody() const
{
    return const_cast<CEAngleLowerBody*>(&m_angleLowerBody);
}

CEEquipmentChange* CountEventState::GetEquipmentChange() const
{
    return const_cast<CEEquipmentChange*>(&m_equipmentChange);
}

CEAnimation* CountEventState::GetAnimation() const
{
    return const_cast<CEAnimation*>(&m_animation);
}

CEInstrumentPose* CountEventState::GetInstrumentPose() const
{
    return const_cast<CEInstrumentPose*>(&m_instrumentPose);
}

CEMarchingTechnique* CountEventState::GetMarchingTechnique() const
{
    return const_cast<CEMarchingTechnique*>(&m_marchingTechnique);
}

CEUniformChange* CountEventState::GetUniformChange() const
{
    return const_cast<CEUniformChange*>(&m_uniformChange);
}

CEEquipmentTexture* CountEventState::GetEquipmentTexture() const
{
    return const_cast<CEEquipmentTexture*>(&m_equipmentTexture);
}

namespace {

// Stricter than ==: 0.0f and -0.0f count as different, while a NaN equals another with the same
// bits.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBase(const CountEvent& a, const CountEvent& b)
{
    return a.GetType() == b.GetType() && SameBits(a.GetDelay(), b.GetDelay()) && a.GetPropagate() == b.GetPropagate();
}

} // namespace

bool CountEventState::HoldsSameAs(const CountEventState& other) const
{
    // Compares what the kinds have in common; the values particular to a kind follow below. The
    // holding flag and pending delayed events play no part.
    for (int i = 0; i < kHeldEventCount; ++i)
        if (!SameBase(*m_events[static_cast<size_t>(i)], *other.m_events[static_cast<size_t>(i)]))
            return false;
    const CEAngleUpperBody& upper = other.m_angleUpperBody;
    const CEAnimation& animation = other.m_animation;
    const CEInstrumentPose& pose = other.m_instrumentPose;
    const CEEquipmentTexture& texture = other.m_equipmentTexture;
    return m_selectionCount == other.m_selectionCount &&
           m_angleUpperBody.GetFacingType() == upper.GetFacingType() &&
           SameBits(m_angleUpperBody.GetAngle(), upper.GetAngle()) &&
           SameBits(m_angleLowerBody.GetAngle(), other.m_angleLowerBody.GetAngle()) &&
           m_equipmentChange.GetEquipmentId() == other.m_equipmentChange.GetEquipmentId() &&
           m_animation.GetAnimationName() == animation.GetAnimationName() &&
           SameBits(m_animation.GetFadeInTime(), animation.GetFadeInTime()) &&
           m_instrumentPose.GetPoseType() == pose.GetPoseType() &&
           m_instrumentPose.GetAnimationName() == pose.GetAnimationName() &&
           m_marchingTechnique.GetStyle() == other.m_marchingTechnique.GetStyle() &&
           m_uniformChange.GetUniform() == other.m_uniformChange.GetUniform() &&
           m_equipmentTexture.GetName() == texture.GetName() && m_equipmentTexture.GetEqType() == texture.GetEqType();
}

void CountEventState::ApplyEvent(const CountEvent& event)
{
    if (CountEvent* held = GetEventOfType(event.GetType()))
        *held = event;
}

void CountEventState::EmitJsonRapid(rapidjson::Value& parent, rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value state(rapidjson::kObjectType);
    for (const auto& event : m_events)
        event->EmitJsonRapid(state, allocator);
    // A parent that is not an object loses its former value here.
    if (!parent.IsObject())
        parent.SetObject();
    // AddMember moves the state into the parent and does not look for an existing member, so a
    // second call on one parent would add a second "eventState".
    parent.AddMember("eventState", state, allocator);
}

// Expects the "eventState" object itself, not its parent as EmitJsonRapid does, so the caller
// looks it up first.
void CountEventState::ImportJsonRapid(const rapidjson::Value& object)
{
    for (const auto& event : m_events)
        event->ImportJsonRapid(object);
}

CountEventState::DelayedStart CountEventState::StartDelayedEvent(const CountEvent& event, double delay,
                                                                 long long msPerCount)
{
    if (!wxTheApp) {
        // Without an application there is no event loop (and no playback) to hand the event back to.
        ApplyEvent(event);
        return DelayedStart::AppliedAtOnce;
    }

    auto link = std::make_shared<DelayedLink>();
    link->state = this;
    // The link owns the thread and the thread keeps the callback; a shared pointer in the callback
    // would close a cycle and keep both alive.
    std::weak_ptr<DelayedLink> weakLink = link;
    auto onDue = [weakLink] {
        // On the delayed-event thread: only queue the hand-over for the GUI thread.
        std::shared_ptr<DelayedLink> due = weakLink.lock();
        wxAppConsole* app = wxTheApp;
        if (!due || !app)
            return;
        // The queued call holds a shared pointer, so the link can still be read when the state has
        // gone in the meantime.
        app->CallAfter([due] {
            if (due->state)
                due->state->prv_OnDelayedEventDue(due);
        });
    };
    // The thread gets its own clone, so the caller's event may change or go away during the delay.
    link->thread = std::make_unique<DelayedEventThread>(GetEventOfType(event.GetType()),
                                                        event.Clone(), delay,
                                                        qvt::DelayedEventSleepMs(delay, msPerCount), onDue);
    if (link->thread->Create() != wxTHREAD_NO_ERROR)
        return DelayedStart::CreateFailed;
    // After this function returns, m_pending is what keeps the link alive; without the entry the
    // callback's lock would fail and the event would be lost.
    m_pending.push_back(link);
    if (link->thread->Run() != wxTHREAD_NO_ERROR) {
        // Takes off the link just added: m_pending changes on the GUI thread alone, so it is still
        // the last one.
        m_pending.pop_back();
        return DelayedStart::StartFailed;
    }
    return DelayedStart::Started;
}

void CountEventState::prv_OnDelayedEventDue(const std::shared_ptr<DelayedLink>& link)
{
    const auto it = std::find(m_pending.begin(), m_pending.end(), link);
    // A link no longer listed has been dealt with already.
    if (it == m_pending.end())
        return;
    if (link->thread) {
        // Applying here rather than on the thread keeps writes to the held events on the GUI
        // thread.
        link->thread->ApplyToTarget();
        // The thread ends right after handing over; joining it here frees it.
        link->thread->Wait(wxTHREAD_WAIT_BLOCK);
        link->thread.reset();
    }
    link->state = nullptr;
    // The link parameter refers to the queued call's own pointer, not to the list's element, so it
    // outlasts the erase.
    m_pending.erase(it);
}

// A thread that has ended while its hand-over is still queued counts as pending but not as
// waiting.
int CountEventState::GetWaitingDelayedEventCount() const
{
    return static_cast<int>(std::count_if(m_pending.begin(), m_pending.end(), [](const auto& link) {
        return link->thread && link->thread->IsAlive();
    }));
}

void CountEventState::CancelDelayedEvents()
{
    for (const auto& link : m_pending) {
        // Cleared before the join: a thread may already have queued its hand-over, which runs
        // after this function and then finds no state.
        link->state = nullptr;
        link->StopAndJoin();
    }
    m_pending.clear();
}
