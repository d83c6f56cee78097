#pragma once
// A small drill and one performer walking it, for the tests of the performer's sets, events and moment.
//
// Sets (8 counts each): set 1 has subsets 0 and 1 (4 + 4 counts), sets 2 to 4 have one subset each.
// The performer: set 1 from (0,0) through (4,4) at count 4 to (8,0); set 2 holds 2 counts at (8,0) then goes to
// (8,8); set 3 goes to (0,8); set 4 holds at (0,8).
// Events: uniform "Red" at (1, 0), upper body 90 at (1, 3), pose 1711 at (2, 0), uniform "Blue" at (3, 4), all
// propagating.

#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "sets/DrillSetListFakes.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"

#include <memory>
#include <string>
#include <vector>

namespace qvt::test {

class PerformerDrillFixture : public SetListFixture {
protected:
    void SetUp() override
    {
        SetListFixture::SetUp();
        Build({{4, 4}, {8}, {8}, {8}});
        performer = std::make_shared<Performer>();
        performer->SetName("7");
        performer->AddSet(0);
        for (int set = 2; set <= 4; ++set)
            performer->AddSet(set);
        performer->SetPosition(VECTOR3(8, 0, 0), 2, 0);
        performer->SetPosition(VECTOR3(8, 8, 0), 3, 0);
        performer->SetPosition(VECTOR3(0, 8, 0), 4, 0);
        performer->InsertSubset(1, 1, 4);
        performer->SetPosition(VECTOR3(4, 4, 0), 1, 1);
        performer->SetSubholdStart(2, 0, 2);

        performer->SetCountEvent(1, 0, std::make_unique<CEUniformChange>("Red"));
        performer->SetCountEvent(1, 3, std::make_unique<CEAngleUpperBody>(90.0f));
        performer->SetCountEvent(2, 0, std::make_unique<CEInstrumentPose>(POSE_PLAYING));
        performer->SetCountEvent(3, 4, std::make_unique<CEUniformChange>("Blue"));
    }

    MotionControl& Path(int set) { return *performer->GetSetData(set)->GetMotionControl(); }
    CountControl& Events(int set) { return *Path(set).GetCountControl(); }
    CountEventState& Start(int set) { return *performer->GetSetData(set)->GetEventState(); }

    std::vector<int> RecordIds(int set)
    {
        std::vector<int> ids;
        for (const PerformerSubsetData& record : performer->GetSetData(set)->GetSubsetList())
            ids.push_back(record.GetId());
        return ids;
    }

    // Where the performer stands at a count, after moving there.
    VECTOR3 At(int set, int count)
    {
        performer->SetCurrentSetAndCount(set, count, false);
        performer->SetCurrentPosition(set, count);
        return performer->GetCurrentPosition().GetPosition();
    }

    std::shared_ptr<Performer> performer;
};

inline wxString UniformOf(const CountEventState& state)
{
    return state.GetUniformChange()->GetUniform();
}

} // namespace qvt::test
