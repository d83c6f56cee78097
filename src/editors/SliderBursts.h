#pragma once
// One undo step for a burst of changes from one control (a slider dragged, a spin control's arrow held): a change
// that follows the control's previous one within the burst's gap joins the step that change took, as long as
// that step is still the newest of the history (nothing was undone or done in between); any other change takes a
// step of its own, staged before the change. The clock is given, so that the tests set the time.

#include "edits/EditCommit.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qvt::edits {
class History;
}

namespace qvt::editors {

class SliderBursts {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kGap{100};

    explicit SliderBursts(edits::History& history, std::function<Clock::time_point()> now = &Clock::now);
    ~SliderBursts();
    SliderBursts(const SliderBursts&) = delete;
    SliderBursts& operator=(const SliderBursts&) = delete;

    // Before a change from the control (any address that is its own): stages through stage (the state before
    // the change) and pushes a step labelled label, unless the change joins the control's burst. True when a step was pushed.
    bool BeforeChange(const void* control, const std::string& label,
                      const std::function<void(edits::EditCommit&)>& stage);
    // The clock from now on (a scenario's own, so that a drag's changes are a burst whatever the machine's load).
    void SetClock(std::function<Clock::time_point()> now) { m_now = std::move(now); }

private:
    struct Burst {
        Clock::time_point last;
        std::unique_ptr<edits::EditCommit> step;
    };
    edits::History& m_history;
    std::function<Clock::time_point()> m_now;
    std::map<const void*, Burst> m_bursts;
};

}  // namespace qvt::editors
