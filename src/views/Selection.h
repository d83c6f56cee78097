#pragma once
// The rubber bands of the field views' performer mode. The view begins a band on a press that hits nothing,
// updates it with the field point under the mouse, ends it on release and draws it on every pass. A band only
// adds to the selection: what was selected when it began stays, and what it catches is added. The candidates
// are the performers not selected when the band began, kept in groups of the band's own (never in the performer
// list's groups, where a working name could meet a user's group); a candidate counts only while it is visible.
//
// SelectionRect (1150) catches the candidates strictly inside the rectangle from the press point (held by the
// performer list) to the current point; SelectionBez (1151) those inside the lasso drawn since the press, a point
// on the path counting as inside; both recompute their catch on every update, so moving back un-catches.
// SelectionDot (1152) adds the first candidate within one step of the mouse on every update and keeps what it
// added.

#include "foundation/Bezier.h"
#include "foundation/Vector.h"
#include "groups/PerformerGroup.h"

#include <memory>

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
    const PerformerGroup& GetCaught() const { return m_caught; }
    const PerformerGroup& GetCandidates() const { return m_candidates; }

    // The band of a selection type (SelectionType: 1150 rectangle, 1151 lasso, 1152 proximity); the rectangle for
    // any other code.
    static std::shared_ptr<Selection> Make(int selectionType);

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

class SelectionBez : public Selection {
public:
    // The tolerance of a crossing of the path, in field units.
    static constexpr float kTolerance = 0.005f;

    SelectionBez();
    void Begin(const VECTOR2& point) override;
    void Draw(unsigned int renderMode) override;
    void End() override;
    void Update(const VECTOR2& point) override;

    const Bezier& GetPath() const { return m_path; }
    // Whether the closed path holds the point: of the crossings of the vertical line through it, taken from the
    // lowest, the first interval that holds its y (bounds included) starts at an even crossing. Fewer than two
    // crossings hold nothing.
    static bool Encloses(const Bezier& closedPath, const VECTOR3& point);

private:
    // With more than two nodes, a copy of the first node closes the path; false when it was too short.
    bool prv_Close();
    void prv_Open();

    Bezier m_path;
};

class SelectionDot : public Selection {
public:
    // Within one step (0.1875 field units), squared.
    static constexpr float kReachSquared = 0.03515625f;

    void Begin(const VECTOR2& point) override;
    void Draw(unsigned int renderMode) override;
    void End() override;
    void Update(const VECTOR2& point) override;

private:
    void prv_SelectNear();
};
