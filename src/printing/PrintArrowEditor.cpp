#include "printing/PrintArrowEditor.h"

#include "edits/EditCommit.h"
#include "edits/PageEdits.h"
#include "foundation/Bezier.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

#include <algorithm>

namespace qvt::printing {

namespace {

Subset* CurrentSubset()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    return sets->IsValidSubset(set, subset) ? sets->GetSubset(set, subset) : nullptr;
}

}  // namespace

PrintArrowEditor::PrintArrowEditor() = default;

PrintArrowEditor::~PrintArrowEditor() = default;

bool PrintArrowEditor::Press(const VECTOR3& field)
{
    Subset* subset = CurrentSubset();
    if (!m_creating || !subset)
        return false;
    // The subset as it was is staged before the arrow goes in, so that the step's undo takes it out again.
    m_creation = std::make_unique<edits::EditCommit>("New Arrow");
    edits::StageCurrentSubset(*m_creation);
    const VECTOR3 at(field.x, field.y, 0.0f);
    m_current = std::make_shared<Bezier>(std::vector<VECTOR3>{at, at});
    subset->GetPrintArrows().push_back(m_current);
    m_grabbedNode = 1;
    return true;
}

void PrintArrowEditor::Drag(const VECTOR3& field)
{
    if (!m_current || m_grabbedNode < 0 || (!m_creation && !m_dragging))
        return;
    m_current->MoveNodeTo(VECTOR3(field.x, field.y, 0.0f), m_grabbedNode, true);
}

void PrintArrowEditor::Release()
{
    // An arrow pressed and let go where it began stays, of length 0, as it was made.
    if (m_creation)
        m_creation->Push();
    m_creation.reset();
    m_creating = false;
    m_dragging = false;
}

void PrintArrowEditor::Select(const std::shared_ptr<Bezier>& arrow, int node)
{
    m_current = arrow;
    m_grabbedNode = node;
    m_dragging = true;
    m_creating = false;
}

bool PrintArrowEditor::Delete()
{
    Subset* subset = CurrentSubset();
    if (!m_current || !subset)
        return false;
    std::vector<std::shared_ptr<Bezier>>& arrows = subset->GetPrintArrows();
    const auto found = std::find(arrows.begin(), arrows.end(), m_current);
    if (found == arrows.end())
        return false;
    const std::ptrdiff_t index = found - arrows.begin();
    edits::EditCommit commit("Delete Arrow");
    edits::StageCurrentSubset(commit);
    arrows.erase(arrows.begin() + index);
    commit.Push();
    Forget();
    return true;
}

void PrintArrowEditor::Forget()
{
    // An arrow being made belongs to the old drill: its staged subset must not be put back into the new one.
    if (m_creation)
        m_creation->Discard();
    m_creation.reset();
    m_current.reset();
    m_grabbedNode = -1;
    m_creating = false;
    m_dragging = false;
}

}  // namespace qvt::printing
