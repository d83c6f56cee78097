/*
 * Keeps one performer's data for one set: records per subset in ascending id order, a path handed
 * on to the motion control, and a start state that several sets may hold at once. Changes to the
 * start state go through GetEventState, which first separates a shared state, while readers use
 * the shared one directly. Record lookups, label getters and inserts all rest on GetSubsetData and
 * so on the ascending order. JSON import and archive loading fill the start state first, and the
 * motion control while or before the records settle. Path and records are changed separately by
 * most edits, and DeleteOrphanedSubsets reconciles the two with the drill's sets.
 */
#include "setdata/PerformerSetData.h"

#include "foundation/BoostArchive.h"
#include "foundation/PointerListArchive.h"
#include "foundation/Prefetch.h"
#include "foundation/wxStringBoostSerialization.h"
#include "motion/MotionControl.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "sets/DrillSetListSingleton.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <stdexcept>

// One per performer and set: a block of 96 bytes of the set's memory, where it took 144 and then 128 (the count
// events' list is held apart, shared by the set's performers while it holds the empty start alone).
static_assert(sizeof(PerformerSetData) <= 96, "the set's data outgrew its block");

namespace {

// As many subsets as a set may hold.
constexpr std::size_t kMostSubsetRecords = 100000;

// One pointer for the whole program, so one load can be announced at a time. It does not own the
// set data.
PerformerSetData* g_setDataBeingLoaded = nullptr;

// Clears the announcement of the set data being loaded when its load ends, thrown or not.
class LoadingAnnouncement {
public:
    explicit LoadingAnnouncement(PerformerSetData* data) { PerformerSetData::SetSetDataBeingLoaded(data); }
    // Resets to null and not to an earlier value, so announcements do not nest: an inner one would
    // end the outer one too.
    ~LoadingAnnouncement() { PerformerSetData::SetSetDataBeingLoaded(nullptr); }
    LoadingAnnouncement(const LoadingAnnouncement&) = delete;
    LoadingAnnouncement& operator=(const LoadingAnnouncement&) = delete;
};

} // namespace

// The list starts with one record, so the first subset can be looked up at once. make_shared puts
// the state and its holder count in one allocation, which Prefetch relies on.
PerformerSetData::PerformerSetData(Performer* owner_)
    : subsetList(1), owner(owner_), eventState(std::make_shared<CountEventState>())
{
}

PerformerSetData::~PerformerSetData()
{
    eventState.reset();
    subsetList.clear();
    // Set data destroyed while announced must not stay reachable through GetSetDataBeingLoaded.
    // Another set data's announcement is left alone.
    if (g_setDataBeingLoaded == this)
        g_setDataBeingLoaded = nullptr;
}

void PerformerSetData::Prefetch(int depth, float fraction, bool events) const
{
    if (depth == 0) {
        if (events) {
            qvt::PrefetchObject(this);
        } else {
            // Takes the bytes from the start state's holder to the end of the list of path
            // objects. This depends on eventState being declared before motionControl; with the
            // members the other way round, end - first would be negative and wrap to a huge size.
            const char* first = reinterpret_cast<const char*>(&eventState);
            const char* end = reinterpret_cast<const char*>(&motionControl.GetMOList() + 1);
            qvt::PrefetchBytes(first, static_cast<std::size_t>(end - first));
        }
        return;
    }
    if (!events) {
        // The path's links as MotionControl::Prefetch takes them, less its count events (depths 0 and 1 there).
        const MotionControl::MOList& objects = motionControl.GetMOList();
        // Depth 1 takes the array of pointers and depth 2 the objects they point to; reading the
        // pointers at depth 2 is cheap only once depth 1 has arrived. From depth 3 on the motion
        // control continues at one depth less, so 3 becomes its 2.
        if (depth == 1)
            qvt::PrefetchBytes(objects.data(), objects.size() * sizeof(objects[0]));
        else if (depth == 2)
            for (const MotionObject::Ptr& object : objects)
                qvt::PrefetchLine(object.get());
        else
            motionControl.Prefetch(depth - 1, fraction);
        return;
    }
    // The motion control counts its own depths from 0, and depth 0 here was the set data itself,
    // so its links start one later.
    motionControl.Prefetch(depth - 1, fraction);
    // Sharing the start state counts one more holder, just before the state (one allocation holds both).
    if (const CountEventState* start = eventState.get(); start && depth == 1)
        qvt::PrefetchLine(reinterpret_cast<const char*>(start) - 2 * sizeof(void*));
}

