#pragma once
// The scale box: an axis-aligned box with four corner handles that scales the points it carries.
//
// Corners: 905 (max.x, max.y), 906 (max.x, min.y), 907 (min.x, min.y), 908 (min.x, max.y). A drag may carry the
// max corner below or left of the min corner; the box then stays inverted until Normalize.
//
// Archive form (class version 0): the max corner, then the min corner, each a VECTOR2 object.

#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <wx/string.h>

#include <vector>

class PageMapping;
class wxDC;
class wxPoint;

enum WidgetHandleId {
    WIDGET_ROTATE = 902,
    WIDGET_ROTATE_CENTER = 903,
    WIDGET_ROTATE_ARM = 904,
    WIDGET_EXPAND_MAX = 905,
    WIDGET_EXPAND_MAX_MIN = 906,
    WIDGET_EXPAND_MIN = 907,
    WIDGET_EXPAND_MIN_MAX = 908,
    WIDGET_EXPAND = 909,
};

class WidgetExpand {
public:
    WidgetExpand() = default;
    WidgetExpand(const WidgetExpand& other) { *this = other; }
    virtual ~WidgetExpand() = default;
    // Copies the two corners only.
    WidgetExpand& operator=(const WidgetExpand& other);

    void Reset();
    void SetMaxCorner(float x, float y) { m_max.Set(x, y); }
    void SetMaxCorner(const VECTOR3& p) { m_max.Set(p.x, p.y); }
    void SetMinCorner(float x, float y) { m_min.Set(x, y); }
    void SetMinCorner(const VECTOR3& p) { m_min.Set(p.x, p.y); }
    VECTOR2 GetMaxCorner() const { return m_max; }
    VECTOR2 GetMinCorner() const { return m_min; }
    VECTOR3 GetMaxCorner3D() const { return VECTOR3(m_max.x, m_max.y, 0.0f); }
    VECTOR3 GetMinCorner3D() const { return VECTOR3(m_min.x, m_min.y, 0.0f); }
    void SaveCorners();
    void Translate(const VECTOR3& offset);
    void Normalize();
    float GetWidth() const { return m_max.x - m_min.x; }
    float GetHeight() const { return m_max.y - m_min.y; }
    float GetSavedWidth() const { return m_savedMax.x - m_savedMin.x; }
    float GetSavedHeight() const { return m_savedMax.y - m_savedMin.y; }
    VECTOR3 GetCenter() const;
    // Overlap test, touching edges included; normalises both boxes.
    bool Intersects(WidgetExpand& other);

    // Moves the corner of the id to the point and maps the listed points (x and y only) from their place in the
    // old box (the saved box with useSaved) to the same place in the new box.
    virtual void MoveHandle(const VECTOR3& point, int id, std::vector<VECTOR3*>* points = nullptr,
                            bool useSaved = false);
    void ToRelative(std::vector<VECTOR3*>& points, bool useSaved) const;
    void FromRelative(std::vector<VECTOR3*>& points) const;
    wxString GetScaleText() const;

    // In the field views (WidgetDrawGL.cpp): orange marbles at the corners (pick names 905 to 908), and in the
    // render pass the dashed outline. Nothing while the A key is held.
    void DrawGL(unsigned int renderMode) const;
    // On a printed page (WidgetDraw2D.cpp): the four corner squares, and which of them holds a page point.
    void DrawDC(wxDC& dc, PageMapping& page) const;
    bool HitTestDC(const wxPoint& point, int& id, PageMapping& page) const;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & m_max;
        ar & m_min;
    }

    VECTOR2 m_max{1.0f, 1.0f};
    VECTOR2 m_min{-1.0f, -1.0f};
    VECTOR2 m_savedMax;
    VECTOR2 m_savedMin;
};

BOOST_CLASS_VERSION(WidgetExpand, 0)
BOOST_CLASS_TRACKING(WidgetExpand, boost::serialization::track_never)
