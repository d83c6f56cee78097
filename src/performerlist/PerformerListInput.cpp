// The performer list's side of a press on a performer: the pick names of the press, the selection it makes and
// the undo step that the drag which may follow will fill.

#include "performerlist/PerformerListSingleton.h"

#include "performers/Performer.h"
#include "platform/KeyState.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoSingleton.h"

#include <wx/log.h>

namespace {

constexpr unsigned int kPickPerformer = 200;

} // namespace

void PerformerListSingleton::ProcessMouseHits(int count, const unsigned int* names)
{
    pickNames.assign(names, names + count);
    if (count >= 2 && names[0] == kPickPerformer) {
        const int index = static_cast<int>(names[1]);
        if (index < 0 || index >= GetNumberOfPerformers() || !performers[index]) {
            wxLogError("PLS::ProcessMouseHits performer %i doesn't exist", index);
            pickNames.clear();
            return;
        }
        const std::string name = performers[index]->GetName();
        if (qvt::platform::IsControlAlone()) {
            pickedGroupName.clear();
            if (IsSelected(name)) {
                RemoveFromSelection(name);
                pickNames.clear();
            } else {
                SelectPerformer(name, false);
            }
            UpdateSelectionWidgets(true, true);
        } else if (!IsSelected(name)) {
            SelectPerformer(name, true);
        }
    }
    if (count > 0)
        RecordMoveUndo();
}

void PerformerListSingleton::RecordMoveUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
        return;
    if (subset > 0)
        InsertSubset(set, subset, sets->GetCurrentCount(), selected);
    UndoSingleton::GetInstance()->AddAction(std::make_unique<UAMovePerformer>(set, subset, selected));
}
