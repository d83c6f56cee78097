#pragma once
// One performer's data for one set: the position at the start of the set (the FieldPosition it derives from), the
// per-subset records (form, groups, label), the set's MotionControl (the path through the set's subsets and the
// set's count events) and the count-event state in force at the start of the set.
//
// The subset records stay in ascending order of id (the subset number within the set) with no two alike; lookups
// go by id, not by position.
//
// Sets whose start states hold the same values may share one state: a drill keeps one state for a run of sets
// without count events, where it kept one for every set of every performer. GetStartState reads without copying;
// GetEventState hands out this set's own state, copied first when shared, for callers that change it.
//
// Archive form (class version 3): upper-body facing type (int) and angle (float), lower-body angle (float),
//   equipment id (int), the held instrument pose, marching technique and uniform change as objects, the
//   FieldPosition base, the subset records (since version 2), the held equipment texture (since version 3), the
//   motion control. Version 0 held one label (VECTOR2 direction, float length) for the whole set after the base.
// JSON form: one entry of a performer's "sets": "setId", "eventState", "countEvents", "dots", "moves".

#include "motion/MotionControl.h"
#include "sets/Position.h"
#include "setdata/PerformerSubsetData.h"

#include <boost/container/options.hpp>
#include <boost/container/vector.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CountEvent;
class CountEventState;
class Performer;

class PerformerSetData : public FieldPosition {
public:
    // The subset records. A drill holds one set's data for every performer in every set, most with one record and
    // none with thousands: the list keeps its size and room in 16 bits each, and the set's data fits 96 bytes.
    using SubsetRecords = boost::container::vector<
        PerformerSubsetData, void,
        boost::container::vector_options<boost::container::stored_size<std::uint16_t>>::type>;

    // (current, total, message); false cancels.
    using Progress = std::function<bool(int, int, const wxString&)>;

    // One default record (subset 0), a motion control of its own defaults and a default start state.
    explicit PerformerSetData(Performer* owner = nullptr);
    ~PerformerSetData() override;

    PerformerSetData(const PerformerSetData&) = delete;
    // The same as Assign.
    PerformerSetData& operator=(const PerformerSetData& source);

    Performer* GetOwner() const { return owner; }
    MotionControl* GetMotionControl() const { return const_cast<MotionControl*>(&motionControl); }
    const CountEventState& GetStartState() const { return *eventState; }
    CountEventState* GetEventState() const;
    // The start state as a holder shares it; nothing may write through it.
    const std::shared_ptr<CountEventState>& GetSharedStartState() const { return eventState; }
    // Takes the other set's start state (shared, not copied).
    void TakeStartStateOf(const PerformerSetData& other) { eventState = other.eventState; }
    // Shares the other set's start state when it holds the same values as this one's; whether it does now.
    bool ShareStartStateIfSame(const PerformerSetData& other);
    // The start state becomes a state with the values of the given one: the previous set's own, when that holds
    // the same values.
    void SetStartState(const CountEventState& state, const PerformerSetData* previous);

    // The start state and the first record from the source; position, other records and path stay.
    void Assign(const PerformerSetData& source);
    // Copies a range of another performer's motion and events for this set; from subset 0 also its start state.
    void CopyFrom(int set, int beginSubset, int beginCount, const PerformerSetData& source, int endSubset,
                  int endCount, bool copyPaths);

    // --- Subset records ---------------------------------------------------------------------------------------
    // The record of a subset: exact, or (nearest) the record of the nearest lower subset when it has none; null
    // when exact finds none. In an empty list record 0 is made first (and logged).
    PerformerSubsetData* GetSubsetData(int subset, bool nearest);
    // The record of a subset, made in subset order when missing; a new record copies the label of the record
    // before it (never its form or groups).
    PerformerSubsetData& InsertSubset(int subset);
    bool DeleteSubset(int subset);
    void ClearSubsetData() { subsetList.clear(); }
    // Every record (all) or every record but the first.
    void DeleteSubsetData(bool all);
    int GetNumberOfSubsets() const { return static_cast<int>(subsetList.size()); }
    const SubsetRecords& GetSubsetList() const { return subsetList; }
    void ShiftSubsetIds(int fromSubset, int delta);
    // The records from a subset on go to the target (whose records are dropped), renumbered from 0.
    void MoveSubsetsTo(int set, int fromSubset, PerformerSetData& target);
    // The source's path, events and records follow this set's, renumbered after lastSubset.
    void AppendSubsetsFrom(PerformerSetData& source, int lastSubset);
    // Brings records and path in line with the subsets the drill's set has.
    void DeleteOrphanedSubsets(int set);
    wxString GetSubsetsText() const;
    void LogSubsets() const;

    // --- Per-subset values --------------------------------------------------------------------------------------
    std::string GetFormName(int subset);
    void SetFormName(const std::string& name, int subset);
    VECTOR2 GetLabelDirection(int subset);
    float GetLabelLength(int subset);
    VECTOR2 GetLabelOffset(int subset);
    PerformerSubsetData* SetLabelDirection(const VECTOR2& direction, int subset);
    PerformerSubsetData* SetLabelLength(float length, int subset);
    PerformerSubsetData* SetLabel(const VECTOR2& direction, float length, int subset);

    // --- Motion -------------------------------------------------------------------------------------------------
    int GetSubholdEnd(int subset) const;
    int GetSubholdStart(int subset) const;
    bool SetSubholdEnd(int subset, int counts);
    bool SetSubholdStart(int subset, int counts);
    bool HasSubhold(int subset) const;
    int RemoveSubholds(int subset);

    // --- Count events -------------------------------------------------------------------------------------------
    // The start state's held event of the event's kind takes its values.
    void ApplyEvent(const CountEvent& event);

    // --- Stepping -----------------------------------------------------------------------------------------------
    // Prefetches (foundation/Prefetch.h) what a step to a count of the set reads, one link of the chain per depth,
    // each after the depth before it: 0 the set data, 1 its start state, and the motion control's links
    // (MotionControl::Prefetch, towards the point at the fraction of the set) from depth 1 on. Without events,
    // only the path: of the set data only the start state's holder and the list of path objects, and neither the
    // start state nor the count events.
    void Prefetch(int depth, float fraction, bool events = true) const;

    // --- Files --------------------------------------------------------------------------------------------------
    // Appends the set's object to the array; false when the progress callback cancelled (nothing appended).
    bool EmitJsonRapid(rapidjson::Value& target, rapidjson::Document::AllocatorType& allocator, int setIndex,
                       const Progress& progress = Progress()) const;
    // Throws std::runtime_error when "moves" is missing.
    void ImportJsonRapid(const rapidjson::Value& object);
    void ImportSubsetsJsonRapid(const rapidjson::Value& moves);

    // --- Archive reading ----------------------------------------------------------------------------------------
    // The set data whose archive is being read, announced before it reads its motion control: motion objects of
    // old class versions put their subset's record (and label) into it. Cleared when that load ends.
    static PerformerSetData* GetSetDataBeingLoaded();
    static void SetSetDataBeingLoaded(PerformerSetData* setData);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    SubsetRecords subsetList;
    Performer* owner;
    // Mutable: handing out a state for writing makes it this set's own first, which changes no value.
    // It lies just before the motion control's list of objects: a step whose states stand reads only those two
    // (Prefetch without events), one line of the set data where they lay a line apart.
    mutable std::shared_ptr<CountEventState> eventState;
    MotionControl motionControl;
};

BOOST_CLASS_VERSION(PerformerSetData, 3)
BOOST_CLASS_TRACKING(PerformerSetData, boost::serialization::track_never)
