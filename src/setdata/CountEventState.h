#pragma once
// The value in force of every count-event kind for one performer: one held event of each of the eight kinds,
// at fixed positions, plus the counter of selected timeline marks that include the performer.
//
// The held events are never replaced, only assigned to, so a pointer to one stays valid for the life of the
// state. They live inside the state, in one block with it: every change of the moment copies a performer's states
// whole, and for a large band the cost of that copy is the cost of reaching the memory.
//
// During playback the state also owns the delayed-event threads aimed at its held events; they hand their events
// back to the GUI thread, and the state stops and joins them when it is destroyed, so a pending delayed event
// never writes into a state that is gone.
//
// JSON form: "eventState", an object to which every held event, in position order, adds its own member. The
// counter is not written. The state has no archive form of its own.

#include "foundation/Prefetch.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEAnimation.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountEvent.h"

#include <rapidjson/document.h>

#include <array>
#include <memory>
#include <vector>

class CountEventState {
public:
    static constexpr int kHeldEventCount = 8;

    // Counter 0, the default event of every kind.
    CountEventState();
    // Clones of the other's held events, its counter and its holding flag; no delayed events.
    CountEventState(const CountEventState& other);
    // Each held event is assigned from the other's at the same position, then the counter is copied (not the
    // holding flag). Delayed events already aimed at this state stay.
    CountEventState& operator=(const CountEventState& other);
    // Stops and joins the delayed events aimed at this state; none of them applies.
    ~CountEventState();

    // The held event of a type: 1700..1702 at positions 0..2, 1704..1708 at 3..7, 1703 at position 2 (the
    // equipment change). Null for codes below 1700 or above 1708.
    CountEvent* GetEventOfType(int type) const;
    CEAngleUpperBody* GetAngleUpperBody() const;
    CEAngleLowerBody* GetAngleLowerBody() const;
    CEEquipmentChange* GetEquipmentChange() const;
    CEAnimation* GetAnimation() const;
    CEInstrumentPose* GetInstrumentPose() const;
    CEMarchingTechnique* GetMarchingTechnique() const;
    CEUniformChange* GetUniformChange() const;
    CEEquipmentTexture* GetEquipmentTexture() const;

    // Whether every held event has the same values as the other's (floats bit for bit, so that a state taken for
    // another writes the same file) and the counters agree.
    bool HoldsSameAs(const CountEventState& other) const;

    // The held event of the event's type takes its values; the state keeps no reference to the event.
    void ApplyEvent(const CountEvent& event);
    void ApplyEvent(const CountEvent* event)
    {
        if (event)
            ApplyEvent(*event);
    }

    // How many selected performance-event marks of the timeline include this performer.
    int GetSelectionCount() const { return m_selectionCount; }
    void SetSelectionCount(int count) { m_selectionCount = count; }
    void IncrementSelection() { ++m_selectionCount; }
    void DecrementSelection() { --m_selectionCount; }

    // Whether the performer holds its position at the moment shown (kept by the performer).
    bool IsHolding() const { return m_holding; }
    void SetHolding(bool holding) { m_holding = holding; }

    // Adds "eventState" to the parent object.
    void EmitJsonRapid(rapidjson::Value& parent, rapidjson::Document::AllocatorType& allocator) const;
    // Every held event reads its member from the "eventState" object; absent members leave their event as it is.
    void ImportJsonRapid(const rapidjson::Value& object);

    // Delayed events (GUI thread).
    enum class DelayedStart {
        Started,       // a thread waits out the delay and hands the event back to the GUI thread
        AppliedAtOnce, // no application object to hand it back to: applied now
        CreateFailed,  // the thread could not be created; nothing applied
        StartFailed,   // the thread could not be started; nothing applied
    };
    // Schedules a copy of the event to be applied after delay counts at msPerCount milliseconds per count.
    DelayedStart StartDelayedEvent(const CountEvent& event, double delay, long long msPerCount);
    // Stops and joins every pending delayed event of this state; none of them applies.
    void CancelDelayedEvents();
    // The delayed events scheduled on this state that have not been applied or cancelled yet.
    int GetPendingDelayedEventCount() const { return static_cast<int>(m_pending.size()); }
    // Prefetches (foundation/Prefetch.h) what a step reads of a state: the list of those (of a performer's own
    // state only), and the pose and uniform the figure follows (of the state in force; the pose alone where the
    // uniform is known to stand).
    void PrefetchPending() const { qvt::PrefetchLine(&m_pending); }
    void PrefetchFollowed(bool uniform = true) const
    {
        qvt::PrefetchObject(&m_instrumentPose);
        if (uniform)
            qvt::PrefetchObject(&m_uniformChange);
    }
    // Of those, the ones still waiting out their delay (the others have handed their event to the GUI thread).
    int GetWaitingDelayedEventCount() const;

private:
    struct DelayedLink;

    void prv_OnDelayedEventDue(const std::shared_ptr<DelayedLink>& link);
    static int prv_PositionOfType(int type);

    // The held events, and the same events by position.
    CEAngleUpperBody m_angleUpperBody;
    CEAngleLowerBody m_angleLowerBody;
    CEEquipmentChange m_equipmentChange;
    CEAnimation m_animation;
    CEInstrumentPose m_instrumentPose;
    CEMarchingTechnique m_marchingTechnique;
    CEUniformChange m_uniformChange;
    CEEquipmentTexture m_equipmentTexture;
    std::array<CountEvent*, kHeldEventCount> m_events;

    int m_selectionCount = 0;
    bool m_holding = false;
    std::vector<std::shared_ptr<DelayedLink>> m_pending;
};