PerformerSetData& PerformerSetData::operator=(const PerformerSetData& source)
{
    Assign(source);
    return *this;
}

void PerformerSetData::Assign(const PerformerSetData& source)
{
    if (&source == this)
        return;
    // Only the pointer is copied, so both sets now hold one state. The first of them to ask for it
    // through GetEventState gets a copy, and the other's values stay. The first record is assigned
    // only when both lists have one.
    eventState = source.eventState;
    if (!subsetList.empty() && !source.subsetList.empty())
        subsetList.front() = source.subsetList.front();
}

CountEventState* PerformerSetData::GetEventState() const
{
    // With three sets on one state the count is 3: the set that calls this moves to a copy, and
    // the other two keep the old state. A holder outside any set data counts as well. The returned
    // pointer is for use straight away: if another set takes this state later, a write through the
    // old pointer would change both sets.
    if (eventState.use_count() > 1)
        eventState = std::make_shared<CountEventState>(*eventState);
    return eventState.get();
}

bool PerformerSetData::ShareStartStateIfSame(const PerformerSetData& other)
{
    // The pointers are compared first, which spares the comparison of values for sets that share
    // already. On a match this set lets go of its own state, so pointers obtained earlier from
    // GetEventState may no longer be valid.
    if (eventState != other.eventState && eventState->HoldsSameAs(*other.eventState))
        eventState = other.eventState;
    return eventState == other.eventState;
}

void PerformerSetData::SetStartState(const CountEventState& state, const PerformerSetData* previous)
{
    // Sharing the previous set's state keeps a run of equal sets on a single state. Otherwise the
    // values are written through GetEventState, so sets that shared this set's old state do not
    // see the change.
    if (previous && previous->eventState->HoldsSameAs(state))
        eventState = previous->eventState;
    else
        *GetEventState() = state;
}

void PerformerSetData::CopyFrom(int set, int beginSubset, int beginCount, const PerformerSetData& source,
                                int endSubset, int endCount, bool copyPaths)
{
    wxLogStatus("PerformerSetData::CopyFrom Set=%d, subset=%d, endSubset=%d", set, beginSubset, endSubset);
    motionControl.CopyFrom(set, beginSubset, beginCount, source.motionControl, endSubset, endCount, copyPaths);
    // The start state applies at the beginning of the set, so a range that begins at a later
    // subset leaves it alone. Assign also brings the source's first record; the records of later
    // subsets are not copied here.
    if (beginSubset == 0)
        Assign(source);
}

// ---- Subset records ---------------------------------------------------------------------------------------------

PerformerSubsetData* PerformerSetData::GetSubsetData(int subset, bool nearest)
{
    if (subsetList.empty()) {
        wxLogError("PerformerSetData::GetSubsetData(set=%i) set data is empty", subset);
        // InsertSubset handles an empty list without looking anything up, so the two methods do
        // not call each other endlessly.
        return &InsertSubset(0);
    }
    // Searches from the end, so the first id below the wanted one is also the nearest lower one
    // and ends the search. With ids 0, 2 and 5, asking for 3 passes 5 and stops at 2: nearest
    // returns that record, exact returns null.
    for (auto it = subsetList.rbegin(); it != subsetList.rend(); ++it) {
        if (it->GetId() == subset)
            return &*it;
        if (it->GetId() < subset) {
            if (nearest)
                return &*it;
            return nullptr;
        }
    }
    // Reached only when every id is higher than the wanted one. The nearest lookup still returns
    // the first record, so callers that use its result without a null check can do so.
    if (!nearest)
        return nullptr;
    wxLogError("PerformerSetData::GetSubsetData(set=%i) should never get here", subset);
    return &subsetList.front();
}

