/*
 * Turns mouse points into additions to the performer list's selection, by rectangle, by lasso or
 * by nearness. Begin gathers the unselected performers as candidates and switches the band on,
 * Update works on that pool and tells the list what to select or release, and End switches the
 * band off. Begin must come first: on an inactive band an update only moves the current point. The
 * rectangle and the lasso record their catch in m_caught, so the next update can take back just
 * what they added; the proximity band has no such record and gives nothing back.
 */
#include "views/Selection.h"

#include "field/Gui.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/intl.h>

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int kLineSegment = 2;

// Asked on every update rather than in Begin, so a performer hidden or shown during the drag is
// treated by its present state.
bool Counts(const std::shared_ptr<Performer>& performer)
{
    return performer && performer->IsVisible();
}

const VECTOR3& PositionOf(const Performer& performer)
{
    return performer.GetCurrentPosition().GetPosition();
}

}  // namespace

// Sorting each axis by min and max lets the drag run in any direction: corners (2, 1) and (0, 3)
// hold x between 0 and 2 and y between 1 and 3, and a point at x = 2 is out. The point's z is
// ignored.
bool IsInsideBand(const VECTOR2& a, const VECTOR2& b, const VECTOR3& point)
{
    return std::min(a.x, b.x) < point.x && point.x < std::max(a.x, b.x) && std::min(a.y, b.y) < point.y &&
           point.y < std::max(a.y, b.y);
}

std::shared_ptr<Selection> Selection::Make(int selectionType)
{
    switch (selectionType) {
    case SELECTION_LASSO: return std::make_shared<SelectionBez>();
    case SELECTION_PROXIMITY: return std::make_shared<SelectionDot>();
    default: return std::make_shared<SelectionRect>();
    }
}

Selection::Selection() : m_caught(""), m_candidates("")
{
    m_caught.SetShouldPop(false);
    m_candidates.SetShouldPop(false);
}

void Selection::Begin(const VECTOR2& point)
{
    m_active = true;
    m_currentPoint = point;
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    m_candidates.RemoveAllMembers();
    m_caught.RemoveAllMembers();
    // The pool is fixed here for the whole drag. Leaving out what is already selected is what
    // protects the earlier selection, since a band can only release performers that came from its
    // candidates.
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        if (performer && !list->IsSelected(performer->GetName()))
            m_candidates.AddMember(performer);
}

void Selection::Update(const VECTOR2& point)
{
    m_currentPoint = point;
}

void Selection::AfterReselect()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->UpdateSelectionWidgets(true, true);
    list->ShowSelectedCount();
}

// ---- Rectangle ------------------------------------------------------------------------------------------------

void SelectionRect::Update(const VECTOR2& point)
{
    Selection::Update(point);
    if (!m_active)
        return;
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const VECTOR3& anchor = list->GetMouseDownPoint();
    const VECTOR2 corner(anchor.x, anchor.y);
    // Releases the last catch before making the new one, so performers that a shrinking rectangle
    // no longer covers drop out. They never left m_candidates and can be caught again.
    if (!m_caught.IsEmpty()) {
        list->RemoveGroupFromSelection(&m_caught);
        m_caught.RemoveAllMembers();
    }
    for (int i = 0; i < m_candidates.GetNumberOfMembers(); ++i) {
        auto performer = m_candidates.GetPerformerAt<Performer>(i);
        if (Counts(performer) && IsInsideBand(corner, point, PositionOf(*performer)))
            m_caught.AddMember(performer);
    }
    list->SelectGroup(&m_caught, false);
    AfterReselect();
}

// Clears only the band's own record; the performers stay selected in the list.
void SelectionRect::End()
{
    m_active = false;
    m_caught.RemoveAllMembers();
}

void SelectionRect::Draw(unsigned int /*renderMode*/)
{
    if (!m_active)
        return;
    PerformerListSingleton::GetInstance()->DrawSelectionSquare();
}

// ---- Lasso ----------------------------------------------------------------------------------------------------

SelectionBez::SelectionBez() : m_path(false) {}

void SelectionBez::Begin(const VECTOR2& point)
{
    Selection::Begin(point);
    // Each drag starts on a fresh path whose first node is the press point, which prv_Close later
    // repeats as the last.
    m_path = Bezier(false);
    m_path.AddNode(VECTOR3(point.x, point.y, 0.0f));
}

// Nodes A, B, C become A, B, C, A; with only A and B there is no area and the path stays as it is.
bool SelectionBez::prv_Close()
{
    if (m_path.GetNumberOfNodes() <= 2)
        return false;
    // Copied out first, so that the value does not hang on a pointer into the path while a node is
    // added.
    const VECTOR3 first = *m_path.GetNodePosition(0);
    m_path.AddNode(first);
    m_path.SetAllSegmentTypes(kLineSegment);
    return true;
}

// Call it only after prv_Close has returned true; otherwise it would remove a node the user drew.
void SelectionBez::prv_Open()
{
    m_path.RemoveNode(m_path.GetNumberOfNodes() - 1);
}

