#pragma once
// The rubber band of the field views' performer mode. The view begins a band on a press that hits nothing,
// updates it with the field point under the mouse, ends it on release and draws it on every pass. A band only
// adds to the selection: what was selected when it began stays, and what it catches is added. The candidates
// are the performers not selected when the band began; a candidate counts only while it is visible.
//
// SelectionRect catches the candidates strictly inside the rectangle from the press point (held by the performer
// list) to the current point, recomputed on every update, so moving back un-catches.

#include "foundation/Vector.h"
#include "performers/PerformerGroup.h"

// Whether the point lies strictly inside the rectangle with opposite corners a and b (in either order): a point on
// an edge is not caught, so neither is anything by a band of no width.
bool IsInsideBand(const VECTOR2& a, const VECTOR2& b, const VECTOR3& point);

class Selection {
public:
    Selection();
    virtual ~Selection() = default;
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    virtual void Begin(const VECTOR2& point);
    virtual void Draw(unsigned int renderMode) = 0;
    virtual void End() = 0;
    virtual void Update(const VECTOR2& point);

    bool IsActive() const { return m_active; }
    const VECTOR2& GetCurrentPoint() const { return m_currentPoint; }

protected:
    // The handles follow the selection, and the information panel shows its size.
    static void AfterReselect();

    bool m_active = false;
    PerformerGroup m_caught;
    PerformerGroup m_candidates;
    VECTOR2 m_currentPoint{0.0f, 0.0f};
};

class SelectionRect : public Selection {
public:
    void Draw(unsigned int renderMode) override;
    void End() override;
    void Update(const VECTOR2& point) override;
};
