#pragma once
// A motion along a Bezier curve, from its first node to its last. Fractions of the motion are fractions of the
// curve's arc length. The default kind: new motion controls, holds and straightened paths are made of it.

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
    void PrefetchPath(int depth, float pct) const override;
    void SetColour(const VECTOR4& colour) override;
    void SetStartPoint(const VECTOR3& point) override;
    void SetEndPoint(const VECTOR3& point) override;
    void Save(boost::archive::text_oarchive& ar) const override;
    void Load(qvt::TextIArchive& ar) override;
    // Deep-copies another curve motion; another kind is refused (and logged).
    MotionObject& operator=(const MotionObject& other) override;
    MOBezier& operator=(const MOBezier& other);

    const std::shared_ptr<Bezier>& GetBezier() const { return path; }
    // Shares the given curve; a null curve is refused (and logged).
    void SetBezier(std::shared_ptr<Bezier> curve);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::shared_ptr<Bezier> path;
};

BOOST_CLASS_VERSION(MOBezier, 1)
BOOST_CLASS_TRACKING(MOBezier, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(MOBezier)
