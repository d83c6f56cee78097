#pragma once
// The free quadrilateral kept in step with the selection's scale box: its corners are set from the box and move
// with the selection. No view draws it and no pick reaches it yet.

#include "foundation/Vector.h"

class WidgetSlant {
public:
    WidgetSlant() { Reset(); }

    // The corners become max, (min x, max y), (max x, min y), min.
    void SetCorners(const VECTOR2& max, const VECTOR2& min);
    void Translate(const VECTOR3& offset);
    // The corners of the default box ((1, 1) to (-1, -1)); anchors and saved corners zero.
    void Reset();

    const VECTOR2& GetCorner(int index) const { return m_corners[index]; }
    const VECTOR2& GetAnchor(int index) const { return m_anchors[index]; }
    const VECTOR2& GetSavedCorner(int index) const { return m_savedCorners[index]; }

private:
    VECTOR2 m_corners[4];
    VECTOR2 m_anchors[4];
    VECTOR2 m_savedCorners[4];
};