PerformerSubsetData& PerformerSetData::InsertSubset(int subset)
{
    PerformerSubsetData record;
    if (subsetList.empty()) {
        record.SetId(subset);
        subsetList.push_back(record);
        return subsetList.back();
    }
    // The nearest lookup gives a record here in every case, since the list is not empty. The label
    // is copied out before any insertion because inserting may move the records and leave this
    // pointer invalid.
    const PerformerSubsetData* before = GetSubsetData(subset, true);
    record.SetLabel(before->GetLabelDirection(), before->GetLabelLength());
    record.SetId(subset);
    if (subsetList.back().GetId() < subset) {
        subsetList.push_back(record);
        return subsetList.back();
    }
    // Finds the place that keeps the ids ascending. If the subset already has a record, that one
    // is returned unchanged and the prepared one is dropped. The returned reference holds only
    // until the list next grows or shrinks.
    for (auto it = subsetList.begin(); it != subsetList.end(); ++it) {
        if (it->GetId() == subset)
            return *it;
        if (it->GetId() > subset)
            return *subsetList.insert(it, record);
    }
    subsetList.push_back(record);
    return subsetList.back();
}

bool PerformerSetData::DeleteSubset(int subset)
{
    // Removes the record alone: higher ids keep their numbers and the path keeps its objects.
    // Closing the gap is a separate call to ShiftSubsetIds.
    for (auto it = subsetList.begin(); it != subsetList.end(); ++it) {
        if (it->GetId() == subset) {
            subsetList.erase(it);
            return true;
        }
    }
    return false;
}

void PerformerSetData::DeleteSubsetData(bool all)
{
    const size_t keep = all ? 0 : 1;
    // Removes from the end, so the record that may stay is the first one. An empty list is left
    // empty in both cases.
    while (subsetList.size() > keep)
        subsetList.pop_back();
}

void PerformerSetData::ShiftSubsetIds(int fromSubset, int delta)
{
    // Shifting ids 0, 2, 3 from 2 by 1 gives 0, 3, 4. A negative delta must not bring an id down
    // to or below one that stays, or the ascending order the lookups need is lost. The path is not
    // renumbered here.
    for (PerformerSubsetData& record : subsetList)
        if (record.GetId() >= fromSubset)
            record.AddToId(delta);
}

void PerformerSetData::MoveSubsetsTo(int /*set*/, int fromSubset, PerformerSetData& target)
{
    // The target must be another set data, since its records are cleared before this set's are
    // read.
    target.subsetList.clear();
    for (auto it = subsetList.begin(); it != subsetList.end();) {
        // With ids 0, 2, 3 and fromSubset 2, this set keeps 0 and the target gets 0 and 1. The
        // order carries over because the records are moved front to back. Only records move; the
        // motion control is not touched.
        if (it->GetId() >= fromSubset) {
            PerformerSubsetData moved = *it;
            moved.AddToId(-fromSubset);
            target.subsetList.push_back(moved);
            it = subsetList.erase(it);
        } else {
            ++it;
        }
    }
    wxLogStatus("PerformerSetData::MoveSubsetsTo subsetlist size1=%u, size2=%u",
                static_cast<unsigned>(subsetList.size()), static_cast<unsigned>(target.subsetList.size()));
}

void PerformerSetData::AppendSubsetsFrom(PerformerSetData& source, int lastSubset)
{
    motionControl.AppendFrom(source.motionControl, lastSubset);
    for (PerformerSubsetData& record : source.subsetList) {
        // With lastSubset 1 the source's ids 0 and 1 become 2 and 3. They are changed in the
        // source itself, so it holds the new numbers afterwards. lastSubset must be no lower than
        // this set's highest id, because the records are appended without a search for their
        // place.
        record.AddToId(lastSubset + 1);
        subsetList.push_back(record);
    }
}

