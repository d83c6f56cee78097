/*
 * Keeps a set's path as an ordered list of motions, answers where a performer is along it, and
 * edits, copies and stores the list. Each motion carries a subset number, its counts and
 * percentOfSet, the fraction of the set at which it ends. A query finds the motion by count or by
 * fraction, prv_LocalFraction turns the set's fraction into the motion's own, and the motion gives
 * the point or angle. The searches rely on subset numbers that rise along the list and on percents
 * that match the counts, so RecalculatePercents has to follow an edit of counts; several edits
 * call it themselves.
 */
#include "motion/MotionControl.h"

#include "foundation/BoostArchive.h"
#include "foundation/Prefetch.h"
#include "motion/MOBezier.h"
#include "setdata/CountControl.h"
#include "sets/DrillSet.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/log.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A move's counts as a file gives them, held so that the moves of the set add up to no more than a set can hold
// (DrillSet::kMostCounts), counting from the counts of the moves before it; -1 (the rest of the set, in old files)
// stays.
int HeldMoveCounts(int counts, int before)
{
    // The upper bound is what the earlier moves left over, so a move that comes once the set is
    // full is held at 0. std::clamp needs its low bound no higher than its high one, so `before`
    // must not exceed kMostCounts.
    return counts == -1 ? counts : std::clamp(counts, 0, DrillSet::kMostCounts - before);
}

} // namespace

MotionControl::MotionControl()
{
    // A new control already has one curve, so indexing the first motion works before anything is
    // loaded.
    objects.push_back(std::make_shared<MOBezier>());
}

MotionControl::~MotionControl() = default;

MotionControl& MotionControl::operator=(const MotionControl& other)
{
    // Without this check the clear below would empty the very list that is about to be copied.
    if (&other == this)
        return *this;
    countControl = other.countControl;
    objects.clear();
    // The motions are cloned, so editing this list later leaves the other control's paths alone.
    for (const MotionObject::Ptr& object : other.objects)
        objects.push_back(object->Clone());
    return *this;
}

// ---- List and counts ------------------------------------------------------------------------------------------

void MotionControl::SetMOList(const MOList& list)
{
    // The pointers themselves are taken over, not clones, so a later change to a motion shows in
    // the caller's list too. An empty list is ignored and the present motions stay.
    if (!list.empty())
        objects = list;
}

int MotionControl::GetTotalCounts() const
{
    int total = 0;
    for (const MotionObject::Ptr& object : objects)
        total += object->GetCounts();
    return total;
}

int MotionControl::GetCountsForSubset(int subset) const
{
    int total = 0;
    // Stopping at the first higher subset is right only while subset numbers rise along the list.
    for (const MotionObject::Ptr& object : objects) {
        if (object->GetSubset() > subset)
            break;
        if (object->GetSubset() == subset)
            total += object->GetCounts();
    }
    return total;
}

// Percents are cumulative: counts 4, 4, 8 with a total of 16 give 0.25, 0.5 and 1.0. The last
// motion takes whatever counts are left, so counts 4, 4, 5 with the same total become 4, 4, 8. A
// motion with -1 counts also takes the rest and ends at 1.0. With a total of 0 each percent is
// 1.0, which avoids the division.
void MotionControl::RecalculatePercents(int totalCounts)
{
    int remaining = totalCounts;
    int sum = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        MotionObject& object = *objects[i];
        sum += object.GetCounts();
        if (object.GetCounts() == -1 || i + 1 == objects.size()) {
            object.SetPercentOfSet(1.0f);
            object.SetCounts(remaining);
        } else {
            remaining -= object.GetCounts();
            object.SetPercentOfSet(totalCounts == 0 ? 1.0f
                                                    : static_cast<float>(sum) / static_cast<float>(totalCounts));
        }
    }
}

// A fraction that falls exactly on a boundary belongs to the motion that ends there: with percents
// 0.25, 0.5, 1.0, fraction 0.25 gives index 0 and 0.3 gives index 1. Past the last percent the
// last index is returned. An empty list gives -1, so callers test for that before indexing.
int MotionControl::GetMOIndexAtPercent(float fraction) const
{
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->GetPercentOfSet() >= fraction)
            return static_cast<int>(i);
    return GetNumberOfMOs() - 1;
}

int MotionControl::GetMOIndexAtCount(int count, int& endCount) const
{
    int cumulative = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        cumulative += objects[i]->GetCounts();
        // The strict comparison gives a boundary count to the motion that starts there, the
        // opposite of GetMOIndexAtPercent. With counts 4, 4, 8, count 4 gives index 1 and endCount
        // 8. A motion of no counts is passed over for a count of 0 or more.
        if (cumulative > count) {
            endCount = cumulative;
            return static_cast<int>(i);
        }
    }
    // At or past the end of the set the last motion is returned, with endCount as the set's total.
    endCount = cumulative;
    return GetNumberOfMOs() - 1;
}

int MotionControl::GetMOIndexAtCount(int count, float& localFraction) const
{
    int startCount = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const int counts = objects[i]->GetCounts();
        if (startCount + counts > count) {
            // With counts 4, 4, 8, count 6 gives index 1 and (6 - 4) / 4 = 0.5. Counts can be 0
            // here only when `count` is negative, since otherwise startCount has not yet passed
            // it.
            localFraction = counts == 0 ? 0.0f
                                        : static_cast<float>(count - startCount) / static_cast<float>(counts);
            return static_cast<int>(i);
        }
        startCount += counts;
    }
    // Past the end localFraction is left as the caller set it, so a caller has to give it a value
    // first.
    return GetNumberOfMOs() - 1;
}

bool MotionControl::IsMOStartAtCount(int count, int& index) const
{
    int startCount = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Where motions of no counts share a start, the first of them is reported. The end of the
        // last motion is not a start, so the set's total gives false unless a motion of no counts
        // begins there.
        if (startCount == count) {
            index = static_cast<int>(i);
            return true;
        }
        if (startCount > count)
            break;
        startCount += objects[i]->GetCounts();
    }
    index = 0;
    return false;
}

