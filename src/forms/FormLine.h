#pragma once
// The straight-line form (type 501, JSON "line"): numDots dots from the first point towards the second,
// interval steps apart (a step is 0.1875 field units) while nobody stands on it, spread evenly from end to end
// once performers stand on it. Lengths handed to SetLength are in feet, ten to a field unit.
//
// Archive object (class version 0, not tracked): points (fixed array of two VECTOR2: the count 2, then both),
// interval (float), numDots (int), complete, numDotsIsLocked, intervalIsLocked, lengthIsLocked (bools), then the
// Form base record.

#include "forms/Form.h"

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

enum FormLockId { FORM_LOCK_NUM_DOTS = 539, FORM_LOCK_LENGTH = 540, FORM_LOCK_INTERVAL = 541 };

class FormLine : public Form {
public:
    // In the field views (FormDraw.cpp).
    void DrawGL(int mode, bool formMode) override;
    void DrawWidgetsGL(int mode) override;
    std::vector<FormOutline> GetOutlines() const override;
    std::vector<FormHandle> GetHandles() const override;
    static constexpr float kStep = 0.1875f;

    FormLine();
    ~FormLine() override;

    void SetPoint(const VECTOR2& point, int index);
    VECTOR2 GetPoint(int index) const { return points[index == 1 ? 1 : 0]; }
    void SetComplete(bool value);
    bool IsComplete() const { return complete; }
    // From the first point to the second, in field units.
    float GetLength() const;
    // From the first dot to the last (0 with fewer than two), in field units: the form the performers stand on.
    // While the interval is locked and nobody stands on the line, the dots stop short of the second point.
    float GetDotSpan() const;
    float GetInterval() const { return interval; }
    void SetNumberOfDots(int n);
    void SetInterval(float x);
    void SetLength(double feet);
    void SetNumberOfDotsAndInterval(int n, float x);
    void SetLock(int id, bool value);
    bool IsNumDotsLocked() const { return numDotsIsLocked; }
    bool IsIntervalLocked() const { return intervalIsLocked; }
    bool IsLengthLocked() const { return lengthIsLocked; }
    const VECTOR4& GetColour() const { return colour; }
    float GetLineWidth() const { return lineWidth; }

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
    int GetNumberOfDots() const override { return numDots; }
    void InsertGroup(Group* group) override;
    void MouseDrag(double x, double y, int numNames, const unsigned int* names) override;
    void OnMouseOver(int numNames, const unsigned int* names) override;
    void OnMouseLeave(int flag) override;
    void UpdateWidgets(bool recentre) override;
    void Rotate(double angle) override;
    void OnRotateWidget(const VECTOR3& point, int pickName) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int ownerVersion) const override;
    void SetDropTarget() override;
    void ClearDropTarget() override;
    void Select(bool activateTool) override;
    void Highlight() override;
    void Deselect() override;
    void CopyFrom(const Form& other) override;
    void AddFirstDot(const VECTOR3& position) override;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // Refits after the shape changed: keeps the length, the number of dots or the interval, by the locks.
    void Refit(float lengthToKeep);
    bool IsOccupied(int index) const;

    VECTOR2 points[2];
    float interval = 3.0f;
    int numDots = 1;
    bool complete = false;
    bool numDotsIsLocked = false;
    bool intervalIsLocked = true;
    bool lengthIsLocked = false;
    VECTOR4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    float lineWidth = 1.0f;
};

BOOST_CLASS_VERSION(FormLine, 0)
BOOST_CLASS_TRACKING(FormLine, boost::serialization::track_never)
