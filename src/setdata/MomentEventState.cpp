#include "setdata/MomentEventState.h"

#include "setdata/CountEventState.h"

MomentEventState::MomentEventState()
    : m_own(reinterpret_cast<std::uintptr_t>(new CountEventState) | kOwnWritten)
{
    static_assert(alignof(CountEventState) > 1, "the lowest bit of the own state's address is a flag");
    static_assert(sizeof(MomentEventState) == 3 * sizeof(void*), "a performer's step reads three words");
}

MomentEventState::~MomentEventState()
{
    delete OwnState();
}

const CountEventState& MomentEventState::Get() const
{
    return m_shared ? *m_shared : *OwnState();
}

CountEventState& MomentEventState::Own() const
{
    CountEventState& own = *OwnState();
    if (m_shared) {
        own = *m_shared;
        m_shared.reset();
    }
    m_own |= kOwnWritten;
    return own;
}

void MomentEventState::Prefetch(bool uniform) const
{
    // Share looks for delayed events in the own state while some may be pending; the figure follows the state in
    // force.
    const CountEventState* own = OwnState();
    if (OwnMayBePending())
        own->PrefetchPending();
    (m_shared ? m_shared.get() : own)->PrefetchFollowed(uniform);
}

void MomentEventState::Share(const std::shared_ptr<CountEventState>& state)
{
    if (OwnMayBePending()) {
        if (OwnState()->GetPendingDelayedEventCount() > 0) {
            Reset(*state);
            return;
        }
        m_own &= ~kOwnWritten;
    }
    // Stepping within a set finds the same state again: leave its count of holders alone.
    if (m_shared != state)
        m_shared = state;
}

CountEventState& MomentEventState::Reset(const CountEventState& values)
{
    m_shared.reset();
    CountEventState& own = *OwnState();
    own = values;
    m_own |= kOwnWritten;
    return own;
}

void MomentEventState::Assign(const MomentEventState& other)
{
    if (other.m_shared) {
        Share(other.m_shared);
        return;
    }
    Reset(*other.OwnState());
}
