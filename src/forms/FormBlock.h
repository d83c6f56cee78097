#pragma once
// A form whose dots fill the inside of an outline on a regular grid, line by line: columns or rows, dot 0 at a
// chosen corner, lines in the same or alternating directions, every second line optionally offset by half an
// interval. The outline is a closed polygon of Bezier nodes; only the straight lines between nodes bound it.
//
// Archive record (class version 3, not tracked): intervals[0], intervals[1], numDotsIsLocked, intervalIsLocked,
// alternate, window, alignment, starting-corner column code, row code, the outline as a shared pointer
// (version 1: a Bezier object; version 0: none), from version 3 the flipped flags (array of 2 bools), then the
// Form base record. numDots is not stored: a block read from an archive counts the dots it read.

#include "forms/FormArc.h"

#include <memory>

class Bezier;

enum BlockCode {
    BLOCK_HORIZONTAL = 0,
    BLOCK_VERTICAL = 1,
    BLOCK_BOTTOM = 2,
    BLOCK_TOP = 3,
    BLOCK_LEFT = 4,
    BLOCK_RIGHT = 5,
};

class FormBlock : public FormRow {
public:
    // In the field views (FormDraw.cpp).
    void DrawGL(int mode, bool formMode) override;
    void DrawWidgetsGL(int mode) override;
    std::vector<FormOutline> GetOutlines() const override;
    std::vector<FormHandle> GetHandles() const override;
    explicit FormBlock(float interval = 3.0f);
    ~FormBlock() override;

    static void Register();

    std::shared_ptr<Bezier> GetBezier() const { return m_outline; }
    void AddNode(const VECTOR3& point);
    void FinishCreation();
    void SetIntervals(float first, float second);
    float GetInterval(int index) const { return m_intervals[index == 0 ? 0 : 1]; }
    int GetAlignment() const { return m_alignment; }
    bool GetAlternate() const { return m_alternate; }
    bool GetWindow() const { return m_window; }
    int GetStartingCorner(int index) const { return m_startingCorner[index == 0 ? 0 : 1]; }
    bool IsFlipped(int axis) const { return m_flipped[axis == 0 ? 0 : 1]; }
    void SetAlignment(int code);
    void SetAlternate(bool on);
    void SetWindow(bool on);
    void SetStartingCorner(int index, int code);
    void SetLock(int id, bool value);
    bool IsNumDotsLocked() const { return m_numDotsIsLocked; }
    bool IsIntervalLocked() const { return m_intervalIsLocked; }
    bool SplitSegment(int segment);
    void SetColour(const VECTOR4& colour);
    void Flip(int axis, const VECTOR3* centre);
    std::vector<VECTOR3> ComputeGridPoints(float first, float second) const;
    void RotateOutlineNodes(double degrees);
    void RecalculateOutline();

    void Recalculate() override { RecalculateOutline(); }
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;
    void ImportJsonRapid(const rapidjson::Value& value) override;
    void OnExpandWidget(const VECTOR3& point, int handle) override;
    void FindDots() override;
    void SetLabelDirections(bool all) override;
    void Mirror(int axis, const VECTOR3* centre) override;
    void AddToExtents(PointExtents& extents) const override;
    std::shared_ptr<Form> Clone() const override;
    // As Clone and CopyFrom, and with the flips, which a copy otherwise keeps its own of.
    std::shared_ptr<Form> CloneWhole() const override;
    void CopyWholeFrom(const Form& other) override;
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

    Bezier* GetLookCurve() override { return m_outline.get(); }
    // Turns or moves the outline (nodes and control points) and the dots together through the rotate widget.
    template <class Apply>
    void TransformWithDots(Apply apply);

    std::shared_ptr<Bezier> m_outline;
    int m_numDots = 0;
    float m_intervals[2];
    bool m_numDotsIsLocked = false;
    bool m_intervalIsLocked = true;
    bool m_alternate = true;
    bool m_window = false;
    int m_alignment = BLOCK_VERTICAL;
    int m_startingCorner[2] = {BLOCK_LEFT, BLOCK_BOTTOM};
    bool m_flipped[2] = {false, false};
};

BOOST_CLASS_VERSION(FormBlock, 3)
BOOST_CLASS_TRACKING(FormBlock, boost::serialization::track_never)
