#pragma once
// The rotate handle: a pivot (903) and an arm end (904) on a circle around it in the direction of the angle
// (angle 0 puts the arm below the pivot, towards -y; angles grow counter-clockwise). Dragging the arm turns the
// carried points about the pivot; dragging the pivot moves the points with it unless Ctrl alone is held.
//
// Archive form (class version 0): the angle (double), then the centre and the arm end, each a VECTOR2 object.

#include "foundation/Vector.h"
#include "foundation/WidgetExpand.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <wx/string.h>

#include <vector>

class PageMapping;
class wxDC;
class wxPoint;

class WidgetRotate {
public:
    explicit WidgetRotate(double angle = 0.0) : m_angle(angle) {}
    virtual ~WidgetRotate() = default;

    void Reset();
    double GetAngle() const { return m_angle; }
    VECTOR2 GetCenter() const { return m_center; }
    VECTOR2 GetHandle() const { return m_handle; }
    // Stores the angle and re-places the arm; returns new angle - old angle.
    virtual double SetAngle(double angle);
    void SetCenter(const VECTOR3& center);
    void SetCenter(const VECTOR2& center) { SetCenter(VECTOR3(center.x, center.y, 0.0f)); }
    void Translate(const VECTOR3& offset);
    static void TranslatePoints(const VECTOR3& offset, std::vector<VECTOR3*>* points);
    // Turns the points about the centre (their z becomes 0) and adds the angle to the handle's.
    double Rotate(double degrees, std::vector<VECTOR3*>* points = nullptr);
    // Aims the arm at the point (snapping to 45 degrees with Ctrl alone) and turns the points by the change.
    double RotateTo(const VECTOR2& point, std::vector<VECTOR3*>* points = nullptr);
    // 903 moves the centre (and the points, unless Ctrl alone is held); any other id turns the arm.
    virtual double MoveHandle(const VECTOR3& point, int id, std::vector<VECTOR3*>* points = nullptr);
    // Mirrors centre and arm across the line of the axis (0 x, 1 y) through the point (the centre when null).
    void Flip(int axis, const VECTOR2* point = nullptr);
    wxString GetRotateText() const;

    // In the field views (WidgetDrawGL.cpp): the pivot's marble (903; orange while Ctrl alone is held, else
    // blue) and, with the arm, the arm's green marble (904) re-placed for the current zoom, with its line in the
    // render pass. Nothing while the Z key is held.
    void DrawGL(unsigned int renderMode, bool drawArm);
    // On a printed page (WidgetDraw2D.cpp): the pivot's square and the arm's, and which of them (903, 904)
    // holds a page point.
    void DrawDC(wxDC& dc, PageMapping& page, bool drawArm) const;
    bool HitTestDC(const wxPoint& point, int& id, PageMapping& page, bool testArm) const;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & m_angle;
        ar & m_center;
        ar & m_handle;
    }
    void TurnPoints(double degrees, std::vector<VECTOR3*>* points) const;

    double m_angle;
    VECTOR2 m_center;
    VECTOR2 m_handle;
};

BOOST_CLASS_VERSION(WidgetRotate, 0)
BOOST_CLASS_TRACKING(WidgetRotate, boost::serialization::track_never)
