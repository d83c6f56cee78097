// Where a performer's data of a set lies: in that set's memory (foundation/SetMemory.h), so that a step through the
// drill reads one set's data of the whole band together, as the performer builds its sets, as its edits make new
// path objects and count events, and as either drill format reads them back.

#include "foundation/BoostArchive.h"
#include "foundation/SetMemory.h"
#include "motion/MOBezier.h"
#include "performers/PerformerDrillFixture.h"
#include "support/PerformerJsonCopy.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using qvt::SetMemory;
using qvt::test::PerformerDrillFixture;

namespace {

class PerformerSetMemoryTest : public PerformerDrillFixture {
protected:
    void SetUp() override
    {
        if (!SetMemory::Enabled())
            GTEST_SKIP() << "this build keeps the general heap alone";
        PerformerDrillFixture::SetUp();
    }

    // What a step reads of each set: the set's record, its path objects (with their curves when the performer
    // made them), its count events.
    static void ExpectEachSetInItsMemory(const Performer& read, bool curves = true)
    {
        ASSERT_EQ(read.GetNumberOfSets(), 4);
        for (int set = 1; set <= read.GetNumberOfSets(); ++set) {
            SCOPED_TRACE(set);
            const PerformerSetData* data = read.GetSetData(set);
            EXPECT_EQ(SetMemory::SetOf(data), set);
            const MotionControl& path = *data->GetMotionControl();
            for (int i = 0; i < path.GetNumberOfMOs(); ++i) {
                const MotionObject* object = path.GetMOAt(i).get();
                EXPECT_EQ(SetMemory::SetOf(object), set) << "object " << i;
                if (const auto* curve = dynamic_cast<const MOBezier*>(object); curves && curve && !curve->IsStraight()) {
                    EXPECT_EQ(SetMemory::SetOf(curve->GetBezier().get()), set) << "curve " << i;
                }
            }
            for (const auto& entry : path.GetCountControl()->GetCountObjects())
                EXPECT_EQ(SetMemory::SetOf(entry.second.get()), set) << "count " << entry.first;
        }
    }
};

TEST_F(PerformerSetMemoryTest, EachSetsDataLiesInItsSetsMemoryAsBuiltAndAsReadFromEitherFormat)
{
    // A curve given by a later edit, in set 3: the path object is the performer's, the curve the caller's until
    // the drill is read again.
    performer->SetPath(3, std::make_shared<Bezier>(std::vector<VECTOR3>{VECTOR3(8, 8, 0), VECTOR3(6, 10, 0),
                                                                         VECTOR3(2, 10, 0), VECTOR3(0, 8, 0)}),
                       0);
    {
        SCOPED_TRACE("built");
        ExpectEachSetInItsMemory(*performer, false);
    }
    {
        SCOPED_TRACE("json");
        ExpectEachSetInItsMemory(*PerformerJsonCopy(*performer));
    }
    {
        SCOPED_TRACE("archive");
        std::ostringstream out;
        {
            qvt::TextOArchive ar(out);
            const Performer& written = *performer;
            ar << written;
        }
        std::istringstream in(out.str());
        qvt::TextIArchive ar(in);
        auto read = std::make_shared<Performer>();
        ar >> *read;
        ExpectEachSetInItsMemory(*read);
    }
}

} // namespace
