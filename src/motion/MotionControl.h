#pragma once
// A performer's motion through one set: the ordered list of motion objects that carries the performer from its
// position at the start of the set to its position at the start of the next, and the set's count events.
//
// The list is ordered by subset; inside a subset come the start hold (if any), the moving object, the end hold
// (if any). The edits keep: at least one object; subset numbers never decreasing; the counts adding up to the
// set's counts; each object's percentOfSet the counts up to and including it over that total, 1.0 for the last.
//
// Archive form (class version 0): the CountControl object, the number of objects (int), then each object as its
// type code and the object (MotionObject::SaveWithType).
// JSON form: read from a set's JSON object ("moves", "countEvents", "setId"); each move is written as its start
// "count" followed by the object's own members (EmitMoveJsonRapid).

#include "motion/MotionObject.h"
#include "setdata/CountControl.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <memory>
#include <vector>

class CountControl;

class MotionControl {
public:
    using MOList = std::vector<MotionObject::Ptr>;

    // One default curve motion (subset 0, 8 counts); the percents are not computed until RecalculatePercents.
    MotionControl();
    ~MotionControl();
    MotionControl(const MotionControl&) = delete;
    // Copies the count events and clones every object of the other list.
    MotionControl& operator=(const MotionControl& other);

    CountControl* GetCountControl() const { return const_cast<CountControl*>(&countControl); }

    // --- List and counts ----------------------------------------------------------------------------------------
    const MOList& GetMOList() const { return objects; }
    // Shares the other list's objects (undo keeps and restores lists this way); an empty list changes nothing.
    void SetMOList(const MOList& list);
    const MotionObject::Ptr& GetMOAt(int index) const { return objects[static_cast<size_t>(index)]; }
    int GetNumberOfMOs() const { return static_cast<int>(objects.size()); }
    int GetTotalCounts() const;
    int GetCountsForSubset(int subset) const;
    // Sets each object's percentOfSet from the counts; the last object takes whatever counts are left of total.
    void RecalculatePercents(int totalCounts);
    // The first object whose percentOfSet reaches the fraction; the last when none does.
    int GetMOIndexAtPercent(float fraction) const;
    // The object spanning a count of the set, with its end count; past the total the last object and the total.
    int GetMOIndexAtCount(int count, int& endCount) const;
    // The same object, with the fraction of it at the count (left unchanged past the total).
    int GetMOIndexAtCount(int count, float& localFraction) const;
    bool IsMOStartAtCount(int count, int& index) const;

    // --- Subsets ------------------------------------------------------------------------------------------------
    bool FindSubset(int subset, int& index) const;
    bool HasSubset(int subset) const;
    int GetLastIndexOfSubset(int subset) const;
    // The subset's first moving object; else the first moving object of the highest lower subset above 0; else
    // the object at index 0. Null only for an empty list.
    MotionObject::Ptr GetMOForSubset(int subset, int& index) const;
    int GetNextSubset(int subset, int& index) const;
    int GetPreviousSubset(int subset, int& index) const;
    int GetLastSubset(int& index) const;
    int GetNumberOfSubsets() const;
    VECTOR3 GetStartPointOfSubset(int subset) const;

    // --- Evaluation ---------------------------------------------------------------------------------------------
    VECTOR3 GetPointAtPercent(float fraction) const;
    float GetAngleAtPercent(float fraction) const;
    float GetAngleAtCount(int count) const;
    float GetTotalLength() const;
    float GetPathLengthForSubset(int subset) const;
    float GetStepSizeForSubset(int subset) const;
    float GetStepSizeAtCount(int count) const;
    float GetStepMultiplierForSubset(int subset) const;
    void SetStepMultiplierForSubset(int subset, float multiplier);

    // Prefetches (foundation/Prefetch.h) what a step to a count and the point at the fraction (GetPointAtPercent)
    // read, one link of the chain per depth, each after the depth before it: 0 the list and the first count-event
    // entry, 1 the objects and that entry's events, 2 on the path of the object at the fraction. A fraction
    // outside 0..1 reads no path.
    void Prefetch(int depth, float fraction) const;

    // --- Points -------------------------------------------------------------------------------------------------
    void SetStartPoint(const VECTOR3& point);
    void SetEndPoint(const VECTOR3& point);
    bool SetStartPointOfSubset(int subset, const VECTOR3& point);