int MotionControl::prv_StartCountOf(int index) const
{
    int start = 0;
    // An index past the list gives the counts of the whole list rather than an error.
    for (int i = 0; i < index && i < GetNumberOfMOs(); ++i)
        start += objects[static_cast<size_t>(i)]->GetCounts();
    return start;
}

// ---- Subsets --------------------------------------------------------------------------------------------------

bool MotionControl::FindSubset(int subset, int& index) const
{
    // Finds the first motion of the subset, which is its hold when it begins with one. The search
    // ends at the first higher number, so it depends on rising subsets.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->GetSubset() == subset) {
            index = static_cast<int>(i);
            return true;
        }
        if (objects[i]->GetSubset() > subset)
            break;
    }
    // A failed search still sets index 0. GetStartPointOfSubset and StraightenPathOfSubset ignore
    // the result and so fall back to the first motion of the list.
    index = 0;
    return false;
}

bool MotionControl::HasSubset(int subset) const
{
    int index = 0;
    return FindSubset(subset, index);
}

int MotionControl::GetLastIndexOfSubset(int subset) const
{
    for (int i = GetNumberOfMOs() - 1; i >= 0; --i)
        if (objects[static_cast<size_t>(i)]->GetSubset() == subset)
            return i;
    return -1;
}

// Gives the first moving object of the subset, or failing that the first moving object of the
// nearest lower subset above 0: with subsets 0, 2, 5, asking for 4 gives the one of subset 2. If
// neither is found, index 0 is returned whatever it is. The result may therefore belong to another
// subset, and callers read its number from the object instead of assuming the one they asked for.
MotionObject::Ptr MotionControl::GetMOForSubset(int subset, int& index) const
{
    if (objects.empty()) {
        index = -1;
        return MotionObject::Ptr();
    }
    size_t best = 0;
    int bestSubset = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const MotionObject& object = *objects[i];
        if (object.IsSubhold())
            continue;
        if (object.GetSubset() == subset) {
            best = i;
            break;
        }
        if (object.GetSubset() > subset)
            break;
        if (object.GetSubset() > bestSubset) {
            best = i;
            bestSubset = object.GetSubset();
        }
    }
    index = static_cast<int>(best);
    return objects[best];
}

int MotionControl::GetNextSubset(int subset, int& index) const
{
    // The index is the first motion of the next higher subset; numbers may have gaps, so the
    // subset is returned and not assumed to be subset + 1.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->GetSubset() > subset) {
            index = static_cast<int>(i);
            return objects[i]->GetSubset();
        }
    }
    index = -1;
    return -1;
}

int MotionControl::GetPreviousSubset(int subset, int& index) const
{
    // Searching from the back makes the index the last motion of the previous subset, the one that
    // touches this subset's start.
    for (int i = GetNumberOfMOs() - 1; i >= 0; --i) {
        if (objects[static_cast<size_t>(i)]->GetSubset() < subset) {
            index = i;
            return objects[static_cast<size_t>(i)]->GetSubset();
        }
    }
    index = -1;
    return -1;
}

int MotionControl::GetLastSubset(int& index) const
{
    index = GetNumberOfMOs() - 1;
    return objects.empty() ? -1 : objects.back()->GetSubset();
}

int MotionControl::GetNumberOfSubsets() const
{
    // Counts each rise in the subset number, so a hold beside its move adds nothing: 0, 0, 2, 5
    // gives 3.
    int highest = -1;
    int number = 0;
    for (const MotionObject::Ptr& object : objects) {
        if (object->GetSubset() > highest) {
            highest = object->GetSubset();
            ++number;
        }
    }
    return number;
}

VECTOR3 MotionControl::GetStartPointOfSubset(int subset) const
{
    if (objects.empty())
        return VECTOR3();
    int index = 0;
    FindSubset(subset, index);
    return objects[static_cast<size_t>(index)]->GetPointAt(0.0f);
}

bool MotionControl::prv_FindSubsetAtOrBelow(int subset, int& found, int& index) const
{
    // Finds the highest subset not above the one asked for, and its first motion: with subsets 0,
    // 2, 2, 5, asking for 4 gives subset 2 at index 1. The flag keeps the comparison from using
    // the caller's `found` before it is set here. When even the first subset is too high, both
    // outputs stay as they were.
    bool any = false;
    for (size_t i = 0; i < objects.size(); ++i) {
        const int current = objects[i]->GetSubset();
        if (current > subset)
            break;
        if (!any || current != found) {
            found = current;
            index = static_cast<int>(i);
            any = true;
        }
    }
    return any;
}

// ---- Evaluation -----------------------------------------------------------------------------------------------

float MotionControl::prv_LocalFraction(int index, float fraction) const
{
    // Stretches the part of the set between the previous percent and this one to 0..1: with
    // percents 0.25 and 0.75, fraction 0.5 gives (0.5 - 0.25) / 0.5 = 0.5 for the second motion. A
    // motion that covers no part of the set answers 0 instead of dividing by zero. Nothing is
    // clamped here; callers cap the result at 1.
    const float percent = objects[static_cast<size_t>(index)]->GetPercentOfSet();
    if (index > 0) {
        const float previous = objects[static_cast<size_t>(index - 1)]->GetPercentOfSet();
        return percent == previous ? 0.0f : (fraction - previous) / (percent - previous);
    }
    return percent == 0.0f ? 0.0f : fraction / percent;
}