void PerformerSetData::DeleteOrphanedSubsets(int set)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const int n = static_cast<int>(subsetList.size());
    // Runs from the end so that erasing a record does not shift the positions still to be visited.
    for (int loc = n - 1; loc >= 0; --loc) {
        PerformerSubsetData& record = subsetList[static_cast<size_t>(loc)];
        // The first record must belong to subset 0, so it is renumbered before the check against
        // the drill and not dropped as unknown.
        if (loc == 0 && record.GetId() != 0) {
            wxLogStatus("PSD::DeleteOrphanedSubsets: Setting subset to 0 at location 0. (%i, %i) loc=%i of %i", set,
                        record.GetId(), loc, n);
            record.SetId(0);
        }
        const int id = record.GetId();
        if (sets->IsValidSubset(set, id)) {
            // A subset the drill knows and that has a record also needs an object in the path, so
            // the path is split at the count the drill's sets give for the subset's count 0.
            if (!motionControl.HasSubset(id)) {
                wxLogStatus("PSD::DeleteOrphanedSubsets: Adding MO at (%i, %i)", set, id);
                motionControl.SplitPathForSubset(id, sets->GetCountInSet(set, id, 0));
            }
        } else {
            wxLogStatus("PSD::DeleteOrphanedSubsets: (%i, %i) loc=%i of %i", set, id, loc, n);
            subsetList.erase(subsetList.begin() + loc);
        }
    }
    motionControl.DeleteDuplicates();

    // The second pass goes the other way, from the path to the records. A subset found there stays
    // only if the drill has it and it has a record of its own, which is why the lookup is exact.
    int index = 0;
    int subset = motionControl.GetNextSubset(0, index);
    while (subset > 0) {
        // The path's first object has to be subset 0. It is renumbered and the walk resumes from
        // 0, so the subsets after it are still checked.
        if (index == 0) {
            wxLogStatus("PSD::DeleteOrphanedSubsets: set & subset at loc=0 has value(%i,%i)", set, subset);
            motionControl.GetMOAt(0)->SetSubset(0);
            subset = 0;
        } else if (!sets->IsValidSubset(set, subset) || !GetSubsetData(subset, false)) {
            wxLogStatus("PSD::DeleteOrphanedSubsets: path: (%i, %i) loc=%i", set, subset, index);
            motionControl.DeleteSubset(subset);
        }
        const int next = motionControl.GetNextSubset(subset, index);
        // The walk must rise with every step; without this stop, a path that yields the same or a
        // lower subset again would keep the loop running.
        if (next <= subset)
            break;
        subset = next;
    }
}

wxString PerformerSetData::GetSubsetsText() const
{
    wxString text = wxString::Format("Size=%d", static_cast<int>(subsetList.size()));
    for (const PerformerSubsetData& record : subsetList) {
        text += wxString::Format(", subset%d, formName=%s, labelDirection=(%f, %f), labelLength=%f", record.GetId(),
                                 qvt::FromArchiveString(record.GetFormName()), record.GetLabelDirection().x,
                                 record.GetLabelDirection().y, record.GetLabelLength());
    }
    return text;
}

void PerformerSetData::LogSubsets() const
{
    wxLogDebug("PerformerSetData::LogSubsets: %s", GetSubsetsText());
}

// ---- Per-subset values ------------------------------------------------------------------------------------------

std::string PerformerSetData::GetFormName(int subset)
{
    // An exact lookup: a subset without a record has an empty form name and does not inherit one,
    // unlike the label getters below, which fall back to the nearest lower subset.
    const PerformerSubsetData* record = GetSubsetData(subset, false);
    return record ? record->GetFormName() : std::string();
}

void PerformerSetData::SetFormName(const std::string& name, int subset)
{
    if (PerformerSubsetData* record = GetSubsetData(subset, false))
        record->SetFormName(name);
}

