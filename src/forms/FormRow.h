#pragma once
// What the arc, circle, curve, block and clone forms share about their row of dots: the drop range over free
// dots, placing a dropped group on the row, refitting the dots to a list of points, their looks under the mouse,
// their widgets, and the pieces of their records (vertices, points and the lock flags kept in the JSON
// "quorvant" object).

#include "forms/Form.h"

#include <vector>

class Bezier;
class PointExtents;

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

    // Highlighted under the mouse unless selected; back to the deselected look when the mouse leaves.
    void OnMouseOver(int numNames, const unsigned int* names) override;
    void OnMouseLeave(int flag) override;
    // The drop range along the row, which does not wrap.
    VECTOR3 GetDropRange(const VECTOR3& point, int numPerformers) override;
    bool IsInDropRange(unsigned int index) const;

protected:
    // Registers the form type T under its type code, the name the load log shows and its JSON type word.
    template <class T>
    static void RegisterRowType(int code, const char* logName, const char* jsonType);
    // A new T with this form's shape, name and performers.
    template <class T>
    std::shared_ptr<Form> CloneAs() const;

    // The arc's and circle's dots under the name 525, in both passes, and their outline under 527 (FormDraw.cpp).
    void DrawRowDotsGL(int mode);
    void DrawOutlineGL(const std::vector<VECTOR2>& vertices, bool closed);
    // Takes the colour and width of a look; a form drawn through a curve passes them on to the curve instead.
    void SetLook(const VECTOR4& colour, float width);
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

    // The centre a mirror turns about: the given one, else the centre of the form's extents.
    VECTOR3 MirrorCentre(const VECTOR3* centre) const;
    // The expand handles on the corners of the extents.
    void MoveExpandHandles(const PointExtents& extents);
    // The widgets around the form's extents: the rotate centre onto their centre when recentre (turned back to 0
    // when resetAngle), the expand handles onto their corners.
    void PlaceWidgetsOnExtents(bool recentre, bool resetAngle);
    // Hands count points of the plane to a widget move as field points, and takes the moved points back.
    static void MovePlanePoints(VECTOR2* points, size_t count,
                                const std::function<void(std::vector<VECTOR3*>&)>& move);
    // numDots dots interval steps apart along the polyline (closed: it runs on through the closing segment);
    // a polyline of fewer than two vertices is logged as formName's and left alone.
    void FindDotsOnPolyline(const char* formName, const std::vector<VECTOR2>& vertices, int numDots,
                            float interval, bool closed);

    // Vertices in the archive: a vector of owned VECTOR2 pointers.
    static void SaveVertices(boost::archive::text_oarchive& ar, const std::vector<VECTOR2>& vertices);
    static void LoadVertices(qvt::TextIArchive& ar, std::vector<VECTOR2>& vertices);
    // The JSON "points": count [x, y] pairs. Reading needs at least count of them (true), and takes each one
    // that has two numbers.
    static void AddPoints(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                          const VECTOR2* points, size_t count);
    static bool ReadPoints(const rapidjson::Value& value, VECTOR2* points, rapidjson::SizeType count);

    static void AddLocks(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                         const std::vector<std::pair<const char*, bool>>& locks);
    // The lock flags from the "quorvant" object, where it has them.
    static void ReadLocks(const rapidjson::Value& value, const std::vector<std::pair<const char*, bool*>>& locks);
    static void ReadBool(const rapidjson::Value& object, const char* key, bool& out);
    static void ReadInt(const rapidjson::Value& object, const char* key, int& out);
    static void ReadFloat(const rapidjson::Value& object, const char* key, float& out);
    // Dot and vertex counts are walked in 16 bits: n kept within 0..65535.
    static int ClampCount(int n);
    // The object "quorvant" of the value, or null.
    static const rapidjson::Value* Quorvant(const rapidjson::Value& value);
};

template <class T>
void FormRow::RegisterRowType(int code, const char* logName, const char* jsonType)
{
    Form::TypeEntry entry;
    entry.code = code;
    entry.logName = logName;
    entry.jsonType = jsonType;
    entry.create = [] { return std::make_shared<T>(); };
    entry.loadObject = [](qvt::TextIArchive& ar, Form& form, unsigned int) {
        ar >> static_cast<T&>(form);
    };
    Form::RegisterType(std::move(entry));
}

template <class T>
std::shared_ptr<Form> FormRow::CloneAs() const
{
    auto copy = std::make_shared<T>();
    copy->CopyFrom(*this);
    copy->Recalculate();
    return copy;
}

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