// Meant to be called with rising depth, because each level reads memory the level before asked
// for: first the pointer array, then the motions, then the path of the one motion that plays at
// `fraction`. Only hints are given, so no result depends on it. A fraction outside 0..1 asks for
// nothing at the deeper levels.
void MotionControl::Prefetch(int depth, float fraction) const
{
    if (depth < 2)
        countControl.Prefetch(depth);
    if (depth == 0) {
        qvt::PrefetchBytes(objects.data(), objects.size() * sizeof(objects[0]));
    } else if (depth == 1) {
        for (const MotionObject::Ptr& object : objects)
            qvt::PrefetchLine(object.get());
    } else if (!objects.empty() && fraction >= 0.0f && fraction <= 1.0f) {
        const int index = GetMOIndexAtPercent(fraction);
        if (const MotionObject::Ptr& object = objects[static_cast<size_t>(index)])
            object->PrefetchPath(depth - 2, std::min(prv_LocalFraction(index, fraction), 1.0f));
    }
}

// Holds are not skipped: during a hold the point is the hold's point. A fraction past the last object's percent
// gives its end point; there is no lower clamp.
VECTOR3 MotionControl::GetPointAtPercent(float fraction) const
{
    if (objects.empty())
        return VECTOR3();
    const int index = GetMOIndexAtPercent(fraction);
    const float local = std::min(prv_LocalFraction(index, fraction), 1.0f);
    return objects[static_cast<size_t>(index)]->GetPointAt(local);
}

float MotionControl::GetAngleAtPercent(float fraction) const
{
    // A path with no length has no direction, so the angle is 0.
    if (objects.empty() || GetTotalLength() == 0.0f)
        return 0.0f;
    const int index = GetMOIndexAtPercent(fraction);
    const float local = std::min(prv_LocalFraction(index, fraction), 1.0f);
    return objects[static_cast<size_t>(index)]->GetAngleAt(local);
}

float MotionControl::GetAngleAtCount(int count) const
{
    if (objects.empty() || GetTotalLength() == 0.0f)
        return 0.0f;
    float local = 0.0f;
    // On a boundary this gives the heading of the motion that begins there, whereas
    // GetAngleAtPercent gives that of the one that ends. The clamp below covers a negative count,
    // which makes a negative fraction.
    const int index = GetMOIndexAtCount(count, local);
    local = std::max(0.0f, std::min(local, 1.0f));
    return objects[static_cast<size_t>(index)]->GetAngleAt(local);
}

float MotionControl::GetTotalLength() const
{
    float length = 0.0f;
    for (const MotionObject::Ptr& object : objects)
        length += object->GetLength();
    return length;
}

float MotionControl::GetPathLengthForSubset(int subset) const
{
    int index = 0;
    const MotionObject::Ptr first = GetMOForSubset(subset, index);
    if (!first)
        return 0.0f;
    // The object found may come from a lower subset, so the sum follows its number and not the one
    // asked for. The walk starts at the first moving object, and holds after it are skipped.
    const int found = first->GetSubset();
    float length = 0.0f;
    for (size_t i = static_cast<size_t>(index); i < objects.size() && objects[i]->GetSubset() <= found; ++i)
        if (!objects[i]->IsSubhold())
            length += objects[i]->GetLength();
    return length;
}

namespace {

// Field units per step. A move always takes at least one step: a count and multiplier whose product is below
// one step would otherwise divide by zero.
float StepSize(const MotionObject& object)
{
    // The product is cut to a whole number of steps: 5 counts at multiplier 0.5 give 2 steps, so a
    // length of 3 gives a step of 1.5.
    const int steps = static_cast<int>(static_cast<float>(object.GetCounts()) * object.GetStepMultiplier());
    return object.GetLength() / static_cast<float>(std::max(steps, 1));
}

} // namespace

float MotionControl::GetStepSizeForSubset(int subset) const
{
    int index = 0;
    const MotionObject::Ptr first = GetMOForSubset(subset, index);
    if (!first)
        return 0.0f;
    const int found = first->GetSubset();
    // A subset can hold several moves, and the result is the widest step among them. Holds and
    // moves without counts or length do not take part.
    float largest = 0.0f;
    for (size_t i = static_cast<size_t>(index); i < objects.size() && objects[i]->GetSubset() == found; ++i) {
        const MotionObject& object = *objects[i];
        if (object.IsSubhold() || object.GetCounts() <= 0 || object.GetLength() <= 0.0f)
            continue;
        largest = std::max(largest, StepSize(object));
    }
    return largest;
}

float MotionControl::GetStepSizeAtCount(int count) const
{
    if (objects.empty())
        return 0.0f;
    int endCount = 0;
    // On a boundary count the step is that of the motion about to begin; from the end of the set
    // on it is that of the last one.
    const MotionObject& object = *objects[static_cast<size_t>(GetMOIndexAtCount(count, endCount))];
    if (object.GetCounts() == 0 || object.GetLength() == 0.0f)
        return 0.0f;
    return StepSize(object);
}

float MotionControl::GetStepMultiplierForSubset(int subset) const
{
    int index = 0;
    const MotionObject::Ptr object = GetMOForSubset(subset, index);
    return object ? object->GetStepMultiplier() : 1.0f;
}

void MotionControl::SetStepMultiplierForSubset(int subset, float multiplier)
{
    // Only an exact match is changed, holds included, while GetStepMultiplierForSubset may answer
    // from a lower subset.
    for (const MotionObject::Ptr& object : objects)
        if (object->GetSubset() == subset)
            object->SetStepMultiplier(multiplier);
}

// ---- Points ---------------------------------------------------------------------------------------------------

void MotionControl::SetStartPoint(const VECTOR3& point)
{
    if (objects.empty())
        return;
    objects.front()->SetStartPoint(point);
    // A hold is a single point, so both its ends move together, and the move after it has to start
    // where the hold stands or the path would jump.
    if (objects.front()->IsSubhold()) {
        objects.front()->SetEndPoint(point);
        if (objects.size() > 1)
            objects[1]->SetStartPoint(point);
    }
}

