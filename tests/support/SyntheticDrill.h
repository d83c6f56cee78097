#pragma once
// A synthetic drill of any size for tests and benchmarks, built into the set list and performer list that exist:
// sets of 8 counts split into subsets of 4 and 4; every performer moves every set, by a curve, a rotation or a
// straight line in the first subset (turn by turn), and straight in the second; a few count events (or, when
// asked, the plain drill: one subset per set, straight moves, no events); and, when asked, standable box props that stand where performers pass, so that positions are lifted onto them.
// Everything is computed from the indices alone: the same shape gives the same drill, bit for bit.

#include "foundation/Bezier.h"
#include "foundation/SetMemory.h"
#include "performerlist/PerformerListSingleton.h"
#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/PerformerSetData.h"
#include "setdata/Prop.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"

#include <cmath>
#include <memory>
#include <vector>

namespace qvt::test {

struct SyntheticDrillShape {
    int performers = 500;
    int sets = 100;
    // Prop performers, added after the others.
    int props = 0;
    // The path objects made as a tool of the running program makes them, on the general heap, rather than in
    // their set's memory as opening the drill from its file puts them.
    bool sessionPaths = false;
    // The plainest drill of the size: one subset per set, every move a straight line, no count events.
    bool plain = false;
};

namespace synthetic {

// Where performer p stands at the start of subset `subset` of set s.
inline VECTOR3 Spot(int p, int set, int subset)
{
    const float x = static_cast<float>(p % 40) * 2.0f - 40.0f;
    const float y = static_cast<float>(p / 40) * 2.0f - 20.0f;
    const float wave = static_cast<float>(set * 2 + subset);
    return VECTOR3(x + std::sin(p * 0.37f + wave) * 3.0f, y + std::cos(p * 0.11f - wave) * 2.0f, 0.0f);
}

// The first subset of set s for performer p: a curve through a bent middle, a quarter turn about the midpoint, or
// the straight line it already has.
inline void ShapeFirstSubset(Performer& performer, int p, int set, bool sessionPaths = false)
{
    // The path objects in the set's memory, where opening the drill from its file puts them (SetMemory.h), or on
    // the general heap (set 0), where a tool makes them.
    qvt::SetMemoryScope memory(sessionPaths ? 0 : set);
    MotionControl* path = performer.GetSetData(set)->GetMotionControl();
    const VECTOR3 start = performer.GetPosition(set, 0);
    const VECTOR3 end = performer.GetPosition(set, 1);
    const VECTOR3 middle = (start + end) * 0.5f;
    switch ((p + set) % 3) {
    case 0: {
        auto curve = std::make_shared<Bezier>(
            std::vector<VECTOR3>{start, middle + VECTOR3(1.5f, -1.0f, 0.0f), end + VECTOR3(0.0f, 0.5f, 0.0f), end});
        curve->SetAllSegmentTypes(BezierPartCurve);
        curve->Recalculate();
        path->SetMOForSubset(std::make_shared<MOBezier>(curve), 0);
        break;
    }
    case 1: {
        auto rotation = std::make_shared<MORotate>();
        rotation->SetAngle(90);
        rotation->SetCenters(middle, middle);
        rotation->SetStartPoint(start);
        path->SetMOForSubset(rotation, 0);
        break;
    }
    default:
        break;
    }
    path->RecalculatePercents(8);
}

} // namespace synthetic

// Builds the drill into an empty drill (no performers; no sets, or the one set of 8 counts of a new drill).
inline void BuildSyntheticDrill(const SyntheticDrillShape& shape)
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    while (list->GetNumberOfSets() < shape.sets)
        list->AddNewSet(8, -1, false, true);
    for (int set = 1; set <= shape.sets && !shape.plain; ++set) {
        list->GetDrillSetAt(set)->SplitSubsetAt(4);
        list->GetDrillSetAt(set)->SetCurrentSubset(0);
    }

    std::vector<std::shared_ptr<Performer>> people;
    for (int p = 0; p < shape.performers; ++p) {
        const VECTOR3 first = synthetic::Spot(p, 1, 0);
        auto performer = performers->AddPerformer(first.x, first.y, p % 5 == 4 ? "Sally" : "James");
        for (int set = 1; set <= shape.sets; ++set) {
            if (set > 1)
                performer->SetPosition(synthetic::Spot(p, set, 0), set, 0);
            if (shape.plain)
                continue;
            performer->InsertSubset(set, 1, 4);
            performer->SetPosition(synthetic::Spot(p, set, 1), set, 1);
        }
        if (p % 7 == 3 && !shape.plain)
            performer->SetCountEvent(1 + p % shape.sets, 2, std::make_unique<CEAngleUpperBody>(static_cast<float>(p % 4) * 90.0f));
        people.push_back(performer);
    }
    for (int p = 0; p < shape.performers && !shape.plain; ++p)
        for (int set = 1; set <= shape.sets; ++set)
            synthetic::ShapeFirstSubset(*people[static_cast<size_t>(p)], p, set, shape.sessionPaths);

    // Props: wide, low platforms across the rows the performers walk, each set a little further on.
    for (int i = 0; i < shape.props; ++i) {
        const VECTOR3 at(static_cast<float>(i % 8) * 10.0f - 35.0f, static_cast<float>(i / 8) * 6.0f - 18.0f, 0.0f);
        auto carrier = performers->AddPerformer(at.x, at.y, "James");
        auto prop = std::make_unique<Prop>();
        prop->SetSize(VECTOR3(4.0f, 2.5f, 0.25f));
        prop->SetStandable(true);
        carrier->SetProp(std::move(prop));
        for (int set = 1; set <= shape.sets; ++set) {
            const VECTOR3 spot = at + VECTOR3(static_cast<float>(set % 3), 0.0f, 0.0f);
            carrier->SetPosition(spot, set, 0);
            carrier->InsertSubset(set, 1, 4);
            carrier->SetPosition(spot, set, 1);
        }
    }
    list->SetCurrentSetAndCount(1, 0);
}

} // namespace qvt::test
