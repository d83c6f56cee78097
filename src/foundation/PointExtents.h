#pragma once
// The extent of points added one at a time: the extreme points in x and y, optionally the z range, and the
// centre of the box they span. A short-lived value: fill it, read it, drop it.

#include "foundation/Vector.h"

class PointExtents {
public:
    explicit PointExtents(bool trackZ = false);

    void AddPoint(const VECTOR3& p);
    // Forgets the points; the centre keeps its last value.
    void Reset();

    // The extreme points are whole points (the point that won), not per-axis bounds.
    VECTOR3 GetLeftmost() const { return m_leftmost; }
    VECTOR3 GetRightmost() const { return m_rightmost; }
    VECTOR3 GetHighest() const { return m_highest; }
    // Of the points with the smallest y, the one with the smallest x.
    VECTOR3 GetLowest() const { return m_lowest; }
    VECTOR3 GetCenter() const { return m_centre; }
    float GetMinZ() const { return m_minZ; }
    float GetMaxZ() const { return m_maxZ; }

    float GetWidth() const { return m_rightmost.x - m_leftmost.x; }
    float GetHeight() const { return m_highest.y - m_lowest.y; }
    float GetDepth() const { return m_maxZ - m_minZ; }

    bool IsEmpty() const { return m_empty; }
    bool GetTrackZ() const { return m_trackZ; }
    void SetTrackZ(bool trackZ);

private:
    bool m_empty = true;
    bool m_trackZ;
    VECTOR3 m_leftmost;
    VECTOR3 m_rightmost;
    VECTOR3 m_highest;
    VECTOR3 m_lowest;
    VECTOR3 m_centre;
    float m_minZ = 0.0f;
    float m_maxZ = 0.0f;
};
