#pragma once
// A motion made of a list of other motions (curves, rotations or further lists). A fraction f of the motion is
// answered by the first part whose percentOfSet reaches f, which is handed f unchanged: the parts are built to be
// asked with the fraction of the whole motion. No tool makes one; they come from archives.

#include "motion/MotionObject.h"

#include <boost/serialization/export.hpp>

class MOMulti : public MotionObject {
public:
    MOMulti();
    ~MOMulti() override;

    void Recalculate() override;
    void LoadJsonRapid(const rapidjson::Value& value) override;
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;
    float GetAngleAt(float pct) const override;
    Ptr Clone() const override;
    float GetLength() const override;
    float GetLengthBetween(float from, float to) const override;
    Ptr SplitAt(float pct) override;
    VECTOR3 GetPointAt(float pct) const override;
    // The first pick name is the index of the part; the rest goes to that part.
    void MovePoint(int numNames, const std::vector<int>& handle, const VECTOR3& position, bool recalculate) override;
    void ClickPoint(int numNames, const std::vector<int>& handle, const VECTOR3& position) override;
    void SaveWithType(boost::archive::text_oarchive& ar, unsigned int version) const override;
    void Draw(unsigned int renderMode, bool selected) override;
    void AppendLines(std::vector<VECTOR3>& lines, int sampleStep) const override;
    void SetColour(const VECTOR4& colour) override;
    // The start belongs to the first part, the end to the last.
    void SetStartPoint(const VECTOR3& point) override;
    void SetEndPoint(const VECTOR3& point) override;
    void Save(boost::archive::text_oarchive& ar) const override;
    void Load(qvt::TextIArchive& ar) override;
    // Copies the shared members and deep copies of the parts of another multi motion; another kind changes
    // nothing.
    MotionObject& operator=(const MotionObject& other) override;
    MOMulti& operator=(const MOMulti& other);

    const std::vector<Ptr>& GetParts() const { return parts; }
    void AddPart(Ptr part);
    void ClearParts() { parts.clear(); }

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // Each part is held by this multi motion alone.
    std::vector<Ptr> parts;
};

BOOST_CLASS_VERSION(MOMulti, 0)
BOOST_CLASS_TRACKING(MOMulti, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(MOMulti)
