// Questions asked of the whole performer list: groups by prop, subset and instrument, section letters, equipment
// and uniforms in use, extents, the performance-event tally, drop targets and the set-data consistency report.

#include "performerlist/PerformerListSingleton.h"

#include "forms/Form.h"
#include "motion/MotionControl.h"
#include "motion/MotionObject.h"
#include "performers/Performer.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CountEventState.h"
#include "setdata/CountObject.h"
#include "setdata/PerformerSetData.h"
#include "setdata/PropBase.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace {

// Squared distance in x and y within which a form takes the dragged selection: closer than 0.1875 field units.
constexpr float kDropDistanceSquared = 0.03515625f;

// Both ends belong to the range, so a row for a single instrument id repeats the id as first and
// last.
struct SectionRange {
    int first;
    int last;
    const char* letter;
};

// GetSectionLetter reads the rows from the top and stops at the first match. The ranges do not
// overlap, so their order has no effect on the result; a new row that overlaps an old one would
// make it matter. Ids in the gaps have no letter.
constexpr SectionRange kSections[] = {
    {1801, 1801, "S"}, {1802, 1802, "N"}, {1810, 1817, "D"}, {1820, 1820, "Y"}, {1821, 1821, "J"},
    {1901, 1901, "T"}, {1902, 1902, "M"}, {1903, 1903, "B"}, {1904, 1904, "R"}, {1905, 1905, "Q"},
    {1906, 1907, "U"}, {1908, 1908, "E"}, {1910, 1910, "L"}, {1930, 1930, "C"}, {1931, 1931, "I"},
    {1940, 1940, "F"}, {1960, 1960, "W"}, {1961, 1961, "A"}, {1962, 1962, "X"}, {1963, 1963, "Z"},
    {1980, 1980, "P"}, {2000, 2016, "G"}, {2030, 2030, "G"}, {2040, 2040, "G"},
};

} // namespace

// Builds a new group on each call, in list order, so the result is a snapshot that does not follow
// later changes to the list.
std::shared_ptr<PerformerGroup> PerformerListSingleton::GetPropsGroup() const
{
    auto group = std::make_shared<PerformerGroup>("Props");
    // A working group: its members do not take its name.
    group->SetShouldPop(false);
    for (const PerformerPtr& performer : performers)
        if (performer->IsProp())
            group->AddMember(performer);
    return group;
}

// The scan is repeated only when the membership revision or the performers' kind revision differs
// from the one stored with the cache. The result refers to the cache itself, so a later call may
// refill it; do not hold the reference across changes to the list.
const std::vector<std::uint32_t>& PerformerListSingleton::PropIndices() const
{
    const std::uint64_t kind = Performer::GetKindRevision();
    if (m_propIndicesMembership == m_membershipRevision && m_propIndicesKind == kind)
        return m_propIndices;
    m_propIndices.clear();
    for (std::size_t i = 0; i < performers.size(); ++i)
        if (performers[i] && performers[i]->IsProp())
            m_propIndices.push_back(static_cast<std::uint32_t>(i));
    // The kind revision stored is the one read before the scan, so a kind that changes while the
    // scan runs makes the next call scan again.
    m_propIndicesMembership = m_membershipRevision;
    m_propIndicesKind = kind;
    return m_propIndices;
}

// Takes the greatest stand height that any prop offers at the point. The search starts from 0, so
// the answer is never negative: heights of 0.5 and 1.2 give 1.2, and no prop under the point gives
// 0.
float PerformerListSingleton::GetPropHeightAt(const VECTOR3& point) const
{
    float height = 0.0f;
    for (const std::uint32_t index : PropIndices()) {
        // GetPerformers raises the revision when it hands out the vector, not when its caller
        // edits it. A cached index may therefore be out of date, so its range and the performer's
        // kind are tested again before use.
        const Performer* performer = index < performers.size() ? performers[index].get() : nullptr;
        if (!performer || !performer->IsProp() || !performer->GetProp())
            continue;
        const float angle = performer->GetCurrentStateValues().GetAngleUpperBody()->GetAngle();
        const VECTOR3 origin = performer->GetCurrentPosition().GetPosition();
        const float stand = performer->GetProp()->GetStandHeightAt(VECTOR2(point), VECTOR2(origin), angle);
        if (stand > height)
            height = stand;
    }
    return height;
}

