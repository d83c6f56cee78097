#include "edits/History.h"

#include "undo/UndoSingleton.h"

namespace qvt::edits {

History::History() : m_own(std::make_unique<UndoSingleton>()) {}

History::History(DrillTag) {}

History::~History() = default;

History& History::OfDrill()
{
    static History drill{DrillTag{}};
    return drill;
}

void History::ForgetDrill()
{
    UndoSingleton::DestroyInstance();
}

UndoSingleton* History::GetStack() const
{
    return m_own ? m_own.get() : UndoSingleton::GetInstance();
}

bool History::CanUndo() const { return GetStack()->CanUndo(); }
bool History::CanRedo() const { return GetStack()->CanRedo(); }
void History::Undo() { GetStack()->Undo(); }
void History::Redo() { GetStack()->Redo(); }
bool History::IsSaved() const { return GetStack()->IsSaved(); }
void History::MarkSaved() { GetStack()->SetSaved(true); }

}  // namespace qvt::edits
