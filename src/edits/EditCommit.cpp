/*
 * Staged actions wait in m_staged, in the order of the changes, until Push or Amend moves them
 * onto a stack, Drop reverts them or Discard forgets them. m_pushed remembers the pushed group so
 * that Amend can extend it; the stack owns that group.
 */
#include "edits/EditCommit.h"

#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

namespace qvt::edits {

EditCommit::EditCommit(std::string label, UndoSingleton* stack) : m_label(std::move(label)), m_stack(stack) {}

EditCommit::~EditCommit()
{
    Drop();
}

UndoSingleton& EditCommit::Stack() const
{
    return m_stack ? *m_stack : *UndoSingleton::GetInstance();
}

void EditCommit::Stage(std::unique_ptr<UndoAction> action)
{
    if (action)
        m_staged.push_back(std::move(action));
}

bool EditCommit::Push()
{
    if (m_staged.empty())
        return false;
    // Always a group, so that a later part of the same edit can join it.
    auto step = std::make_unique<UAMultipleUndos>();
    for (std::unique_ptr<UndoAction>& action : m_staged)
        step->AddUndo(std::move(action));
    m_staged.clear();
    step->SetLabel(m_label);
    // Taken before the move below, which leaves step null.
    m_pushed = step.get();
    Stack().AddAction(std::move(step));
    return true;
}

bool EditCommit::Amend()
{
    if (m_staged.empty())
        return false;
    if (!IsNewestStep())
        return Push();
    for (std::unique_ptr<UndoAction>& action : m_staged)
        Stack().AmendNewest(m_pushed, std::move(action));
    // The loop left null pointers behind, which a later Drop would call HandleUndo through.
    m_staged.clear();
    return true;
}

void EditCommit::Drop()
{
    for (auto it = m_staged.rbegin(); it != m_staged.rend(); ++it)
        (*it)->HandleUndo();
    m_staged.clear();
}

void EditCommit::Discard()
{
    m_staged.clear();
}

bool EditCommit::IsNewestStep() const
{
    UndoSingleton& stack = Stack();
    return m_pushed && stack.GetUndoCount() > 0 && stack.GetUndoAt(stack.GetUndoCount() - 1) == m_pushed;
}

}  // namespace qvt::edits
