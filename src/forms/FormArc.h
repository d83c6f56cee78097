#pragma once
// A form that spreads performers along a circular arc through a start point, a through-point and an end point.
// The arc is approximated by a polyline of numVertices vertices; numDots dots walk it interval steps apart.
//
// Archive record (class version 0, not tracked): the vertices (a vector of owned VECTOR2 pointers), the four
// points (centre, start, end, through), arcAngle, interval, numDots, numVertices, complete, numDotsIsLocked,
// intervalIsLocked, lengthIsLocked, then the Form base record.

#include "forms/FormLine.h"
#include "forms/FormRound.h"
#include "foundation/Vector.h"

#include <vector>

class FormArc : public FormRound {
public:
    // In the field views (FormDraw.cpp).
    void DrawGL(int mode, bool formMode) override;
    void DrawWidgetsGL(int mode) override;
    std::vector<FormOutline> GetOutlines() const override;
    std::vector<FormHandle> GetHandles() const override;
    FormArc();
    ~FormArc() override;

    static void Register();

    void CalculateCircleVertices();
    void UpdateArcAngle();
    float GetLength() const;
    void SetNumberOfDots(int n);
    void SetInterval(float steps);
    void SetNumberOfVertices(int n);
    void SetPoint(const VECTOR2& point, int index);
    VECTOR2 GetPoint(int index) const { return m_points[index]; }
    void SetDragFlag(bool on) { m_dragFlag = on; }
    void SetComplete(bool complete);
    float GetArcAngle() const { return m_arcAngle; }

    void Recalculate() override { CalculateCircleVertices(); }
    void RemoveEmptyDots() override;
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;
    void ImportJsonRapid(const rapidjson::Value& value) override;
    void OnExpandWidget(const VECTOR3& point, int handle) override;
    void FindDots() override;
    void SetLabelDirections(bool all) override;
    void Mirror(int axis, const VECTOR3* centre) override;
    void AddToExtents(PointExtents& extents) const override;
    std::shared_ptr<Form> Clone() const override;
    void InsertGroup(Group* group) override;
    void MouseDrag(double x, double y, int numNames, const unsigned int* names) override;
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

    VECTOR2 m_points[4];
    float m_arcAngle = 180.0f;
    bool m_dragFlag = false;
};

BOOST_CLASS_VERSION(FormArc, 0)
BOOST_CLASS_TRACKING(FormArc, boost::serialization::track_never)