void MotionControl::SetEndPoint(const VECTOR3& point)
{
    if (objects.empty())
        return;
    objects.back()->SetEndPoint(point);
    // The mirror of SetStartPoint: a hold at the end is moved whole, and the move before it is
    // made to end on it.
    if (objects.back()->IsSubhold()) {
        objects.back()->SetStartPoint(point);
        if (objects.size() > 1)
            objects[objects.size() - 2]->SetEndPoint(point);
    }
}

// The subset's start, the previous subset's end and any hold between them stay one point.
bool MotionControl::SetStartPointOfSubset(int subset, const VECTOR3& point)
{
    int i = 0;
    if (!FindSubset(subset, i))
        return false;
    const size_t index = static_cast<size_t>(i);
    // A hold that opens the subset has its end moved here and its start by the call below the
    // block, so that the move after it still begins on the hold.
    if (objects[index]->IsSubhold()) {
        objects[index]->SetEndPoint(point);
        if (index + 1 < objects.size())
            objects[index + 1]->SetStartPoint(point);
    }
    objects[index]->SetStartPoint(point);
    // The same point closes the previous subset. If that subset ends in a hold, the hold moves
    // whole and the move before it is stretched to reach it.
    if (index > 0) {
        objects[index - 1]->SetEndPoint(point);
        if (objects[index - 1]->IsSubhold()) {
            objects[index - 1]->SetStartPoint(point);
            if (index >= 2)
                objects[index - 2]->SetEndPoint(point);
        }
    }
    return true;
}

// ---- Picking and upkeep ---------------------------------------------------------------------------------------

void MotionControl::SetPathColour(const VECTOR4& colour)
{
    for (const MotionObject::Ptr& object : objects)
        object->SetColour(colour);
}

void MotionControl::MovePathPoint(int numNames, const std::vector<int>& names, const VECTOR3& position,
                                  bool recalculate)
{
    // The first name is the index of the motion; the remaining names are passed on with the number
    // reduced by one, as MOMulti does for its parts. The empty test must come before names[0] and
    // names.begin() + 1 are used.
    if (numNames < 1 || names.empty() || names[0] < 0 || names[0] >= GetNumberOfMOs())
        return;
    objects[static_cast<size_t>(names[0])]->MovePoint(numNames - 1, std::vector<int>(names.begin() + 1, names.end()),
                                                      position, recalculate);
}

void MotionControl::ClickPathPoint(int numNames, const std::vector<int>& names, const VECTOR3& position)
{
    if (numNames < 1 || names.empty() || names[0] < 0 || names[0] >= GetNumberOfMOs())
        return;
    objects[static_cast<size_t>(names[0])]->ClickPoint(numNames - 1,
                                                       std::vector<int>(names.begin() + 1, names.end()), position);
}

void MotionControl::RecalculateAll()
{
    for (const MotionObject::Ptr& object : objects)
        object->Recalculate();
}

void MotionControl::LogSubsets() const
{
    wxString text;
    text << "Size=" << objects.size() << "\n";
    for (size_t i = 0; i < objects.size(); ++i) {
        const MotionObject& object = *objects[i];
        text << "#" << i << ": Subset=" << object.GetSubset() << ", counts=" << object.GetCounts()
             << ", percentOfSet=" << object.GetPercentOfSet() << ", type=" << object.GetType() << "\n";
    }
    wxLogDebug("MotionControl::LogSubsets: %s", text);
}

// ---- Holds ----------------------------------------------------------------------------------------------------
// A hold is a zero-length curve at the subset's start or end point. Its counts come from its neighbour, which
// always keeps at least one count.

MotionObject::Ptr MotionControl::prv_MakeHold(const VECTOR3& point, int subset, float stepMultiplier) const
{
    // Other methods know a hold by its subhold flag, not by its length. Counts and percent are not
    // set here: the callers give them through ShareCounts and RecalculatePercents.
    MotionObject::Ptr hold = MotionObject::CreateMO(MOTypeBezier);
    hold->SetStartPoint(point);
    hold->SetEndPoint(point);
    hold->SetIsSubhold(true);
    hold->SetSubset(subset);
    hold->SetStepMultiplier(stepMultiplier);
    return hold;
}

namespace {

// Gives the hold `requested` counts taken from the neighbour, leaving the neighbour at least one.
void ShareCounts(MotionObject& hold, MotionObject& neighbour, int combined, int requested)
{
    // The two always add up to `combined`, so the set keeps its length. Of 8 combined counts a
    // request for 3 gives hold 3 and neighbour 5, while a request for 8 gives 7 and 1.
    int holdCounts = requested;
    int neighbourCounts = combined - requested;
    if (neighbourCounts < 1) {
        neighbourCounts = 1;
        holdCounts = combined - 1;
    }
    hold.SetCounts(holdCounts);
    neighbour.SetCounts(neighbourCounts);
}

} // namespace

bool MotionControl::AddSubholdStart(int subset, int counts)
{
    int i = 0;
    if (!FindSubset(subset, i))
        return false;
    // The total stays the same because the hold's counts come out of the move, so the percents can
    // be worked out again from it after the insert.
    const int total = GetTotalCounts();
    // The reference is to the motion itself and not to its slot in the vector, so it stays valid
    // when the insert below shifts the list.
    MotionObject& moving = *objects[static_cast<size_t>(i)];
    MotionObject::Ptr hold = prv_MakeHold(moving.GetPointAt(0.0f), subset, moving.GetStepMultiplier());
    ShareCounts(*hold, moving, moving.GetCounts(), counts);
    objects.insert(objects.begin() + i, hold);
    RecalculatePercents(total);
    return true;
}