    // --- Picking and upkeep -------------------------------------------------------------------------------------
    void SetPathColour(const VECTOR4& colour);
    // The whole path, or the objects of one subset, each but the holds under its index in the list
    // (MotionDraw.cpp).
    void Draw(unsigned int renderMode, bool selected);
    void DrawSubset(int subset, unsigned int renderMode, bool selected);
    // The lines DrawSubset draws, as pairs of points (GL_LINES) appended to lines; needs no GL. Sampled paths give
    // every sampleStep-th sample (MotionObject::AppendLines).
    void AppendSubsetLines(int subset, std::vector<VECTOR3>& lines, int sampleStep = 1) const;
    // The first pick name is the object's index in the list; the rest goes to the object.
    void MovePathPoint(int numNames, const std::vector<int>& names, const VECTOR3& position, bool recalculate);
    void ClickPathPoint(int numNames, const std::vector<int>& names, const VECTOR3& position);
    void RecalculateAll();
    void LogSubsets() const;

    // --- Holds ----------------------------------------------------------------------------------------------------
    // Each returns whether it changed the list; a changed list has its percents recalculated.
    bool AddSubholdStart(int subset, int counts);
    bool AddSubholdEnd(int subset, int counts);
    bool ChangeSubholdStart(int subset, int counts);
    bool ChangeSubholdEnd(int subset, int counts);
    bool RemoveSubholdStart(int subset);
    bool RemoveSubholdEnd(int subset);
    // Removes the subset's holds and joins its path into one object; the number of holds removed.
    int RemoveSubholds(int subset);
    int RemoveAllSubholds();
    bool HasSubholdStart(int subset) const;
    bool HasSubholdEnd(int subset) const;
    bool SubsetHasSubhold(int subset) const;
    int GetSubholdStartCounts(int subset) const;
    int GetSubholdEndCounts(int subset) const;

    // --- Subset edits ---------------------------------------------------------------------------------------------
    // Cuts the path at a count of the set; the part from the count on becomes the new subset. No recalculation.
    void SplitPathForSubset(int newSubset, int count);
    // Joins a subset's path onto the previous subset. No recalculation.
    bool DeleteSubset(int subset);
    bool MoveSubsetStart(int subset, int count);
    void ShiftSubsets(int fromSubset, int delta);
    // Appends clones of another set's objects (renumbered after offset) and its count events.
    void AppendFrom(const MotionControl& other, int offset);
    // Puts the object in place of the subset's moving object, taking its counts, percent, subset and multiplier.
    void SetMOForSubset(const MotionObject::Ptr& object, int subset);
    void StraightenPathAt(int index);
    void StraightenPathOfSubset(int subset);
    void DeleteDuplicates();
    // Copies a range of another performer's motion for the same set.
    void CopyFrom(int set, int beginSubset, int firstCount, const MotionControl& other, int endSubset,
                  int lastCount, bool copyPaths);

    // --- Files ----------------------------------------------------------------------------------------------------
    // Reads "moves" (required: a runtime_error without it), "setId" and "countEvents" of a set's JSON object.
    void ImportJsonRapid(const rapidjson::Value& setObject);
    // One entry of "moves": the object's start "count", then its own members.
    void EmitMoveJsonRapid(int index, rapidjson::Value& entry, rapidjson::Document::AllocatorType& allocator) const;
    void EmitCountEvents(rapidjson::Value& array, rapidjson::Document::AllocatorType& allocator) const;

private:
    // Each object of the subset that is drawn (all but the holds), with its index in the list (MotionDraw.cpp).
    template <class Visit>
    void prv_ForEachDrawnInSubset(int subset, Visit visit) const;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    void prv_DeletePathList(int beginSubset, int endSubset);
    // A zero-length curve at a point, for a hold of the subset.
    MotionObject::Ptr prv_MakeHold(const VECTOR3& point, int subset, float stepMultiplier) const;
    // The local fraction of object i at a fraction of the set (no clamp).
    float prv_LocalFraction(int index, float fraction) const;
    int prv_StartCountOf(int index) const;
    // The highest subset at or below the given one that has objects, with its first index; false when none.
    bool prv_FindSubsetAtOrBelow(int subset, int& found, int& index) const;

    MOList objects;
    CountControl countControl;
};

BOOST_CLASS_VERSION(MotionControl, 0)
BOOST_CLASS_TRACKING(MotionControl, boost::serialization::track_never)