VECTOR2 PerformerSetData::GetLabelDirection(int subset)
{
    // The nearest lookup does not return null, even for an empty list, so the result is used
    // without a check. The same holds for the two getters that follow.
    return GetSubsetData(subset, true)->GetLabelDirection();
}

float PerformerSetData::GetLabelLength(int subset)
{
    return GetSubsetData(subset, true)->GetLabelLength();
}

VECTOR2 PerformerSetData::GetLabelOffset(int subset)
{
    return GetSubsetData(subset, true)->GetLabelOffset();
}

PerformerSubsetData* PerformerSetData::SetLabelDirection(const VECTOR2& direction, int subset)
{
    // Setters look up exactly, so that a label meant for a subset without a record does not land
    // on a lower subset's record. They return null then, and the caller can tell that nothing was
    // set.
    PerformerSubsetData* record = GetSubsetData(subset, false);
    if (record)
        record->SetLabelDirection(direction);
    return record;
}

PerformerSubsetData* PerformerSetData::SetLabelLength(float length, int subset)
{
    PerformerSubsetData* record = GetSubsetData(subset, false);
    if (record)
        record->SetLabelLength(length);
    return record;
}

PerformerSubsetData* PerformerSetData::SetLabel(const VECTOR2& direction, float length, int subset)
{
    PerformerSubsetData* record = GetSubsetData(subset, false);
    if (record)
        record->SetLabel(direction, length);
    return record;
}

// ---- Motion -------------------------------------------------------------------------------------------------------

int PerformerSetData::GetSubholdEnd(int subset) const
{
    return motionControl.GetSubholdEndCounts(subset);
}

int PerformerSetData::GetSubholdStart(int subset) const
{
    return motionControl.GetSubholdStartCounts(subset);
}

bool PerformerSetData::SetSubholdEnd(int subset, int counts)
{
    // A count of 0 or less means no subhold: an existing one is removed, and where there is none
    // the path is left alone and the result is false. A positive count changes the existing one or
    // adds it. SetSubholdStart follows the same scheme.
    if (motionControl.HasSubholdEnd(subset))
        return counts <= 0 ? motionControl.RemoveSubholdEnd(subset) : motionControl.ChangeSubholdEnd(subset, counts);
    return counts > 0 && motionControl.AddSubholdEnd(subset, counts);
}

bool PerformerSetData::SetSubholdStart(int subset, int counts)
{
    if (motionControl.HasSubholdStart(subset))
        return counts <= 0 ? motionControl.RemoveSubholdStart(subset)
                           : motionControl.ChangeSubholdStart(subset, counts);
    return counts > 0 && motionControl.AddSubholdStart(subset, counts);
}

bool PerformerSetData::HasSubhold(int subset) const
{
    return motionControl.SubsetHasSubhold(subset);
}

int PerformerSetData::RemoveSubholds(int subset)
{
    return motionControl.RemoveSubholds(subset);
}

void PerformerSetData::ApplyEvent(const CountEvent& event)
{
    // Goes through GetEventState so that an event applied to this set does not alter others that
    // share its start state.
    GetEventState()->ApplyEvent(event);
}

// ---- JSON -----------------------------------------------------------------------------------------------------

