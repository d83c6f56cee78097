/*
 * Updates the extremes, and from them the centre, with each added point, so results can be read at
 * any time without storing the points.
 */
#include "foundation/PointExtents.h"

PointExtents::PointExtents(bool trackZ) : m_trackZ(trackZ)
{
    Reset();
}

void PointExtents::Reset()
{
    m_empty = true;
    m_leftmost = m_rightmost = m_highest = m_lowest = VECTOR3();
    m_minZ = m_maxZ = 0.0f;
}

void PointExtents::SetTrackZ(bool trackZ)
{
    if (trackZ && m_empty)
        m_minZ = m_maxZ = 0.0f;
    m_trackZ = trackZ;
}

void PointExtents::AddPoint(const VECTOR3& p)
{
    if (m_empty) {
        m_empty = false;
        // The first point is every extreme at once, so later points compare with real values, not
        // with zeros.
        m_leftmost = m_rightmost = m_highest = m_lowest = p;
        if (m_trackZ)
            m_minZ = m_maxZ = p.z;
    } else {
        // Strict comparisons: on a tie the point added first stays, except that the lowest point prefers the
        // smaller x among equal y.
        if (m_leftmost.x > p.x)
            m_leftmost = p;
        else if (p.x > m_rightmost.x)
            m_rightmost = p;
        if (p.y > m_highest.y)
            m_highest = p;
        if (m_lowest.y >= p.y) {
            // With (4, 1) lowest, (2, 1) replaces it but (6, 1) does not.
            if (p.y != m_lowest.y || p.x < m_lowest.x)
                m_lowest = p;
        }
        if (m_trackZ) {
            if (p.z < m_minZ)
                m_minZ = p.z;
            if (p.z > m_maxZ)
                m_maxZ = p.z;
        }
    }
    // The middle of the box, not the mean of the points.
    m_centre.x = (m_leftmost.x + m_rightmost.x) / 2.0f;
    m_centre.y = (m_highest.y + m_lowest.y) / 2.0f;
    if (m_trackZ)
        m_centre.z = (m_minZ + m_maxZ) / 2.0f;
}
