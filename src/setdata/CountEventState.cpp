#include "setdata/CountEventState.h"

#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEAnimation.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"
#include "setdata/ThreadCountEvent.h"

#include <wx/app.h>

#include <algorithm>

using DelayedEventThread = ThreadCountEvent<CountEvent>;

// One pending delayed event. The thread and the state are touched on the GUI thread only; the thread itself
// reaches the link only to hand it to the GUI thread. The state clears its pointer when it goes away, so a
// hand-over already queued finds nothing to do.
struct CountEventState::DelayedLink {
    CountEventState* state = nullptr;
    std::unique_ptr<DelayedEventThread> thread;

    // Stops the thread (it ends without handing over) and waits for it.
    void StopAndJoin()
    {
        if (!thread)
            return;
        thread->RequestStop();
        thread->Wait(wxTHREAD_WAIT_BLOCK);
        thread.reset();
    }
};

CountEventState::CountEventState()
{
    m_events[0] = std::make_unique<CEAngleUpperBody>();
    m_events[1] = std::make_unique<CEAngleLowerBody>();
    m_events[2] = std::make_unique<CEEquipmentChange>();
    m_events[3] = std::make_unique<CEAnimation>();
    m_events[4] = std::make_unique<CEInstrumentPose>();
    m_events[5] = std::make_unique<CEMarchingTechnique>();
    m_events[6] = std::make_unique<CEUniformChange>();
    m_events[7] = std::make_unique<CEEquipmentTexture>();
}

CountEventState::CountEventState(const CountEventState& other)
    : m_selectionCount(other.m_selectionCount), m_holding(other.m_holding)
{
    for (int i = 0; i < kHeldEventCount; ++i)
        m_events[i] = other.m_events[i]->Clone();
}

CountEventState& CountEventState::operator=(const CountEventState& other)
{
    if (this == &other)
        return *this;
    for (int i = 0; i < kHeldEventCount; ++i)
        *m_events[i] = *other.m_events[i];
    m_selectionCount = other.m_selectionCount;
    return *this;
}

CountEventState::~CountEventState()
{
    CancelDelayedEvents();
}

int CountEventState::prv_PositionOfType(int type)
{
    if (type < CE_TYPE_ANGLE_UPPER_BODY || type > CE_TYPE_EQUIPMENT_TEXTURE)
        return -1;
    const int position = type - CE_TYPE_ANGLE_UPPER_BODY;
    return position > 2 ? position - 1 : position;
}

CountEvent* CountEventState::GetEventOfType(int type) const
{
    const int position = prv_PositionOfType(type);
    return position < 0 ? nullptr : m_events[position].get();
}

CEAngleUpperBody* CountEventState::GetAngleUpperBody() const
{
    return static_cast<CEAngleUpperBody*>(m_events[0].get());
}

CEAngleLowerBody* CountEventState::GetAngleLowerBody() const
{
    return static_cast<CEAngleLowerBody*>(m_events[1].get());
}

CEEquipmentChange* CountEventState::GetEquipmentChange() const
{
    return static_cast<CEEquipmentChange*>(m_events[2].get());
}

CEAnimation* CountEventState::GetAnimation() const
{
    return static_cast<CEAnimation*>(m_events[3].get());
}

CEInstrumentPose* CountEventState::GetInstrumentPose() const
{
    return static_cast<CEInstrumentPose*>(m_events[4].get());
}

CEMarchingTechnique* CountEventState::GetMarchingTechnique() const
{
    return static_cast<CEMarchingTechnique*>(m_events[5].get());
}

CEUniformChange* CountEventState::GetUniformChange() const
{
    return static_cast<CEUniformChange*>(m_events[6].get());
}

CEEquipmentTexture* CountEventState::GetEquipmentTexture() const
{
    return static_cast<CEEquipmentTexture*>(m_events[7].get());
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
    if (!parent.IsObject())
        parent.SetObject();
    parent.AddMember("eventState", state, allocator);
}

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
    std::weak_ptr<DelayedLink> weakLink = link;
    auto onDue = [weakLink] {
        // On the delayed-event thread: only queue the hand-over for the GUI thread.
        std::shared_ptr<DelayedLink> due = weakLink.lock();
        wxAppConsole* app = wxTheApp;
        if (!due || !app)
            return;
        app->CallAfter([due] {
            if (due->state)
                due->state->prv_OnDelayedEventDue(due);
        });
    };
    link->thread = std::make_unique<DelayedEventThread>(GetEventOfType(event.GetType()),
                                                        event.Clone(), delay,
                                                        qvt::DelayedEventSleepMs(delay, msPerCount), onDue);
    if (link->thread->Create() != wxTHREAD_NO_ERROR)
        return DelayedStart::CreateFailed;
    m_pending.push_back(link);
    if (link->thread->Run() != wxTHREAD_NO_ERROR) {
        m_pending.pop_back();
        return DelayedStart::StartFailed;
    }
    return DelayedStart::Started;
}

void CountEventState::prv_OnDelayedEventDue(const std::shared_ptr<DelayedLink>& link)
{
    const auto it = std::find(m_pending.begin(), m_pending.end(), link);
    if (it == m_pending.end())
        return;
    if (link->thread) {
        link->thread->ApplyToTarget();
        // The thread ends right after handing over; joining it here frees it.
        link->thread->Wait(wxTHREAD_WAIT_BLOCK);
        link->thread.reset();
    }
    link->state = nullptr;
    m_pending.erase(it);
}

int CountEventState::GetWaitingDelayedEventCount() const
{
    return static_cast<int>(std::count_if(m_pending.begin(), m_pending.end(), [](const auto& link) {
        return link->thread && link->thread->IsAlive();
    }));
}

void CountEventState::CancelDelayedEvents()
{
    for (const auto& link : m_pending) {
        link->state = nullptr;
        link->StopAndJoin();
    }
    m_pending.clear();
}
