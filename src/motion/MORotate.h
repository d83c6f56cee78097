#pragma once
// A motion along an arc: the performer keeps its distance from a centre and turns through a signed angle
// (counter-clockwise when positive) while the centre travels in a straight line from center1 to center2. The
// path is 51 samples of the turn as it stood when last recalculated (whenever the start, the centres or the angle
// change); every query works on the samples. Each sample is worked out when asked from the turn kept at that
// recalculation, to the bit what a stored list of them held.

#include "motion/MotionObject.h"

#include <boost/serialization/export.hpp>

class MORotate : public MotionObject {
public:
    static constexpr int kSampleCount = 51;

    MORotate();
    ~MORotate() override;

    void Recalculate() override;
    void LoadJsonRapid(const rapidjson::Value& value) override;
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;
    float GetAngleAt(float pct) const override;
    Ptr Clone() const override;
    float GetLength() const override { return totalLength; }
    float GetLengthBetween(float from, float to) const override { return totalLength * (to - from); }
    Ptr SplitAt(float pct) override;
    VECTOR3 GetPointAt(float pct) const override;
    void SaveWithType(boost::archive::text_oarchive& ar, unsigned int version) const override;
    void Draw(unsigned int renderMode, bool selected) override;
    void AppendLines(std::vector<VECTOR3>& lines, int sampleStep) const override;
    void SetColour(const VECTOR4& value) override { colour = value; }
    void SetStartPoint(const VECTOR3& point) override;
    void SetEndPoint(const VECTOR3& point) override;
    void Save(boost::archive::text_oarchive& ar) const override;
    void Load(qvt::TextIArchive& ar) override;
    // Copies another rotation (and recalculates); another kind leaves this one unchanged.
    MotionObject& operator=(const MotionObject& other) override;
    MORotate& operator=(const MORotate& other);

    void SetAngle(float degrees) { angle = degrees; }
    float GetAngle() const { return angle; }
    void SetCenters(const VECTOR3& first, const VECTOR3& second);
    void SetCenterFollowsStart(bool follows) { centerFollowsStart = follows; }
    bool GetCenterFollowsStart() const { return centerFollowsStart; }

    VECTOR2 GetCenter1() const { return center1; }
    VECTOR2 GetCenter2() const { return center2; }
    VECTOR2 GetStart() const { return start; }
    VECTOR2 GetEnd() const { return end; }
    const VECTOR4& GetColour() const { return colour; }
    std::vector<VECTOR2> GetSamples() const;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // The turn as the last recalculation found it; no samples before the first.
    struct Turn {
        VECTOR2 centre;
        VECTOR2 travel;
        float theta0 = 0.0f;
        float radius = 0.0f;
        float step = 0.0f;
        bool standing = false; // on the centre: the performer only travels with it
        bool made = false;
    };
    int SampleCount() const { return turn.made ? kSampleCount : 0; }
    VECTOR2 Sample(int k) const;

    // First, where it fills the padding at the end of the base object: a drill holds many turns.
    bool centerFollowsStart = false;
    Turn turn;
    VECTOR2 center1;
    VECTOR2 center2;
    VECTOR2 start;
    VECTOR2 end;
    float totalLength = 0.0f;
    float angle = 0.0f;
    VECTOR4 colour{1.0f, 1.0f, 1.0f, 1.0f};
};

BOOST_CLASS_VERSION(MORotate, 0)
BOOST_CLASS_TRACKING(MORotate, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(MORotate)
