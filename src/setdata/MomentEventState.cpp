#include "setdata/MomentEventState.h"

#include "setdata/CountEventState.h"

MomentEventState::MomentEventState() : m_own(std::make_unique<CountEventState>()) {}

MomentEventState::~MomentEventState() = default;

const CountEventState& MomentEventState::Get() const
{
    return m_shared ? *m_shared : *m_own;
}

CountEventState& MomentEventState::Own() const
{
    if (m_shared) {
        *m_own = *m_shared;
        m_shared.reset();
    }
    return *m_own;
}

void MomentEventState::Prefetch() const
{
    if (m_own)
        m_own->PrefetchForStep();
    if (m_shared)
        m_shared->PrefetchForStep();
}

void MomentEventState::Share(const std::shared_ptr<CountEventState>& state)
{
    if (m_own->GetPendingDelayedEventCount() > 0) {
        Reset(*state);
        return;
    }
    // Stepping within a set finds the same state again: leave its count of holders alone.
    if (m_shared != state)
        m_shared = state;
}

CountEventState& MomentEventState::Reset(const CountEventState& values)
{
    m_shared.reset();
    *m_own = values;
    return *m_own;
}

void MomentEventState::Assign(const MomentEventState& other)
{
    if (other.m_shared) {
        Share(other.m_shared);
        return;
    }
    Reset(*other.m_own);
}