bool PerformerSetData::EmitJsonRapid(rapidjson::Value& target, rapidjson::Document::AllocatorType& allocator,
                                     int setIndex, const Progress& progress) const
{
    if (!target.IsArray())
        target.SetArray();
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("setId", setIndex, allocator);
    eventState->EmitJsonRapid(object, allocator);
    rapidjson::Value countEvents(rapidjson::kArrayType);
    motionControl.EmitCountEvents(countEvents, allocator);
    object.AddMember("countEvents", countEvents, allocator);

    rapidjson::Value dots(rapidjson::kArrayType);
    rapidjson::Value moves(rapidjson::kArrayType);
    const int total = motionControl.GetNumberOfMOs();
    // Aims at about twenty reports: 100 objects give a step of 5. With fewer than 20 the division
    // yields 0, which the lower bound of 1 keeps out of the remainder below.
    const int step = std::max(1, total / 20);
    int highestSubset = -1;
    wxStopWatch clock;
    for (int i = 0; i < total; ++i) {
        const MotionObject::Ptr& mo = motionControl.GetMOAt(i);
        if (!mo)
            continue;
        const PerformerSubsetData* record = nullptr;
        // Only the first object of each higher subset carries a record. Objects of subsets 0, 0,
        // 1, 1 write records with the first and the third. Starting from -1 lets subset 0 count as
        // new.
        if (mo->GetSubset() > highestSubset) {
            highestSubset = mo->GetSubset();
            // The subset's own record. Choosing by position would give a subset that follows a subhold the
            // record of another subset, and a round trip would then overwrite its form name, groups and label.
            // A subset without a record carries the first one, as readers of older files expect.
            const auto own = std::find_if(subsetList.begin(), subsetList.end(), [&](const PerformerSubsetData& r) {
                return r.GetId() == mo->GetSubset();
            });
            if (own != subsetList.end())
                record = &*own;
            else if (!subsetList.empty())
                record = &subsetList.front();
        }
        // The same content goes into both lists. It is built twice because PushBack moves the
        // entry and leaves it null.
        for (rapidjson::Value* list : {&dots, &moves}) {
            rapidjson::Value entry(rapidjson::kObjectType);
            motionControl.EmitMoveJsonRapid(i, entry, allocator);
            if (record)
                record->EmitJsonRapid(entry, allocator);
            list->PushBack(entry, allocator);
        }
        // Reports on each step, on the last object, and whenever 50 ms have passed since the
        // previous report, so slow objects do not silence the progress.
        if (progress && (i % step == 0 || i == total - 1 || clock.Time() >= 50)) {
            const wxString message = wxString::Format(_("Motion object %d of %d"), i + 1, total);
            if (!progress(i + 1, total, message))
                return false;
            clock.Start();
        }
    }
    object.AddMember("dots", dots, allocator);
    object.AddMember("moves", moves, allocator);
    // The set joins the target only when complete, so a cancelled run leaves no partial set in the
    // array.
    target.PushBack(object, allocator);
    return true;
}

void PerformerSetData::ImportJsonRapid(const rapidjson::Value& object)
{
    if (!object.IsObject())
        throw std::runtime_error("Missing required 'moves' field in performer set data.");
    auto member = object.FindMember("eventState");
    // The event state is optional; without it the present start state stays. The moves are
    // required, and they are checked before the path and the records are replaced.
    if (member != object.MemberEnd() && member->value.IsObject())
        GetEventState()->ImportJsonRapid(member->value);
    member = object.FindMember("moves");
    if (member == object.MemberEnd() || !member->value.IsArray())
        throw std::runtime_error("Missing required 'moves' field in performer set data.");
    motionControl.ImportJsonRapid(object);
    ImportSubsetsJsonRapid(member->value);
    // The position is taken from the start of the path, so the path must be imported first.
    SetPosition(motionControl.GetPointAtPercent(0.0f));
}

void PerformerSetData::ImportSubsetsJsonRapid(const rapidjson::Value& moves)
{
    // Every record goes, the first included, so moves without a usable subset leave the list
    // empty, and the next lookup makes record 0.
    DeleteSubsetData(true);
    if (!moves.IsArray())
        return;
    int lastTaken = -1;
    for (const rapidjson::Value& element : moves.GetArray()) {
        if (!element.IsObject())
            continue;
        const auto member = element.FindMember("subset");
        if (member == element.MemberEnd())
            continue;
        int subset = 0;
        if (member->value.IsInt())
            subset = member->value.GetInt();
        else if (member->value.IsUint())
            subset = static_cast<int>(member->value.GetUint());
        // Counterpart of EmitJsonRapid: only the first element of each higher subset holds the
        // record's values. Later elements of the same subset are passed over, so they cannot
        // overwrite what was read. A subset that is not an integer counts as 0.
        if (subset > lastTaken) {
            PerformerSubsetData& record = InsertSubset(subset);
            record.ImportJsonRapid(element);
            // Set again after the import, so that the id agrees with the record's place in the
            // list whatever the element held.
            record.SetId(subset);
            lastTaken = subset;
        }
    }
}

