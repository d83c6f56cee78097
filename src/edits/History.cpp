/*
 * Passes each request on to one undo stack: the history's own when default-constructed, otherwise
 * the shared UndoSingleton instance. StepDrillHistory adds what a bare undo or redo of the drill
 * lacks, setting the current moment again and reselecting forms.
 */
#include "edits/History.h"

#include "sets/DrillSetListSingleton.h"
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
    // The shared stack is looked up on every call and not stored, so the drill's history keeps no
    // pointer that ForgetDrill could leave dangling.
    return m_own ? m_own.get() : UndoSingleton::GetInstance();
}

bool History::CanUndo() const { return GetStack()->CanUndo(); }
bool History::CanRedo() const { return GetStack()->CanRedo(); }
void History::Undo() { GetStack()->Undo(); }
void History::Redo() { GetStack()->Redo(); }
bool History::IsSaved() const { return GetStack()->IsSaved(); }
void History::MarkSaved() { GetStack()->SetSaved(true); }
void History::MarkUnsaved() { GetStack()->MarkChangedOutsideHistory(); }
void History::RevertToSaved() { GetStack()->RevertToSaved(); }
void History::Clear() { GetStack()->ClearAll(); }
std::uint64_t History::GetRevision() const { return GetStack()->GetRevision(); }

bool StepDrillHistory(bool redo)
{
    History& history = History::OfDrill();
    if (redo ? !history.CanRedo() : !history.CanUndo())
        return false;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // Collected before the step because setting the moment below clears the selection; the shared
    // pointers keep these forms alive meanwhile.
    const std::vector<std::shared_ptr<Form>> selected = sets->GetSelectedForms();
    redo ? history.Redo() : history.Undo();
    int subset = 0;
    // Read after the step, so the moment it left current is the one set anew, at count 0.
    const int set = sets->GetCurrentSet(&subset);
    sets->SetCurrentSetSubsetAndCount(set, subset, 0);
    sets->SelectFormsAgain(selected);
    return true;
}

}  // namespace qvt::edits