bool MotionControl::AddSubholdEnd(int subset, int counts)
{
    int i = 0;
    if (!FindSubset(subset, i))
        return false;
    // FindSubset gives the first motion of the subset; this walks on to its last, whose end is
    // where the hold belongs.
    while (static_cast<size_t>(i) + 1 < objects.size() && objects[static_cast<size_t>(i) + 1]->GetSubset() <= subset)
        ++i;
    const int total = GetTotalCounts();
    MotionObject& moving = *objects[static_cast<size_t>(i)];
    MotionObject::Ptr hold = prv_MakeHold(moving.GetPointAt(1.0f), subset, moving.GetStepMultiplier());
    ShareCounts(*hold, moving, moving.GetCounts(), counts);
    objects.insert(objects.begin() + i + 1, hold);
    RecalculatePercents(total);
    return true;
}

bool MotionControl::ChangeSubholdStart(int subset, int counts)
{
    int i = 0;
    if (!FindSubset(subset, i) || !objects[static_cast<size_t>(i)]->IsSubhold() ||
        static_cast<size_t>(i) + 1 >= objects.size())
        return false;
    const int total = GetTotalCounts();
    MotionObject& hold = *objects[static_cast<size_t>(i)];
    MotionObject& next = *objects[static_cast<size_t>(i) + 1];
    // The hold's present counts go back into the pool before sharing: a hold of 3 beside a move of
    // 5, asked for 6, becomes 6 and 2.
    ShareCounts(hold, next, hold.GetCounts() + next.GetCounts(), counts);
    RecalculatePercents(total);
    return true;
}

bool MotionControl::ChangeSubholdEnd(int subset, int counts)
{
    const int i = GetLastIndexOfSubset(subset);
    // This one test covers both a missing subset (-1) and a hold at index 0, which has no motion
    // before it to trade counts with.
    if (i < 1 || !objects[static_cast<size_t>(i)]->IsSubhold())
        return false;
    const int total = GetTotalCounts();
    MotionObject& hold = *objects[static_cast<size_t>(i)];
    MotionObject& previous = *objects[static_cast<size_t>(i) - 1];
    ShareCounts(hold, previous, hold.GetCounts() + previous.GetCounts(), counts);
    RecalculatePercents(total);
    return true;
}

bool MotionControl::RemoveSubholdStart(int subset)
{
    int i = 0;
    if (!FindSubset(subset, i) || !objects[static_cast<size_t>(i)]->IsSubhold() ||
        static_cast<size_t>(i) + 1 >= objects.size())
        return false;
    const int total = GetTotalCounts();
    MotionObject& next = *objects[static_cast<size_t>(i) + 1];
    // The counts have to be handed over before the erase, which drops the hold from the list.
    next.SetCounts(next.GetCounts() + objects[static_cast<size_t>(i)]->GetCounts());
    objects.erase(objects.begin() + i);
    RecalculatePercents(total);
    return true;
}

bool MotionControl::RemoveSubholdEnd(int subset)
{
    const int i = GetLastIndexOfSubset(subset);
    if (i < 1 || !objects[static_cast<size_t>(i)]->IsSubhold())
        return false;
    const int total = GetTotalCounts();
    MotionObject& previous = *objects[static_cast<size_t>(i) - 1];
    // The move before the hold gets its counts back, as in RemoveSubholdStart with the following
    // move.
    previous.SetCounts(previous.GetCounts() + objects[static_cast<size_t>(i)]->GetCounts());
    objects.erase(objects.begin() + i);
    RecalculatePercents(total);
    return true;
}

// The subset becomes one moving object again, from its start to its end, lasting all its counts.
int MotionControl::RemoveSubholds(int subset)
{
    // Both sums are taken before anything is erased, since they include the holds' counts, which
    // the remaining move is to receive. A hold of 2, a move of 6, a hold of 4 and a move of 4
    // become one move of 16, and 2 is returned.
    const int subsetCounts = GetCountsForSubset(subset);
    const int total = GetTotalCounts();
    int first = 0;
    if (!FindSubset(subset, first))
        return 0;
    size_t i = static_cast<size_t>(first);
    bool anyMoving = false;
    for (size_t j = i; j < objects.size() && objects[j]->GetSubset() == subset; ++j)
        anyMoving = anyMoving || !objects[j]->IsSubhold();
    // A subset of holds alone (only a damaged file makes one) keeps them rather than losing its counts.
    if (!anyMoving)
        return 0;

    int removed = 0;
    // The index advances only past a motion that stays; after an erase the next one has already
    // slid into the same place.
    while (i < objects.size() && objects[i]->GetSubset() == subset) {
        if (objects[i]->IsSubhold()) {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        } else {
            ++i;
        }
    }
    // Without a hold nothing is merged, even if the subset has several moves.
    if (removed == 0)
        return 0;

    // The first move survives with its own kind of path. Later moves of the subset are dropped,
    // but the end of the last one is kept and becomes the survivor's end, so the next subset still
    // joins on.
    const size_t kept = static_cast<size_t>(first);
    VECTOR3 endPoint = objects[kept]->GetPointAt(1.0f);
    while (kept + 1 < objects.size() && objects[kept + 1]->GetSubset() == subset) {
        endPoint = objects[kept + 1]->GetPointAt(1.0f);
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(kept) + 1);
    }
    objects[kept]->SetEndPoint(endPoint);
    objects[kept]->SetCounts(subsetCounts);
    RecalculatePercents(total);
    return removed;
}

int MotionControl::RemoveAllSubholds()
{
    // The walk goes by subset number and not by index, because each removal shifts the indexes.
    // GetNextSubset returns -1 after the last subset, which ends the loop.
    int removed = RemoveSubholds(0);
    int index = 0;
    for (int subset = GetNextSubset(0, index); subset > 0; subset = GetNextSubset(subset, index))
        removed += RemoveSubholds(subset);
    return removed;
}

bool MotionControl::HasSubholdStart(int subset) const
{
    int i = 0;
    return FindSubset(subset, i) && objects[static_cast<size_t>(i)]->IsSubhold();
}

bool MotionControl::HasSubholdEnd(int subset) const
{
    // Only the last motion of the subset counts, so a subset consisting of one hold has both a
    // start hold and an end hold.
    const int i = GetLastIndexOfSubset(subset);
    return i >= 0 && objects[static_cast<size_t>(i)]->IsSubhold();
}

