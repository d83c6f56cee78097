#include "views/Selection.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/intl.h>

#include <GL/gl.h>

#include <algorithm>

bool IsInsideBand(const VECTOR2& a, const VECTOR2& b, const VECTOR3& point)
{
    return std::min(a.x, b.x) < point.x && point.x < std::max(a.x, b.x) && std::min(a.y, b.y) < point.y &&
           point.y < std::max(a.y, b.y);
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
    DrillSetListSingleton::GetInstance()->SetSelectedCountLabel(wxGetTranslation("# Selected: ") +
                                                               wxString::Format("%d", list->GetSelectionCount()));
}

void SelectionRect::Update(const VECTOR2& point)
{
    Selection::Update(point);
    if (!m_active)
        return;
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const VECTOR3& anchor = list->GetMouseDownPoint();
    const VECTOR2 corner(anchor.x, anchor.y);
    if (!m_caught.IsEmpty()) {
        list->RemoveGroupFromSelection(&m_caught);
        m_caught.RemoveAllMembers();
    }
    for (int i = 0; i < m_candidates.GetNumberOfMembers(); ++i) {
        auto performer = m_candidates.GetPerformerAt<Performer>(i);
        if (!performer || !performer->IsVisible())
            continue;
        if (IsInsideBand(corner, point, performer->GetCurrentPosition().GetPosition()))
            m_caught.AddMember(performer);
    }
    list->SelectGroup(&m_caught, false);
    AfterReselect();
}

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