// ---- Archive --------------------------------------------------------------------------------------------------

template <class Archive>
void PerformerSetData::save(Archive& ar, const unsigned int /*version*/) const
{
    // The archive tracks the held events by address: a state shared with another set would be written as a
    // reference to the one written first. Each set writes a state of its own, as it always had one (the performer
    // list shares them again once every performer is written).
    const CountEventState* state = GetEventState();
    const int facingType = state->GetAngleUpperBody()->GetFacingType();
    const float upperAngle = state->GetAngleUpperBody()->GetAngle();
    const float lowerAngle = state->GetAngleLowerBody()->GetAngle();
    const int equipmentId = state->GetEquipmentChange()->GetEquipmentId();
    // The order of these writes is the file format, and load reads in the same order. A new value
    // needs a higher class version and a matching condition there.
    ar << facingType << upperAngle << lowerAngle << equipmentId;
    ar << *state->GetInstrumentPose();
    ar << *state->GetMarchingTechnique();
    ar << *state->GetUniformChange();
    ar << boost::serialization::base_object<FieldPosition>(*this);
    // Written as the library writes a std::vector of them, which is what files hold.
    const std::vector<PerformerSubsetData> records(subsetList.begin(), subsetList.end());
    ar << records;
    ar << *state->GetEquipmentTexture();
    ar << motionControl;
}

template <class Archive>
void PerformerSetData::load(Archive& ar, const unsigned int version)
{
    int facingType = 0;
    float upperAngle = 0.0f;
    float lowerAngle = 0.0f;
    int equipmentId = 0;
    ar >> facingType >> upperAngle >> lowerAngle >> equipmentId;
    // Fetched once before the first setter, so that everything below goes into a state of this
    // set's own.
    CountEventState* state = GetEventState();
    state->GetAngleUpperBody()->SetFacingType(facingType);
    state->GetAngleUpperBody()->SetAngle(upperAngle);
    state->GetAngleLowerBody()->SetAngle(lowerAngle);
    state->GetEquipmentChange()->SetEquipmentId(equipmentId);
    ar >> *state->GetInstrumentPose();
    ar >> *state->GetMarchingTechnique();
    ar >> *state->GetUniformChange();
    ar >> boost::serialization::base_object<FieldPosition>(*this);
    VECTOR2 labelDirection;
    float labelLength = 0.0f;
    // Version 0 has one label here and no records, version 1 has neither, and later versions have
    // records. For the first two the list keeps what it held before the load, which is one default
    // record in new set data.
    if (version == 0)
        ar >> labelDirection >> labelLength;
    if (version >= 2)
        qvt::LoadBoundedList(ar, subsetList, kMostSubsetRecords);
    if (version >= 3)
        ar >> *state->GetEquipmentTexture();
    {
        // The scope ends the announcement as soon as the motion control is read, also when reading
        // throws.
        LoadingAnnouncement announcement(this);
        ar >> motionControl;
    }
    // Waits until the motion control is read, because motion objects of old versions may add
    // records during that step, and the label of the whole set has to reach those as well.
    if (version == 0)
        for (PerformerSubsetData& record : subsetList)
            record.SetLabel(labelDirection, labelLength);
}

// The template bodies are defined in this source file, so only the archive types named here can be
// linked. Another archive type needs its own line.
template void PerformerSetData::save(boost::archive::text_oarchive&, const unsigned int) const;
template void PerformerSetData::load(qvt::TextIArchive&, const unsigned int);

PerformerSetData* PerformerSetData::GetSetDataBeingLoaded()
{
    return g_setDataBeingLoaded;
}

void PerformerSetData::SetSetDataBeingLoaded(PerformerSetData* setData)
{
    g_setDataBeingLoaded = setData;
}