// Walks up the vertical line at the point's x. With crossings at y 1, 3, 5 and 7, a point at y 2
// lies in interval 0 and is inside, y 4 in interval 1 is outside, and y 6 in interval 2 is inside.
// No crossings, or a null result, give false.
bool SelectionBez::Encloses(const Bezier& closedPath, const VECTOR3& point)
{
    const std::shared_ptr<std::vector<float>> crossings = closedPath.GetPercentsAtAxisValue(0, point.x, kTolerance);
    for (size_t i = 0; crossings && i + 1 < crossings->size(); ++i)
        if ((*crossings)[i] <= point.y && point.y <= (*crossings)[i + 1])
            return i % 2 == 0;
    return false;
}

void SelectionBez::Update(const VECTOR2& point)
{
    Selection::Update(point);
    if (!m_active)
        return;
    const VECTOR3 node(point.x, point.y, 0.0f);
    const int last = m_path.GetNumberOfNodes() - 1;
    // A mouse that reports the same point again adds no node.
    if (last < 0 || !(*m_path.GetNodePosition(last) == node)) {
        m_path.AddNode(node);
        m_path.SetAllSegmentTypes(kLineSegment);
    }
    // The path is closed just for the tests below and opened again at the end, so the next mouse
    // point carries on from the last drawn node and not from the closing copy.
    const bool closed = prv_Close();
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    // What the last update caught goes back to the candidates, and the whole catch is made again.
    if (!m_caught.IsEmpty()) {
        list->RemoveGroupFromSelection(&m_caught);
        m_candidates.AddMembersOf(m_caught);
        m_caught.RemoveAllMembers();
    }
    if (closed) {
        // Runs backwards because a caught performer is removed from the candidates on the spot:
        // removal at i moves only entries already visited.
        for (int i = m_candidates.GetNumberOfMembers() - 1; i >= 0; --i) {
            auto performer = m_candidates.GetPerformerAt<Performer>(i);
            if (!Counts(performer) || !Encloses(m_path, PositionOf(*performer)))
                continue;
            list->SelectPerformer(performer->GetName(), false);
            m_caught.AddMember(performer);
            m_candidates.RemoveMemberAt(i);
        }
    }
    AfterReselect();
    if (closed)
        prv_Open();
}

// The selection in the list is kept. The path also remains until the next Begin, but Draw shows it
// only while the band is active.
void SelectionBez::End()
{
    m_active = false;
    m_caught.RemoveAllMembers();
}

void SelectionBez::Draw(unsigned int /*renderMode*/)
{
    if (!m_active || m_path.GetNumberOfNodes() < 2)
        return;
    glLineWidth(3.0f);
    glColor4f(1.0f, 0.7f, 0.7f, 1.0f);
    // The alternating bits of 0x5555, each stretched by 5, give dashes of five pixels with gaps of
    // five.
    glLineStipple(5, 0x5555);
    glEnable(GL_LINE_STIPPLE);
    // Closed for the drawing once it has three nodes, as it is for catching.
    glBegin(m_path.GetNumberOfNodes() > 2 ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int i = 0; i < m_path.GetNumberOfNodes(); ++i) {
        const VECTOR3* at = m_path.GetNodePosition(i);
        glVertex3f(at->x, at->y, 0.0f);
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

// ---- Proximity ------------------------------------------------------------------------------------------------

void SelectionDot::Begin(const VECTOR2& point)
{
    // Selects at the press itself, so a click without any movement can already add a performer.
    Selection::Begin(point);
    prv_SelectNear();
}

void SelectionDot::Update(const VECTOR2& point)
{
    Selection::Update(point);
    prv_SelectNear();
}

void SelectionDot::End()
{
    m_active = false;
}

void SelectionDot::prv_SelectNear()
{
    if (!m_active)
        return;
    for (int i = 0; i < m_candidates.GetNumberOfMembers(); ++i) {
        auto performer = m_candidates.GetPerformerAt<Performer>(i);
        if (!Counts(performer))
            continue;
        const VECTOR3& at = PositionOf(*performer);
        const VECTOR2 d(at.x - m_currentPoint.x, at.y - m_currentPoint.y);
        if (d.GetLengthSquared() > kReachSquared)
            continue;
        PerformerListSingleton* list = PerformerListSingleton::GetInstance();
        list->SelectPerformer(performer->GetName(), false);
        // Removing inside a forward loop does no harm here, because the function returns before
        // the index is used again.
        m_candidates.RemoveMemberAt(i);
        AfterReselect();
        return;
    }
}

void SelectionDot::Draw(unsigned int /*renderMode*/)
{
    // The matrix is saved and restored so that the shift to the mouse point does not carry over
    // into later drawing. There is no test of m_active: the circle is drawn between drags too.
    glPushMatrix();
    glTranslatef(m_currentPoint.x, m_currentPoint.y, 0.0f);
    // Black while a band is dragged, white while it only follows the mouse.
    const float shade = m_active ? 0.0f : 1.0f;
    glColor3f(shade, shade, shade);
    Gui::GetInstance()->DrawHighlightCircle();
    glPopMatrix();
}
