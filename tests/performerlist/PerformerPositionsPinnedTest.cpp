// Where every performer of a small synthetic drill stands at a table of moments, pinned to the positions the
// model gave before positions were sped up (props looked up over props only, points on curves found in a table
// of arc lengths): curves, quarter turns and straight moves, with performers lifted onto two standable props.

#include "performerlist/PerformerListFixture.h"
#include "support/SyntheticDrill.h"

#include <gtest/gtest.h>

namespace {

using qvt::test::PerformerListFixture;

// One pinned position: where a performer stands at a count of a set. The rows of one moment stand
// together, eight in a run, so the test moves the drill once for the run and then only reads.
struct MomentRow {
    int set;
    int count;
    // Looked up by name in the drill, so it has to match a performer that the fixture builds.
    const char* performer;
    // The third component is the height: 0.5 for a walker standing on a prop, 0 on the floor. The
    // carriers "7" and "8" stay at 0 in every row.
    VECTOR3 position;
};

// Six walkers ("1" to "6") and two prop carriers ("7", "8") over four sets.
const MomentRow kMomentRows[] = {
        {1, 0, "1", {-37.2721062f, -20.8322945f, 0.0f}},
        {1, 0, "2", {-35.908165f, -20.6276207f, 0.0f}},
        {1, 0, "3", {-34.8273468f, -20.4153614f, 0.5f}},
        {1, 0, "4", {-33.9052391f, -20.198082f, 0.5f}},
        {1, 0, "5", {-32.9959564f, -19.9784069f, 0.5f}},
        {1, 0, "6", {-31.9518757f, -19.7589951f, 0.5f}},
        {1, 0, "7", {-34.0f, -18.0f, 0.0f}},
        {1, 0, "8", {-24.0f, -18.0f, 0.0f}},
        {1, 2, "1", {-38.0346336f, -20.179472f, 0.0f}},
        {1, 2, "2", {-37.2937241f, -21.2823277f, 0.0f}},
        {1, 2, "3", {-35.6957779f, -22.0286884f, 0.0f}},
        {1, 2, "4", {-34.8641472f, -19.5174274f, 0.5f}},
        {1, 2, "5", {-33.9576569f, -20.824791f, 0.0f}},
        {1, 2, "6", {-31.2391262f, -21.7489223f, 0.0f}},
        {1, 2, "7", {-34.0f, -18.0f, 0.0f}},
        {1, 2, "8", {-24.0f, -18.0f, 0.0f}},
        {1, 5, "1", {-40.2500839f, -21.8118095f, 0.0f}},
        {1, 5, "2", {-39.2159271f, -21.8191624f, 0.0f}},
        {1, 5, "3", {-38.0172005f, -21.8045235f, 0.0f}},
        {1, 5, "4", {-36.5454559f, -21.768074f, 0.0f}},
        {1, 5, "5", {-34.7291946f, -21.7102509f, 0.0f}},
        {1, 5, "6", {-32.5435562f, -21.6317558f, 0.0f}},
        {1, 5, "7", {-33.75f, -18.0f, 0.0f}},
        {1, 5, "8", {-23.75f, -18.0f, 0.0f}},
        {2, 1, "1", {-42.4220009f, -20.8386345f, 0.0f}},
        {2, 1, "2", {-39.5092239f, -21.8520794f, 0.0f}},
        {2, 1, "3", {-38.6020355f, -21.819437f, 0.0f}},
        {2, 1, "4", {-36.2037125f, -21.3166046f, 0.0f}},
        {2, 1, "5", {-32.6843414f, -22.1736794f, 0.0f}},
        {2, 1, "6", {-30.8752155f, -22.4102097f, 0.0f}},
        {2, 1, "7", {-33.0f, -18.0f, 0.0f}},
        {2, 1, "8", {-23.0f, -18.0f, 0.0f}},
        {2, 3, "1", {-42.7251816f, -19.901329f, 0.0f}},
        {2, 3, "2", {-40.0505867f, -19.6097851f, 0.0f}},
        {2, 3, "3", {-37.7240906f, -21.7248707f, 0.0f}},
        {2, 3, "4", {-35.079216f, -20.4953709f, 0.5f}},
        {2, 3, "5", {-31.2321167f, -20.5440998f, 0.0f}},
        {2, 3, "6", {-29.6953068f, -22.8006592f, 0.0f}},
        {2, 3, "7", {-33.0f, -18.0f, 0.0f}},
        {2, 3, "8", {-23.0f, -18.0f, 0.0f}},
        {2, 6, "1", {-41.8575096f, -18.7561684f, 0.0f}},
        {2, 6, "2", {-39.0571213f, -18.8996277f, 0.0f}},
        {2, 6, "3", {-36.1136627f, -19.0563889f, 0.5f}},
        {2, 6, "4", {-33.1548157f, -19.224556f, 0.5f}},
        {2, 6, "5", {-30.31036f, -19.4020996f, 0.5f}},
        {2, 6, "6", {-27.6945896f, -19.5868683f, 0.5f}},
        {2, 6, "7", {-34.0f, -18.0f, 0.0f}},
        {2, 6, "8", {-24.0f, -18.0f, 0.0f}},
        {3, 4, "1", {-38.0290413f, -18.4921951f, 0.5f}},
        {3, 4, "2", {-36.6444397f, -19.4525032f, 0.5f}},
        {3, 4, "3", {-33.0194664f, -18.2417889f, 0.5f}},
        {3, 4, "4", {-31.0977821f, -18.1477699f, 0.5f}},
        {3, 4, "5", {-29.1759014f, -18.1075974f, 0.0f}},
        {3, 4, "6", {-28.3690548f, -18.0277634f, 0.5f}},
        {3, 4, "7", {-35.0f, -18.0f, 0.0f}},
        {3, 4, "8", {-25.0f, -18.0f, 0.0f}},
        {3, 7, "1", {-37.2812042f, -19.8412991f, 0.5f}},
        {3, 7, "2", {-35.3791084f, -19.6432819f, 0.5f}},
        {3, 7, "3", {-33.8317413f, -19.4495773f, 0.5f}},
        {3, 7, "4", {-32.5778313f, -19.2625237f, 0.5f}},
        {3, 7, "5", {-31.5164108f, -19.0843868f, 0.5f}},
        {3, 7, "6", {-30.5204411f, -18.9173164f, 0.5f}},
        {3, 7, "7", {-34.25f, -18.0f, 0.0f}},
        {3, 7, "8", {-24.25f, -18.0f, 0.0f}},
        {4, 2, "1", {-37.0319252f, -20.2910004f, 0.5f}},
        {4, 2, "2", {-35.3906288f, -20.0720215f, 0.5f}},
        {4, 2, "3", {-34.1024971f, -19.8521729f, 0.5f}},
        {4, 2, "4", {-33.0711823f, -19.6341095f, 0.5f}},
        {4, 2, "5", {-32.1655807f, -19.4204693f, 0.5f}},
        {4, 2, "6", {-31.2375698f, -19.2138348f, 0.5f}},
        {4, 2, "7", {-34.0f, -18.0f, 0.0f}},
        {4, 2, "8", {-24.0f, -18.0f, 0.0f}},
};

// Carries no set number because the test that reads these rows places performers in set 2 only.
// Rows with the same fraction have to stay together, as the test places the drill again whenever
// the fraction changes.
struct FractionRow {
    // Runs from 0 at the set's start towards 1 at its end. Carrier "7" shows the scale: it holds
    // at -33 through 0.3, and at 0.55 it is a tenth of the way through the second half, so it has
    // gone 0.2 of its 2 units to -33.2.
    double fraction;
    const char* performer;
    VECTOR3 position;
};

// Set 2 at fractions of its length, as playback asks: props placed first, then the others.
const FractionRow kFractionRows[] = {
        {0, "1", {-42.2704086f, -21.3072872f, 0.0f}},
        {0, "2", {-40.8258667f, -21.4655476f, 0.0f}},
        {0, "3", {-38.9988556f, -21.6060925f, 0.0f}},
        {0, "4", {-36.7659645f, -21.7272224f, 0.0f}},
        {0, "5", {-34.1587143f, -21.8274746f, 0.0f}},
        {0, "6", {-31.2592926f, -21.9056358f, 0.0f}},
        {0, "7", {-33.0f, -18.0f, 0.0f}},
        {0, "8", {-23.0f, -18.0f, 0.0f}},
        {0.3, "1", {-42.6342278f, -20.1825199f, 0.0f}},
        {0.3, "2", {-39.5960999f, -20.3003483f, 0.0f}},
        {0.3, "3", {-37.9754181f, -21.8274708f, 0.0f}},
        {0.3, "4", {-35.4165649f, -20.7417412f, 0.0f}},
        {0.3, "5", {-31.0811157f, -21.4387131f, 0.0f}},
        {0.3, "6", {-30.077095f, -22.7856483f, 0.0f}},
        {0.3, "7", {-33.0f, -18.0f, 0.0f}},
        {0.3, "8", {-23.0f, -18.0f, 0.0f}},
        {0.55, "1", {-42.6729202f, -19.2973747f, 0.0f}},
        {0.55, "2", {-40.1109161f, -19.4972401f, 0.0f}},
        {0.55, "3", {-37.2632103f, -19.7031822f, 0.0f}},
        {0.55, "4", {-34.2445335f, -19.912714f, 0.5f}},
        {0.55, "5", {-31.1927605f, -20.1233006f, 0.5f}},
        {0.55, "6", {-28.2502422f, -20.3323956f, 0.0f}},
        {0.55, "7", {-33.2000008f, -18.0f, 0.0f}},
        {0.55, "8", {-23.2000008f, -18.0f, 0.0f}},
        {0.999, "1", {-40.8423233f, -18.082365f, 0.0f}},
        {0.999, "2", {-37.7451515f, -18.1556015f, 0.5f}},
        {0.999, "3", {-34.682476f, -18.251133f, 0.5f}},
        {0.999, "4", {-31.7981148f, -18.3678017f, 0.5f}},
        {0.999, "5", {-29.211771f, -18.5042038f, 0.0f}},
        {0.999, "6", {-27.0028019f, -18.6586838f, 0.5f}},
        {0.999, "7", {-34.9959984f, -18.0f, 0.0f}},
        {0.999, "8", {-24.9960003f, -18.0f, 0.0f}},
};

// Gives both tests the same drill and the same check. The tests differ in how they place
// performers: one through the current set and count, the other by calling each performer directly.
class PerformerPositionsPinnedTest : public PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        // Built after the base fixture is set up. The numbers fit the tables: six walkers, four
        // sets and two props, so changing one of them invalidates the pinned rows.
        qvt::test::BuildSyntheticDrill({6, 4, 2});
    }

    // Only reads where the performer stands now and moves nothing, so the caller must have placed
    // the drill at the row's moment first.
    void ExpectAt(const char* name, const VECTOR3& expected)
    {
        SCOPED_TRACE(name);
        const VECTOR3 p = list->GetPerformerByName(std::string(name))->GetCurrentPosition().GetPosition();
        // Compares within 4 float steps, about 0.000015 for a coordinate near -37, while an
        // expected 0 leaves practically no tolerance. A mismatch doesn't end the loop, so one run
        // reports all the components that moved.
        for (int c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(p[c], expected[c]) << "component " << c;
    }
};

