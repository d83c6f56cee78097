#pragma once
// A form that spreads performers around a full circle, fixed by its centre and a radius point. The circle is a
// closed polygon of numVertices vertices from the radius point, counter-clockwise; numDots dots walk around it
// interval steps apart, the first on the radius point. Dot indexes wrap: the next of the last dot is dot 0.
//
// Archive record (class version 0, not tracked): the vertices (a vector of owned VECTOR2 pointers), the two
// points (centre, radius point), interval, numDots, numVertices, complete, numDotsIsLocked, intervalIsLocked,
// lengthIsLocked, then the Form base record.

#include "forms/FormLine.h"
#include "forms/FormRound.h"

class FormCircle : public FormRound {
public:
    // In the field views (FormDraw.cpp).
    void DrawGL(int mode, bool formMode) override;
    void DrawWidgetsGL(int mode) override;
    std::vector<FormOutline> GetOutlines() const override;
    std::vector<FormHandle> GetHandles() const override;
    FormCircle();
    ~FormCircle() override;

    static void Register();

    void CalculateCircleVertices();
    float GetCircumference() const;
    float GetRadius() const;
    void SetNumberOfDots(int n);
    void SetInterval(float steps);
    void SetNumberOfDotsAndInterval(int dots, float steps);
    void SetCircumference(double feet);
    void SetRadius(double feet);
    void SetNumberOfVertices(int n);
    void SetPoint(const VECTOR2& point, int index);
    VECTOR2 GetPoint(int index) const { return m_points[index]; }
    void SetComplete(bool complete);
    int NextDotIndex(int index) const;
    int PreviousDotIndex(int index) const;

    void Recalculate() override { CalculateCircleVertices(); }
    VECTOR3 GetDropRange(const VECTOR3& point, int numPerformers) override;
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

    void RefitKeepingLock();

    VECTOR2 m_points[2];
};

BOOST_CLASS_VERSION(FormCircle, 0)
BOOST_CLASS_TRACKING(FormCircle, boost::serialization::track_never)
