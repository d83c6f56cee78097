#pragma once
// A form made of repeated copies of a few source points: copy i is the source shifted by cloneOffset × i minor
// grid divisions and turned by rotationalOffset × i degrees about the pivot. All copies joined make the cloned
// shape, and every node of the cloned shape is a dot.
//
// Archive record (class version 1, not tracked): the source as a shared pointer to a Bezier (version 0: a
// pointer), pivot, numberOfClones, cloneOffset (array of 2 ints), rotationalOffset, then the Form base record.
// The cloned shape is rebuilt on reading. The JSON form also keeps the source and the parameters, in the
// "quorvant" object, so that a clone read back can still be reshaped.

#include "forms/FormArc.h"

#include <functional>
#include <memory>

class Bezier;

class FormClone : public FormRow {
public:
    // In the field views (FormDraw.cpp).
    void DrawGL(int mode, bool formMode) override;
    void DrawWidgetsGL(int mode) override;
    std::vector<FormOutline> GetOutlines() const override;
    std::vector<FormHandle> GetHandles() const override;
    FormClone();
    ~FormClone() override;

    static void Register();

    std::shared_ptr<Bezier> GetSource() const { return m_sourceShape; }
    std::shared_ptr<Bezier> GetClonedShape() const { return m_clonedShape; }
    void AddNode(const VECTOR3& point);
    void FinishCreation();
    void Clone();
    void Rebuild();
    void SetNumberOfClones(int n);
    void SetParameter(int index, int value);
    void SetRotationalOffset(float degrees);
    void SetPivot(const VECTOR2& pivot) { m_pivot = pivot; }
    VECTOR2 GetPivot() const { return m_pivot; }
    int GetNumberOfClones() const { return m_numberOfClones; }
    int GetParameter(int index) const { return m_cloneOffset[index == 0 ? 0 : 1]; }
    float GetRotationalOffset() const { return m_rotationalOffset; }
    void SetColour(const VECTOR4& colour);

    void Recalculate() override { Rebuild(); }
    void RemoveEmptyDots() override {}
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;
    void ImportJsonRapid(const rapidjson::Value& value) override;
    void OnExpandWidget(const VECTOR3& point, int handle) override;
    void FindDots() override;
    void SetLabelDirections(bool all) override;
    void Mirror(int /*axis*/, const VECTOR3* /*centre*/) override {}
    void AddToExtents(PointExtents& extents) const override;
    std::shared_ptr<Form> Clone() const override;
    void InsertGroup(Group* group) override;
    void MouseDrag(double x, double y, int numNames, const unsigned int* names) override;
    bool OnMouseDown(const std::vector<int>& handle, const VECTOR3& point, int modifiers) override;
    void UpdateWidgets(bool recentre) override;
    void Rotate(double angle) override;
    void OnRotateWidget(const VECTOR3& point, int pickName) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int ownerVersion) const override;
    void CopyFrom(const Form& other) override;
    void AddFirstDot(const VECTOR3& position) override;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    Bezier* GetLookCurve() override { return m_clonedShape.get(); }
    // A deselected clone stays fully drawn.
    VECTOR4 GetDeselectedColour() const override { return VECTOR4(1.0f, 1.0f, 1.0f, 1.0f); }

    std::shared_ptr<Bezier> m_sourceShape;
    std::shared_ptr<Bezier> m_clonedShape;
    VECTOR2 m_pivot;
    int m_numberOfClones = 1;
    int m_cloneOffset[2] = {8, 0};
    float m_rotationalOffset = 0.0f;
};

BOOST_CLASS_VERSION(FormClone, 1)
BOOST_CLASS_TRACKING(FormClone, boost::serialization::track_never)