bool MotionControl::SubsetHasSubhold(int subset) const
{
    for (const MotionObject::Ptr& object : objects)
        if (object->GetSubset() == subset && object->IsSubhold())
            return true;
    return false;
}

int MotionControl::GetSubholdStartCounts(int subset) const
{
    int i = 0;
    return HasSubholdStart(subset) && FindSubset(subset, i) ? objects[static_cast<size_t>(i)]->GetCounts() : 0;
}

int MotionControl::GetSubholdEndCounts(int subset) const
{
    return HasSubholdEnd(subset) ? objects[static_cast<size_t>(GetLastIndexOfSubset(subset))]->GetCounts() : 0;
}

// ---- Subset edits ---------------------------------------------------------------------------------------------

void MotionControl::SplitPathForSubset(int newSubset, int count)
{
    int existing = 0;
    // An existing subset is never split again. The caller picks a number that fits between the
    // subset at `count` and the one after it, since the new piece is placed by count and the
    // searches need rising numbers.
    if (objects.empty() || FindSubset(newSubset, existing))
        return;
    int endCount = 0;
    int i = GetMOIndexAtCount(count, endCount);
    const int oldSubset = objects[static_cast<size_t>(i)]->GetSubset();
    if (RemoveSubholds(oldSubset) > 0)
        i = GetMOIndexAtCount(count, endCount);

    const MotionObject::Ptr object = objects[static_cast<size_t>(i)];
    const int counts = object->GetCounts();
    // endCount - counts is the count at which the motion starts. For one of 16 counts ending at
    // 24, a split at 12 gives local = 12 - 8 = 4 and a fraction of 0.25.
    const int local = count - (endCount - counts);
    const float fraction = counts == 0 ? 0.5f : static_cast<float>(local) / static_cast<float>(counts);
    // SplitAt returns the first piece and leaves the second in the object. The returned piece
    // therefore keeps the old subset and goes in front, while the object takes the new number.
    // Percents are not worked out again after the split, so RecalculatePercents has to follow
    // before queries by fraction.
    MotionObject::Ptr before = object->SplitAt(fraction);
    before->SetCounts(local);
    before->SetSubset(oldSubset);
    object->SetCounts(counts - local);
    object->SetSubset(newSubset);
    objects.insert(objects.begin() + i, before);
}

