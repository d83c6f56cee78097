/*
 * Merges a control's rapid changes into one undo step, from the time and step remembered for each
 * control.
 */
#include "editors/SliderBursts.h"

#include "edits/History.h"

namespace qvt::editors {

SliderBursts::SliderBursts(edits::History& history, std::function<Clock::time_point()> now)
    : m_history(history), m_now(std::move(now))
{
}

SliderBursts::~SliderBursts() = default;

bool SliderBursts::BeforeChange(const void* control, const std::string& label,
                                const std::function<void(edits::EditCommit&)>& stage)
{
    const Clock::time_point now = m_now();
    Burst& burst = m_bursts[control];
    // Changes at 0, 80 and 160 ms share a step, since last moves along; one exactly 100 ms later
    // does not join.
    const bool joins = burst.step && burst.step->IsNewestStep() && now - burst.last < kGap;
    burst.last = now;
    if (joins)
        return false;
    burst.step = std::make_unique<edits::EditCommit>(label, m_history.GetStack());
    stage(*burst.step);
    return burst.step->Push();
}

}  // namespace qvt::editors
