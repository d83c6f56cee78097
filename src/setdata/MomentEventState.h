#pragma once
// A performer's count-event state at one moment (the current or the next count). Stepping through counts while
// editing mostly lands on a count where no event is replayed; the state there is the set's start state, which is
// then shared, not copied: a step of a large band writes one pointer per performer where it copied every event.
// The performer's own state takes over whenever something changes a state: an event replayed, a caller writing
// through Own() (which copies the shared state in first), or playback, whose delayed events are aimed at the own
// state.

#include <cstdint>
#include <memory>

class CountEventState;

class MomentEventState {
public:
    MomentEventState();
    ~MomentEventState();
    MomentEventState(const MomentEventState&) = delete;
    MomentEventState& operator=(const MomentEventState&) = delete;

    // The state in force, read without a copy.
    const CountEventState& Get() const;
    // The performer's own state, holding the values in force (copied in when the state was shared).
    CountEventState& Own() const;
    // The state becomes the shared one (never written through here). While delayed events are still aimed at
    // the own state it is copied in instead, so that they land on the state in force, as they always have.
    void Share(const std::shared_ptr<CountEventState>& state);
    // The own state becomes a copy of the values; the state is no longer shared.
    CountEventState& Reset(const CountEventState& values);
    // The state becomes a copy of the other's state in force; shared when that is shared.
    void Assign(const MomentEventState& other);
    bool IsShared() const { return m_shared != nullptr; }
    // Whether the own state may hold delayed events still to land: true from every hand-out of the own state for
    // writing (Own, Reset) until Share next finds it holds none. While it is false a step that shares the state
    // reads nothing of the own state.
    bool OwnMayBePending() const { return (m_own & kOwnWritten) != 0; }
    // The shared state in force; null when the own state is.
    const CountEventState* GetShared() const { return m_shared.get(); }
    // Prefetches (foundation/Prefetch.h) what a step reads of the own state and of the state in force (less the
    // uniform, where it is known to stand).
    void Prefetch(bool uniform = true) const;

private:
    static constexpr std::uintptr_t kOwnWritten = 1;
    CountEventState* OwnState() const { return reinterpret_cast<CountEventState*>(m_own & ~kOwnWritten); }
    // The own state, made with the moment state and deleted with it; its address's lowest bit (free, as the state's
    // alignment is more than 1) holds OwnMayBePending, so that the moment state stays the three words a performer's
    // step reads together.
    mutable std::uintptr_t m_own;
    // Mutable: taking the shared state into the own one changes no value.
    mutable std::shared_ptr<CountEventState> m_shared;
};
