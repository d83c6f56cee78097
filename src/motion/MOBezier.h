#pragma once
// A motion along a Bezier curve, from its first node to its last. Fractions of the motion are fractions of the
// curve's arc length. The default kind: new motion controls, holds and straightened paths are made of it.
//
// Most moves of a drill are straight: such a move keeps only its two ends (with the colour and automatic
// adjustment of its line) and answers points, lengths and headings from them by the sums the curve would do, so
// that it holds no curve on the heap. The curve is made when something asks for it (GetBezier, a handle moved or
// clicked) and kept from then on, since whoever asked may hold and change it; the files and drawing use a curve
// made for the moment. A curve this object alone holds is kept as its ends whenever it is such a plain line.

#include "foundation/Bezier.h"
#include "motion/MotionObject.h"

#include <boost/serialization/export.hpp>

class MOBezier : public MotionObject {
public:
    // A straight line of two nodes at the origin.
    MOBezier();
    explicit MOBezier(std::shared_ptr<Bezier> curve);
    ~MOBezier() override;

    void Recalculate() override;
    void LoadJsonRapid(const rapidjson::Value& value) override;
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;
    float GetAngleAt(float pct) const override;
    Ptr Clone() const override;
    float GetLength() const override;
    float GetLengthBetween(float from, float to) const override;
    Ptr SplitAt(float pct) override;
    VECTOR3 GetPointAt(float pct) const override;
    void MovePoint(int numNames, const std::vector<int>& handle, const VECTOR3& position, bool recalculate) override;
    void ClickPoint(int numNames, const std::vector<int>& handle, const VECTOR3& position) override;
    void SaveWithType(boost::archive::text_oarchive& ar, unsigned int version) const override;
    void Draw(unsigned int renderMode, bool selected) override;
    void AppendLines(std::vector<VECTOR3>& lines, int sampleStep) const override;
    void PrefetchPath(int depth, float pct) const override;
    void SetColour(const VECTOR4& colour) override;
    void SetStartPoint(const VECTOR3& point) override;
    void SetEndPoint(const VECTOR3& point) override;
    void Save(boost::archive::text_oarchive& ar) const override;
    void Load(qvt::TextIArchive& ar) override;
    // Deep-copies another curve motion; another kind is refused (and logged).
    MotionObject& operator=(const MotionObject& other) override;
    MOBezier& operator=(const MOBezier& other);

    // The curve; a straight move makes it here and holds it from then on.
    const std::shared_ptr<Bezier>& GetBezier() const;
    // Shares the given curve; a null curve is refused (and logged).
    void SetBezier(std::shared_ptr<Bezier> curve);
    // Whether the move is held as the two ends of a straight line, without a curve.
    bool IsStraight() const { return m_straight; }

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    struct Straight {
        VECTOR3 start;
        VECTOR3 end;
        VECTOR4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    };
    void prv_SetStraight(const Straight& line, bool autoAdjust);
    void prv_SetCurve(std::shared_ptr<Bezier> curve);
    // Takes a curve: as its ends when no one else holds it and it is a plain line, else shared.
    void prv_Take(std::shared_ptr<Bezier> curve);
    // The curve of a straight move, made anew; the curve held otherwise.
    std::shared_ptr<Bezier> prv_CurveNow() const;
    // The curve held, made first for a straight move.
    Bezier& prv_Curve();

    // Both in the padding at the end of the base object.
    bool m_straight = true;
    // The automatic adjustment of a straight move's line.
    bool m_autoAdjust = true;
    union {
        Straight m_line;
        std::shared_ptr<Bezier> path;
    };
};

BOOST_CLASS_VERSION(MOBezier, 1)
BOOST_CLASS_TRACKING(MOBezier, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(MOBezier)
