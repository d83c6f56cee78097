#pragma once
// A fresh set list and performer list wired to a windowless timeline model for each test.

#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/AudioTestSupport.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/TimeAxisTestSupport.h"
#include "timing/TimelineModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <ostream>

// How test messages show a moment.
inline std::ostream& operator<<(std::ostream& out, const SetSubsetCount& value)
{
    return out << "(set " << value.GetSet() << ", count " << value.GetCount() << ", subset " << value.GetSubset()
               << ")";
}

namespace qvt::test {

inline bool SameMoment(const SetSubsetCount& a, const SetSubsetCount& b)
{
    return a.GetSet() == b.GetSet() && a.GetSubset() == b.GetSubset() && a.GetCount() == b.GetCount();
}

// Ticks playback at now, then every step ms, while it plays, for at most ms (now moves on with the ticks; the
// performer list's system clock is the test's to point at it); the moments (set, count) in the order they became
// current.
inline std::vector<std::pair<int, int>> TickPlayback(int64_t& now, int64_t ms, int64_t step = 10)
{
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    std::vector<std::pair<int, int>> moments;
    const int64_t end = now + ms;
    while (performers->IsPlaying() && now <= end) {
        performers->update(now);
        const std::pair<int, int> moment{sets->GetCurrentSet(), sets->GetCurrentCount()};
        if (moments.empty() || moments.back() != moment)
            moments.push_back(moment);
        now += step;
    }
    return moments;
}

class TimelineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseSilentAudio();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        sets = DrillSetListSingleton::GetInstance();
        model = std::make_unique<TimelineModel>();
        model->Install();
        performers = PerformerListSingleton::GetInstance();
        performers->SetTimeline(model.get());
    }
    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        model.reset();
        DrillSetListSingleton::DestroyInstance();
        DrillMediaCtrl::DestroyInstance();
    }

    // Builds the drill, makes (1, 0) current and lays the axis out.
    void Build(const std::vector<SetShape>& shapes)
    {
        BuildSets(*sets, shapes);
        Axis().CalculateSetAndCount();
        model->UpdatePlaybackRange();
    }

    TimeAxis& Axis() { return model->GetAxis(); }

    DrillSetListSingleton* sets = nullptr;
    PerformerListSingleton* performers = nullptr;
    std::unique_ptr<TimelineModel> model;
};

} // namespace qvt::test
