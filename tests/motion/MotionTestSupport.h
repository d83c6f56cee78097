#pragma once
// Small builders for motion tests: straight curve motions, motion controls of given counts, a stand-in for the
// set list's answers, and archive and JSON round trips.

#include "foundation/BoostArchive.h"
#include "motion/MOBezier.h"
#include "motion/MotionControl.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qvt::test {

// Answers the set list's queries for the life of the object.
class FakeSetQueries : public MotionSetQueries {
public:
    explicit FakeSetQueries(std::map<int, int> countsBySet = {}, float formatVersion = 0.9f)
        : counts(std::move(countsBySet)), version(formatVersion)
    {
        MotionSetQueries::Install(this);
    }
    ~FakeSetQueries() override { MotionSetQueries::Install(nullptr); }

    int GetCountsForSet(int set) const override
    {
        const auto it = counts.find(set);
        return it == counts.end() ? -1 : it->second;
    }
    float GetFormatVersion() const override { return version; }

    std::map<int, int> counts;
    float version;
};

inline std::shared_ptr<MOBezier> StraightMO(VECTOR3 from, VECTOR3 to, int counts = 8, int subset = 0)
{
    auto object = std::make_shared<MOBezier>();
    object->SetStartPoint(from);
    object->SetEndPoint(to);
    object->SetCounts(counts);
    object->SetSubset(subset);
    return object;
}

struct Piece {
    int subset;
    int counts;
    VECTOR3 from;
    VECTOR3 to;
    bool hold = false;
};

// A motion control of straight pieces, percents computed from their counts.
inline std::unique_ptr<MotionControl> MakeControl(const std::vector<Piece>& pieces)
{
    auto control = std::make_unique<MotionControl>();
    MotionControl::MOList list;
    for (const Piece& piece : pieces) {
        auto object = StraightMO(piece.from, piece.to, piece.counts, piece.subset);
        object->SetIsSubhold(piece.hold);
        list.push_back(object);
    }
    control->SetMOList(list);
    control->RecalculatePercents(control->GetTotalCounts());
    return control;
}

inline std::vector<int> CountsOf(const MotionControl& control)
{
    std::vector<int> counts;
    for (const auto& object : control.GetMOList())
        counts.push_back(object->GetCounts());
    return counts;
}

inline std::vector<int> SubsetsOf(const MotionControl& control)
{
    std::vector<int> subsets;
    for (const auto& object : control.GetMOList())
        subsets.push_back(object->GetSubset());
    return subsets;
}

// The invariants every edit keeps: counts add up, subsets never decrease, percents rise to 1.0 and the pieces
// join end to start.
inline void ExpectConsistent(const MotionControl& control, int totalCounts, const std::string& context)
{
    SCOPED_TRACE(context);
    ASSERT_GT(control.GetNumberOfMOs(), 0);
    EXPECT_EQ(control.GetTotalCounts(), totalCounts);
    const auto& list = control.GetMOList();
    float previousPercent = 0.0f;
    int sum = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        sum += list[i]->GetCounts();
        if (i > 0) {
            EXPECT_LE(list[i - 1]->GetSubset(), list[i]->GetSubset()) << "at " << i;
            const VECTOR3 end = list[i - 1]->GetPointAt(1.0f);
            const VECTOR3 start = list[i]->GetPointAt(0.0f);
            EXPECT_NEAR(end.x, start.x, 1e-4) << "gap before " << i;
            EXPECT_NEAR(end.y, start.y, 1e-4) << "gap before " << i;
        }
        EXPECT_GE(list[i]->GetPercentOfSet(), previousPercent) << "at " << i;
        EXPECT_NEAR(list[i]->GetPercentOfSet(), static_cast<float>(sum) / totalCounts, 1e-6) << "at " << i;
        previousPercent = list[i]->GetPercentOfSet();
    }
    EXPECT_EQ(list.back()->GetPercentOfSet(), 1.0f);
}

inline void ExpectPoint(const VECTOR3& actual, float x, float y, double tolerance = 1e-4)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

// The object as its archive form writes it.
inline std::string SaveText(const MotionObject& object)
{
    std::ostringstream out;
    {
        qvt::TextOArchive ar(out);
        object.Save(ar);
    }
    return out.str();
}

inline std::string ToJsonText(const rapidjson::Value& value)
{
    return JsonText(value);
}

} // namespace qvt::test