TEST_F(PerformerPositionsPinnedTest, EveryPerformerAtEveryMoment)
{
    const MomentRow* previous = nullptr;
    for (const MomentRow& row : kMomentRows) {
        SCOPED_TRACE(testing::Message() << "set " << row.set << " count " << row.count);
        // Moves the drill on the first row, which has no predecessor, and when the set or count
        // changes. From {1, 0, "8"} to {1, 2, "1"} the count differs, so the drill moves; the
        // seven rows after that reuse the placement.
        if (!previous || previous->set != row.set || previous->count != row.count)
            sets->SetCurrentSetAndCount(row.set, row.count);
        // The loop variable is a reference into the static table, so this address stays valid in
        // the next pass; a copy of the row would not outlive its own.
        previous = &row;
        ExpectAt(row.performer, row.position);
    }
}

TEST_F(PerformerPositionsPinnedTest, EveryPerformerAtFractionsOfASet)
{
    // Lies outside the range of fractions, so the first row, at fraction 0, also places the
    // performers.
    double placed = -1.0;
    for (const FractionRow& row : kFractionRows) {
        SCOPED_TRACE(testing::Message() << "fraction " << row.fraction);
        // Exact comparison of doubles works here because rows of one group repeat the same literal
        // and nothing is computed.
        if (row.fraction != placed) {
            // Two passes over the performers, props in the first. A walker's height depends on
            // where the props stand, and "7" moves from -33.2 to about -35 between 0.55 and 0.999,
            // so a walker placed earlier could be measured against the prop's old place.
            for (const bool props : {true, false})
                for (const auto& performer : PerformerListSingleton::GetPerformers())
                    if (performer->IsProp() == props)
                        performer->SetCurrentPositionAtPercent(2, row.fraction);
            placed = row.fraction;
        }
        ExpectAt(row.performer, row.position);
    }
}

} // namespace