// Either argument may be -1 for the current moment. The group is new and belongs to the caller.
std::shared_ptr<PerformerGroup> PerformerListSingleton::GetPerformersWithSubset(int set, int subset) const
{
    // Replaces -1 in the local copies of the arguments, so it has to come before the loop that
    // compares with them.
    ResolveMoment(set, subset);
    auto group = std::make_shared<PerformerGroup>("");
    group->SetShouldPop(false);
    for (const PerformerPtr& performer : performers)
        if (performer->HasSubset(set, subset))
            group->AddMember(performer);
    return group;
}

// The text of each performer's instrument is the name of the group the performer goes into.
std::unique_ptr<Groups> PerformerListSingleton::CreateInstrumentGroups() const
{
    auto groups = std::make_unique<Groups>(false);
    for (const PerformerPtr& performer : performers)
        groups->AddPerformerToGroup(performer, std::string(performer->GetInstrument().ToStdString()));
    return groups;
}

// For example 1815 lies in 1810 to 1817 and gives "D", while 1818 matches no row and gives an
// empty string. The letter passes through translation, so the result can differ with the interface
// language and should not serve as a key.
wxString PerformerListSingleton::GetSectionLetter(int instrumentId)
{
    for (const SectionRange& range : kSections)
        if (instrumentId >= range.first && instrumentId <= range.last)
            return wxGetTranslation(range.letter);
    return wxString();
}

// All performers add to the same set, so a name used by several of them appears once and the names
// come out sorted.
std::set<wxString> PerformerListSingleton::GetUsedDrumSetNames() const
{
    std::set<wxString> names;
    for (const PerformerPtr& performer : performers)
        if (performer->GetModel() == "James")
            performer->GetUsedDrumSetNames(names);
    return names;
}

std::set<wxString> PerformerListSingleton::GetUsedFlagNames() const
{
    std::set<wxString> names;
    for (const PerformerPtr& performer : performers)
        if (performer->IsSallyFigure())
            performer->GetUsedFlagNames(names);
    return names;
}

// The model name must match exactly, including upper and lower case; an unknown model gives an
// empty set.
std::set<wxString> PerformerListSingleton::GetUniformNamesForModel(const wxString& model) const
{
    std::set<wxString> names;
    for (const PerformerPtr& performer : performers)
        if (performer->GetModel() == model)
            performer->GetUsedUniforms(names);
    return names;
}

// Returns the box around the visible performers among the selected ones, or among those that have
// subset 0 of set 1. The outputs are written only when the result is true. Each axis is treated
// separately, so a corner need not be anyone's position: (1, 5, 0) and (3, 2, 0) give (1, 2, 0)
// and (3, 5, 0).
bool PerformerListSingleton::GetExtents(VECTOR3& minimum, VECTOR3& maximum, bool selectedOnly)
{
    std::vector<PerformerPtr> candidates;
    if (selectedOnly) {
        if (selection.IsEmpty())
            return false;
        for (int i = 0; i < selection.GetNumberOfMembers(); ++i)
            if (auto performer = selection.GetPerformerAt(i))
                candidates.push_back(performer);
    } else {
        for (const PerformerPtr& performer : performers)
            if (performer->HasSubset(1, 0))
                candidates.push_back(performer);
    }

    bool found = false;
    VECTOR3 low;
    VECTOR3 high;
    for (const PerformerPtr& performer : candidates) {
        if (!performer->IsVisible())
            continue;
        const VECTOR3 p = performer->GetCurrentPosition().GetPosition();
        // The first visible performer sets both corners. Starting from zero instead would stretch
        // the box to the origin when everyone stands on one side of it.
        if (!found) {
            low = p;
            high = p;
            found = true;
            continue;
        }
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], p[axis]);
            high[axis] = std::max(high[axis], p[axis]);
        }
    }
    if (!found)
        return false;
    minimum = low;
    maximum = high;
    return true;
}

