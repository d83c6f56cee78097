#pragma once
// One piece of a performer's motion through a set: a curve, a turn about moving centres, or a list of pieces.
// A piece covers one subset of the set (or the hold at a subset's start or end) for a number of counts and knows
// the fraction of the set's counts at which it ends. The set's MotionControl owns the list of pieces.

#include "foundation/Vector.h"

#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <memory>
#include <vector>

enum MotionObjectType : int {
    MOTypeBezier = 0,
    MOTypeRotate = 1,
    MOTypeMulti = 2,
};

// What motion paths ask of the drill's set list: the counts of a set and the format version of the drill being
// read. The set list answers unless a test installs its own answers.
class MotionSetQueries {
public:
    virtual ~MotionSetQueries() = default;
    // Total counts of a set (from 1), -1 for a set outside the drill.
    virtual int GetCountsForSet(int set) const = 0;
    // The format version of the drill being read (0.9 and above: the current layout).
    virtual float GetFormatVersion() const = 0;

    // Not owned; null removes the installed one.
    static void Install(const MotionSetQueries* queries);
    static const MotionSetQueries* Installed();

    static int CountsForSet(int set);
    static float FormatVersion();
};

// Drill files below this format version store motion objects in their older layout.
constexpr float kMotionCurrentFormatVersion = 0.9f;

class MotionObject {
public:
    using Ptr = std::shared_ptr<MotionObject>;

    explicit MotionObject(int type);
    MotionObject(const MotionObject&) = delete;
    virtual ~MotionObject();

    virtual void Recalculate() = 0;
    // The members every kind shares (see the .cpp for the keys); kinds add their "path".
    virtual void LoadJsonRapid(const rapidjson::Value& value);
    virtual void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const;
    // Heading in degrees at a fraction (0..1) of this object's own path.
    virtual float GetAngleAt(float pct) const = 0;
    // A deep copy of the same kind.
    virtual Ptr Clone() const = 0;
    virtual float GetLength() const = 0;
    virtual float GetLengthBetween(float from, float to) const = 0;
    // Cuts the path at pct: the part before it is returned as a new object (with the defaults of a new object),
    // this object keeps the part after it.
    virtual Ptr SplitAt(float pct) = 0;
    virtual VECTOR3 GetPointAt(float pct) const = 0;
    // A drag or a click on a handle of the drawn path; handle holds the pick names below the object's own.
    virtual void MovePoint(int numNames, const std::vector<int>& handle, const VECTOR3& position, bool recalculate);
    virtual void ClickPoint(int numNames, const std::vector<int>& handle, const VECTOR3& position);
    // The int type code, then the object: what LoadThisMO reads back.
    virtual void SaveWithType(boost::archive::text_oarchive& ar, unsigned int version) const = 0;
    virtual void SetColour(const VECTOR4& colour) = 0;
    // The path in the field views (MotionDraw.cpp), its handles named below the object's own name when
    // selected.
    virtual void Draw(unsigned int /*renderMode*/, bool /*selected*/) {}
    // The line Draw draws, as pairs of points (GL_LINES) appended to lines; needs no GL. A sampled path (a curve, a
    // turn) gives every sampleStep-th of its samples and its ends.
    virtual void AppendLines(std::vector<VECTOR3>& /*lines*/, int /*sampleStep*/) const {}
    // Prefetches (foundation/Prefetch.h) what the point at pct reads beyond the object itself, one link of the
    // chain per depth, each after the depth before it; nothing for a path held in the object.
    virtual void PrefetchPath(int /*depth*/, float /*pct*/) const {}
    virtual void SetStartPoint(const VECTOR3& point) = 0;
    virtual void SetEndPoint(const VECTOR3& point) = 0;
    virtual void Save(boost::archive::text_oarchive& ar) const = 0;
    virtual void Load(qvt::TextIArchive& ar) = 0;
    // Copies the shared members; each kind also copies its path (and refuses another kind).
    virtual MotionObject& operator=(const MotionObject& other);

    // Reads one object written by SaveWithType.
    static Ptr LoadThisMO(qvt::TextIArchive& ar, unsigned int version);
    // A new default object: 0 a curve, 1 a rotation; any other code gives an empty pointer.
    static Ptr CreateMO(int type);
    // A new default object of the kind one JSON move names in its "path" "type": "rotate" a rotation, "multi" a
    // multi motion, anything else a curve.
    static Ptr CreateForJsonMove(const rapidjson::Value& move);

    int GetType() const { return type; }
    int GetSubset() const { return subset; }
    MotionObject& SetSubset(int value) { subset = value; return *this; }
    int GetCounts() const { return counts; }
    void SetCounts(int value) { counts = value; }
    float GetPercentOfSet() const { return percentOfSet; }
    void SetPercentOfSet(float value) { percentOfSet = value; }
    float GetStepMultiplier() const { return stepMultiplier; }
    void SetStepMultiplier(float value) { stepMultiplier = value; }
    bool IsSubhold() const { return isSubhold; }
    void SetIsSubhold(bool value) { isSubhold = value; }

protected:
    int type;
    int subset = 0;
    int counts = 8;
    float percentOfSet = 0.0f;
    float stepMultiplier = 1.0f;
    bool isSubhold = false;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(MotionObject)
BOOST_CLASS_VERSION(MotionObject, 4)
BOOST_CLASS_TRACKING(MotionObject, boost::serialization::track_never)
