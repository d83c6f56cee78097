#pragma once
// A form along a free curve: numDots dots from the curve's first node, interval steps apart by arc length.
// The curve is a shared Bezier that the curve tool edits node by node.
//
// Archive record (class version 2, not tracked): interval, numDots, numDotsIsLocked, intervalIsLocked, the
// curve as a shared pointer (version 1: a Bezier object; version 0: no curve), then the Form base record.

#include "forms/FormArc.h"

#include <memory>

class Bezier;

class FormBezier : public FormRow {
public:
    // In the field views (FormDraw.cpp).
    void DrawGL(int mode, bool formMode) override;
    void DrawWidgetsGL(int mode) override;
    std::vector<FormOutline> GetOutlines() const override;
    std::vector<FormHandle> GetHandles() const override;
    explicit FormBezier(float interval = 3.0f);
    ~FormBezier() override;

    static void Register();

    std::shared_ptr<Bezier> GetBezier() const { return m_bezier; }
    void AddNode(const VECTOR3& point);
    void RecalculateCurve();
    bool SplitSegment(int segment);
    void SetNumberOfDots(int n);
    void SetInterval(float steps);
    void SetLock(int id, bool value);
    void SetColour(const VECTOR4& colour);
    void SetCreating(bool creating) { m_creating = creating; }
    bool IsCreating() const { return m_creating; }
    void FinishCreation();
    float GetInterval() const { return m_interval; }
    bool IsNumDotsLocked() const { return m_numDotsIsLocked; }
    bool IsIntervalLocked() const { return m_intervalIsLocked; }
    // A curve keeps no length: its interval or its number of dots follows the curve.
    bool IsLengthLocked() const { return false; }

    void Recalculate() override { RecalculateCurve(); }
    void RemoveEmptyDots() override;
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;
    void ImportJsonRapid(const rapidjson::Value& value) override;
    void OnExpandWidget(const VECTOR3& point, int handle) override;
    void FindDots() override;
    void SetLabelDirections(bool all) override;
    void Mirror(int axis, const VECTOR3* centre) override;
    void AddToExtents(PointExtents& extents) const override;
    std::shared_ptr<Form> Clone() const override;
    int GetNumberOfDots() const override { return m_numDots; }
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

    // Every node's position and the control points of the curve segment after it, for the widgets.
    std::vector<VECTOR3*> WidgetPoints();
    Bezier* GetLookCurve() override { return m_bezier.get(); }

    std::shared_ptr<Bezier> m_bezier;
    int m_numDots = 10;
    float m_interval;
    bool m_intervalIsLocked = true;
    bool m_creating = false;
    bool m_numDotsIsLocked = false;
};

BOOST_CLASS_VERSION(FormBezier, 2)
BOOST_CLASS_TRACKING(FormBezier, boost::serialization::track_never)