// With a selection only its members are counted, otherwise the performers that have subset 0 of
// set 1. The result is true if at least one performer reported true.
bool PerformerListSingleton::GetPerformanceEventTally(int set, int count, PerformanceEventTallySink& tally)
{
    bool any = false;
    if (!selection.IsEmpty()) {
        for (int i = 0; i < selection.GetNumberOfMembers(); ++i)
            if (auto performer = selection.GetPerformerAt(i))
                any = performer->GetPerformanceEventTally(set, count, tally) || any;
    } else {
        for (const PerformerPtr& performer : performers)
            if (performer->HasSubset(1, 0))
                any = performer->GetPerformanceEventTally(set, count, tally) || any;
    }
    return any;
}

// Called with the dragged point, it looks for a form whose drop position lies close enough and
// clears the mark of forms that are too far away.
void PerformerListSingleton::MarkFormsNearPoint(const VECTOR3& point)
{
    Subset* subset = DrillSetListSingleton::GetInstance()->GetSubset(-1, -1);
    if (!subset)
        return;
    const int selected = selection.GetNumberOfMembers();
    for (const std::shared_ptr<Form>& form : subset->GetForms()) {
        if (!form)
            continue;
        const VECTOR3 drop = form->GetDropRange(point, selected);
        const float dx = drop.x - point.x;
        const float dy = drop.y - point.y;
        // Squares are compared to avoid a root, and height plays no part. Offsets of 0.1 and 0.1
        // give 0.02, which is near; 0.15 and 0.15 give 0.045, which is not.
        if (dx * dx + dy * dy < kDropDistanceSquared) {
            // The loop ends at the first form it marks, so one call marks at most one. A near form
            // that already answers true to IsInvalid is left alone and the search goes on.
            if (!form->IsInvalid()) {
                form->SetDropTarget();
                break;
            }
        } else if (form->IsInvalid()) {
            form->ClearDropTarget();
        }
    }
}

// Only writes to the log and changes no data. Sets are numbered from 1, and a set without data is
// skipped.
void PerformerListSingleton::ValidatePerformerSetData() const
{
    const wxString prefix = "PerformerListSingleton::ValidatePerformerSetData: ";
    wxLogDebug("%sStart", prefix);
    for (const PerformerPtr& performer : performers) {
        wxLogDebug("%sPerformer: %s", prefix, wxString(performer->GetName()));
        for (int set = 1; set <= performer->GetNumberOfSets(); ++set) {
            wxLogDebug("%s\tSet: %d", prefix, set);
            const PerformerSetData* data = performer->GetSetData(set);
            if (!data)
                continue;
            const MotionControl* motion = data->GetMotionControl();
            data->LogSubsets();
            motion->LogSubsets();
            // The walk below starts from the motion side, so a record that exists only in the set
            // data would escape it; comparing the counts can reveal such a record.
            if (data->GetNumberOfSubsets() != motion->GetNumberOfSubsets())
                wxLogError("%sSubset size in subset data doesn't match subset size motion control!", prefix);
            int index = 0;
            motion->FindSubset(0, index);
            for (int subset = 0; subset != -1; subset = motion->GetNextSubset(subset, index)) {
                // A missing motion object counts as subset -1. The walk stops at -1, so this value
                // never equals the subset being examined and the mismatch is reported.
                const bool inRange = index >= 0 && index < motion->GetNumberOfMOs() && motion->GetMOAt(index);
                const int objectSubset = inRange ? motion->GetMOAt(index)->GetSubset() : -1;
                const auto& records = data->GetSubsetList();
                const bool hasRecord = std::any_of(records.begin(), records.end(), [subset](const auto& record) {
                    return record.GetId() == subset;
                });
                if (!hasRecord || objectSubset != subset)
                    wxLogError("%sSubset values don't match! PSD=%d, mo=%d", prefix, subset, objectSubset);
            }
        }
    }
    wxLogDebug("%sEnd", prefix);
}
