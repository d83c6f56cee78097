#pragma once
// What the arc, circle, curve, block and clone forms share about their row of dots: the drop range over free
// dots, placing a dropped group on the row, refitting the dots to a list of points, and the lock flags kept in
// the JSON "quorvant" object.

#include "forms/Form.h"

#include <vector>

class Bezier;

class FormRow : public Form {
public:
    using Form::Form;

    // The form's looks: red and wide as a drop target, yellow and wide under the mouse, black when selected,
    // faded white otherwise.
    void SetDropTarget() override;
    void ClearDropTarget() override;
    void Select(bool activateTool) override;
    void Highlight() override;
    void Deselect() override;

    VECTOR4 GetColour() const { return m_colour; }
    float GetLineWidth() const { return m_lineWidth; }

protected:
    // Takes the colour and width of a look; a form drawn through a curve passes them on to the curve.
    virtual void SetLook(const VECTOR4& colour, float width);
    // The curve whose selection state follows the form's, if the form is drawn through one.
    virtual Bezier* GetLookCurve() { return nullptr; }
    // The colour of a deselected form.
    virtual VECTOR4 GetDeselectedColour() const { return VECTOR4(1.0f, 1.0f, 1.0f, 0.5f); }

    VECTOR4 m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    float m_lineWidth = 1.0f;

    // Whether dot i holds a performer that still exists.
    bool IsDotOccupied(int index) const;
    // The drop range for n performers dropped near the point (ring: the row is closed and wraps); returns the
    // nearest dot's position, or (0, 0, 100) when dotCount is 0.
    VECTOR3 ComputeDropRange(const VECTOR3& point, int n, int dotCount, bool ring);
    // Puts the group's performers on the drop range: over free dots when the range is free (or there are no
    // dots), else inserting new dots before occupied ones. Members without a performer keep their index.
    void PlaceGroup(Group* group);
    // Dots past count are deleted from the end; a performer on a deleted dot is taken off the form, so that
    // its record of the form goes with the dot.
    void TrimDots(int count);
    // Dot i takes points[i]; missing dots are appended.
    void PlaceDots(const std::vector<VECTOR3>& points);

    // Aims the label of every dot's performer (only selected performers unless all) at the angle that angleOf
    // gives for the dot index, for the current set and subset.
    void AimLabels(bool all, float length, const std::function<float(int)>& angleOf);
    // The label angle with the form's label side (minus 180) and alternation (plus 180 on even dots).
    float WithLabelFlags(float angle, int k) const;

    static void AddLocks(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                         const std::vector<std::pair<const char*, bool>>& locks);
    static void ReadBool(const rapidjson::Value& object, const char* key, bool& out);
    static void ReadInt(const rapidjson::Value& object, const char* key, int& out);
    static void ReadFloat(const rapidjson::Value& object, const char* key, float& out);
    // The object "quorvant" of the value, or null.
    static const rapidjson::Value* Quorvant(const rapidjson::Value& value);
};

class Bezier;

// A curve held by a shared pointer as the archive stores it: a class header of its own (class version 1, not
// tracked) and then the plain pointer to the curve. Each stored curve reads back as a curve of its own.
struct FormCurveRecord {
    std::shared_ptr<Bezier>* curve;

    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(FormCurveRecord, 1)
BOOST_CLASS_TRACKING(FormCurveRecord, boost::serialization::track_never)