bool MotionControl::DeleteSubset(int subset)
{
    int first = 0;
    // The subset's time and end point go to the motion before it, so a subset that opens the list
    // cannot be deleted.
    if (!FindSubset(subset, first) || first == 0)
        return false;
    const size_t i = static_cast<size_t>(first);
    int sum = 0;
    // The index stays put, as each erase brings the next motion to it. The preceding motion is
    // stretched to each deleted end in turn; if it is a hold it moves whole, and the move before
    // it follows.
    while (i < objects.size() && objects[i]->GetSubset() == subset) {
        sum += objects[i]->GetCounts();
        const VECTOR3 endPoint = objects[i]->GetPointAt(1.0f);
        MotionObject& previous = *objects[i - 1];
        previous.SetEndPoint(endPoint);
        if (previous.IsSubhold()) {
            previous.SetStartPoint(endPoint);
            if (i >= 2)
                objects[i - 2]->SetEndPoint(endPoint);
        }
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The preceding motion, hold or not, gains the deleted counts, which keeps the set's total.
    // Percents are left as they were and need RecalculatePercents.
    MotionObject& previous = *objects[i - 1];
    previous.SetCounts(previous.GetCounts() + sum);
    return true;
}

bool MotionControl::MoveSubsetStart(int subset, int count)
{
    int first = 0;
    if (!FindSubset(subset, first) || first == 0)
        return false;
    // Holds of both subsets go first, so that the counts are traded between the moves themselves.
    // The removals can shift the list, which is why the subset is looked up again.
    RemoveSubholds(subset);
    int previousIndex = 0;
    const int previousSubset = GetPreviousSubset(subset, previousIndex);
    if (previousSubset >= 0)
        RemoveSubholds(previousSubset);
    FindSubset(subset, first);
    if (first == 0)
        return false;

    // Moving a start from count 8 to 12 gives delta 4: this subset loses 4 counts and the previous
    // one gains them, so the total and the later subsets stay in place. The new count has to lie
    // within the two subsets, or one of them would end with negative counts.
    const int delta = count - prv_StartCountOf(first);
    MotionObject& moved = *objects[static_cast<size_t>(first)];
    MotionObject& previous = *objects[static_cast<size_t>(first) - 1];
    moved.SetCounts(moved.GetCounts() - delta);
    previous.SetCounts(previous.GetCounts() + delta);
    RecalculatePercents(GetTotalCounts());
    return true;
}

void MotionControl::ShiftSubsets(int fromSubset, int delta)
{
    // Everything shifted keeps its order. With a negative delta the numbers freed below fromSubset
    // must be wide enough, or shifted subsets would run into lower ones.
    for (const MotionObject::Ptr& object : objects)
        if (object->GetSubset() >= fromSubset)
            object->SetSubset(object->GetSubset() + delta);
}

void MotionControl::AppendFrom(const MotionControl& other, int offset)
{
    // Appending a list to itself would grow the vector while the loop is walking it.
    if (&other == this)
        return;
    // This has to precede the loop: the other control's events are offset by this list's counts as
    // they are before its motions are added.
    countControl.AppendFrom(other.countControl, static_cast<short>(GetTotalCounts()));
    for (const MotionObject::Ptr& object : other.objects) {
        MotionObject::Ptr copy = object->Clone();
        // Passing this list's last subset as the offset continues the numbering: with offset 2,
        // the other's subsets 0 and 1 become 3 and 4.
        copy->SetSubset(copy->GetSubset() + offset + 1);
        objects.push_back(copy);
    }
    RecalculatePercents(GetTotalCounts());
}

void MotionControl::SetMOForSubset(const MotionObject::Ptr& object, int subset)
{
    if (!object)
        return;
    // Holds go first so that the motion put in place receives the counts of the whole subset; the
    // lookup must follow, because the removal changes both index and counts.
    RemoveSubholds(subset);
    int index = 0;
    const MotionObject::Ptr current = GetMOForSubset(subset, index);
    if (!current) {
        wxLogError("MotionControl::SetMOForSubset: Couldn't find any MO's for subset=%d", subset);
        return;
    }
    object->SetPercentOfSet(current->GetPercentOfSet());
    object->SetCounts(current->GetCounts());
    object->SetSubset(current->GetSubset());
    object->SetStepMultiplier(current->GetStepMultiplier());
    // The pointer is stored, not a clone, so the caller still shares this motion. Its place,
    // counts and percent are those of the motion it replaces, so the percents of the others remain
    // right.
    objects[static_cast<size_t>(index)] = object;
}

// A hold's own ends are one point; straightening at a hold runs from the subset's start to its end instead, or
// the subset would lose its path.
void MotionControl::StraightenPathAt(int index)
{
    if (index < 0 || index >= GetNumberOfMOs())
        return;
    const MotionObject& object = *objects[static_cast<size_t>(index)];
    // Both points are read before SetMOForSubset, which may erase the holds and replace the motion
    // they come from.
    const VECTOR3 start = object.GetPointAt(0.0f);
    VECTOR3 end = object.GetPointAt(1.0f);
    if (object.IsSubhold())
        end = objects[static_cast<size_t>(GetLastIndexOfSubset(object.GetSubset()))]->GetPointAt(1.0f);
    MotionObject::Ptr straight = MotionObject::CreateMO(MOTypeBezier);
    straight->SetStartPoint(start);
    straight->SetEndPoint(end);
    SetMOForSubset(straight, object.GetSubset());
}

void MotionControl::StraightenPathOfSubset(int subset)
{
    int index = 0;
    FindSubset(subset, index);
    StraightenPathAt(index);
}

void MotionControl::DeleteDuplicates()
{
    size_t i = 0;
    while (i < objects.size()) {
        if (objects[i]->GetSubset() < 0) {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        while (i + 1 < objects.size()) {
            const MotionObject& current = *objects[i];
            const MotionObject& next = *objects[i + 1];
            // A neighbour is a duplicate only if both subset and hold flag agree, so a hold beside
            // its move survives. For subset 0 as move, move, hold, the second move goes. The first
            // of each run is kept, and the counts of a deleted one go to no other motion.
            const bool duplicate =
                (next.GetSubset() == current.GetSubset() && next.IsSubhold() == current.IsSubhold()) ||
                next.GetSubset() < 0;
            if (!duplicate)
                break;
            wxLogWarning("MotionControl::DeleteDuplicates: Deleting a duplicate with subset=%d", next.GetSubset());
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
        ++i;
    }
}

void MotionControl::prv_DeletePathList(int beginSubset, int endSubset)
{
    int first = 0;
    if (!FindSubset(beginSubset, first)) {
        wxLogError("MotionControl::prv_DeletePathList: Deleting path list doesn't have subsetBegin=%d", beginSubset);
        return;
    }
    // This value stands when endSubset is -1, meaning up to the end of the list; otherwise
    // FindSubset overwrites it.
    int last = GetNumberOfMOs() - 1;
    if (endSubset != -1 && !FindSubset(endSubset, last)) {
        wxLogError("MotionControl::prv_DeletePathList: Deleting path list doesn't have subsetEnd=%d", endSubset);
        return;
    }
    if (last < first)
        return;
    objects.erase(objects.begin() + first, objects.begin() + last + 1);
}

// Where this list lacks beginSubset, the copies go to its end.
void MotionControl::CopyFrom(int /*set*/, int beginSubset, int firstCount, const MotionControl& other, int endSubset,
                             int lastCount, bool copyPaths)
{
    int begin = 0;
    if (!other.FindSubset(beginSubset, begin)) {
        wxLogError("MotionControl::CopyFrom Doesn't have begin subset. subset=%d", beginSubset);
        return;
    }
    int end = begin;
    if (endSubset == -1) {
        endSubset = other.GetLastSubset(end);
    } else {
        int found = 0;
        other.prv_FindSubsetAtOrBelow(endSubset, found, end);
    }

    // The count events of the range are copied in either case; copyPaths decides only about the
    // motions.
    countControl.CopyFrom(static_cast<short>(firstCount), static_cast<short>(lastCount), other.countControl);

    if (!copyPaths) {
        // Without the paths only the place where the range begins is taken over, which also moves
        // the end of the motion before it.
        SetStartPointOfSubset(beginSubset, other.GetStartPointOfSubset(beginSubset));
        return;
    }

    // The copies take the place of this list's own objects of the range, in their order; the subsets after the
    // range stay after them.
    int ownSubset = 0;
    int k = 0;
    int at = GetNumberOfMOs();
    // This list may lack endSubset, so its own highest subset up to that number closes the range
    // to be replaced.
    if (prv_FindSubsetAtOrBelow(endSubset, ownSubset, k)) {
        int first = 0;
        if (FindSubset(beginSubset, first))
            at = first;
        prv_DeletePathList(beginSubset, ownSubset);
    }
    // `at` advances together with `i`, which keeps the copies in their original order. The cap
    // keeps the insert position within the list. Counts and percents come along with the clones
    // and are not worked out again here.
    for (int i = begin; i <= end; ++i, ++at)
        objects.insert(objects.begin() + std::min(at, GetNumberOfMOs()),
                       other.objects[static_cast<size_t>(i)]->Clone());
}

// ---- Files ----------------------------------------------------------------------------------------------------

void MotionControl::ImportJsonRapid(const rapidjson::Value& setObject)
{
    if (!setObject.IsObject())
        throw std::runtime_error("Missing required 'moves' field in motion control.");
    const auto moves = setObject.FindMember("moves");
    if (moves == setObject.MemberEnd() || !moves->value.IsArray())
        throw std::runtime_error("Missing required 'moves' field in motion control.");

    // The list is cleared only after the checks above, so a set without moves throws and leaves
    // the old motions in place.
    objects.clear();
    const auto setId = setObject.FindMember("setId");
    // The set looked up is the one after setId: a setId of 3 asks for the counts of set 4, and a
    // missing one for set 0.
    const int set = setId != setObject.MemberEnd() && setId->value.IsInt() ? setId->value.GetInt() + 1 : 0;
    const int total = MotionSetQueries::CountsForSet(set);
    // A set of no counts (the drill's last) is complete at its start, as RecalculatePercents has it.
    auto percentOf = [total](int counts) {
        return total > 0 ? static_cast<float>(counts) / static_cast<float>(total) : 1.0f;
    };

    // Runs parallel to `objects`, so that the second pass can read the entry of each motion by
    // index. Entries that are not objects are skipped in both.
    std::vector<const rapidjson::Value*> entries;
    bool countsMissing = false;
    int sum = 0;
    for (const rapidjson::Value& entry : moves->value.GetArray()) {
        if (!entry.IsObject())
            continue;
        MotionObject::Ptr object = MotionObject::CreateForJsonMove(entry);
        object->LoadJsonRapid(entry);
        const auto counts = entry.FindMember("counts");
        if (counts != entry.MemberEnd() && counts->value.IsInt()) {
            object->SetCounts(HeldMoveCounts(counts->value.GetInt(), sum));
            sum += object->GetCounts();
            // The running sum makes the percent cumulative: with a total of 16, counts 4 and 12
            // give 0.25 and 1.0.
            object->SetPercentOfSet(percentOf(sum));
        } else {
            countsMissing = true;
        }
        objects.push_back(object);
        entries.push_back(&entry);
    }

    if (total < 0) {
        // Without the set's counts the moves' own counts are all there is to go by.
        wxLogWarning("MotionControl::ImportJsonRapid: set %d has no counts in the drill; using the counts of its "
                     "moves",
                     set);
        RecalculatePercents(GetTotalCounts());
    } else if (countsMissing) {
        // Files that store only start counts: each move lasts until the next one starts, the last until the set
        // ends.
        int remaining = total;
        // Walking backwards, each start is the end of the move before it. With a total of 16 and
        // starts 0, 4, 10, the last move gets 16 - 10 = 6 counts and percent 1.0, the second 6 and
        // 0.625, the first 4 and 0.25. Moves that gave their own counts are passed over.
        for (size_t i = objects.size(); i-- > 0;) {
            const rapidjson::Value& entry = *entries[i];
            const auto counts = entry.FindMember("counts");
            if (counts != entry.MemberEnd() && counts->value.IsInt())
                continue;
            const auto start = entry.FindMember("count");
            // A move starts within what is left of the set.
            const int startCount = start != entry.MemberEnd() && start->value.IsInt()
                                       ? std::clamp(start->value.GetInt(), 0, std::max(remaining, 0))
                                       : 0;
            objects[i]->SetCounts(remaining - startCount);
            objects[i]->SetPercentOfSet(percentOf(remaining));
            remaining = startCount;
        }
    }

    // Count events are optional; without an array of them countControl keeps what it had.
    const auto events = setObject.FindMember("countEvents");
    if (events != setObject.MemberEnd() && events->value.IsArray())
        countControl.ImportJsonRapid(events->value);
}

void MotionControl::EmitMoveJsonRapid(int index, rapidjson::Value& entry,
                                      rapidjson::Document::AllocatorType& allocator) const
{
    if (index < 0 || index >= GetNumberOfMOs())
        return;
    // AddMember works only on a JSON object, so any other value is turned into an empty one first.
    if (!entry.IsObject())
        entry.SetObject();
    // The start count is not held by the motion and has to be summed here. ImportJsonRapid falls
    // back on it when an entry has no "counts".
    entry.AddMember("count", prv_StartCountOf(index), allocator);
    objects[static_cast<size_t>(index)]->EmitJsonRapid(entry, allocator);
}

void MotionControl::EmitCountEvents(rapidjson::Value& array, rapidjson::Document::AllocatorType& allocator) const
{
    countControl.EmitJsonRapid(array, allocator);
}

template <class Archive>
void MotionControl::save(Archive& ar, const unsigned int version) const
{
    ar << countControl;
    const int number = GetNumberOfMOs();
    ar << number;
    // Each motion writes its type code before its data, so that the reader knows which class to
    // create. The order of control, number and motions must match load.
    for (const MotionObject::Ptr& object : objects)
        object->SaveWithType(ar, version);
}

// The percents are taken as stored.
template <class Archive>
void MotionControl::load(Archive& ar, const unsigned int version)
{
    objects.clear();
    countControl.Clear();
    ar >> countControl;
    int number = 0;
    ar >> number;
    int sum = 0;
    for (int i = 0; i < number; ++i) {
        objects.push_back(MotionObject::LoadThisMO(ar, version));
        MotionObject& object = *objects.back();
        object.SetCounts(HeldMoveCounts(object.GetCounts(), sum));
        // A count of -1 is added as 0, so that it does not widen the room left for the following
        // moves.
        sum += std::max(object.GetCounts(), 0);
    }
    if (objects.empty()) {
        wxLogError("MotionControl::load: No MOs found to be loaded");
        // A file without motions still yields one curve, as the constructor does.
        objects.push_back(std::make_shared<MOBezier>());
    }
}

// The template bodies live in this source file, so they are instantiated here for the two archive
// types; another archive type needs its own line or it will not link.
template void MotionControl::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MotionControl::load(qvt::TextIArchive&, const unsigned int);
