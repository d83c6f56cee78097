/*
 * Both edits go through EditSelection, which takes a function from an old position to a new one
 * and applies it to each selected performer at the current set and subset. Moving adds an offset,
 * while mirroring first reads the selection's extents to fix the centre. Without a selection
 * EditSelection returns false before it records anything.
 */
#include "tools/EditCommands.h"

#include "edits/PerformerEdits.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"

#include <functional>
#include <memory>

namespace qvt::tools {

namespace {

// Records the selection's positions for undo, then gives each selected performer a new position at the current
// set and subset.
bool EditSelection(const std::function<VECTOR3(const VECTOR3&)>& edit)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    PerformerGroup* selection = list->GetSelection(false);
    if (!selection)
        return false;
    // Recording comes before the loop, which overwrites the positions that undo has to bring back.
    qvt::edits::RecordSelectionMove();
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    for (int i = 0; i < selection->GetNumberOfMembers(); ++i) {
        // A member of the group that is not a Performer casts to null and is passed over.
        auto performer = std::dynamic_pointer_cast<Performer>(selection->GetMemberAt(i));
        if (performer)
            performer->SetPosition(edit(performer->GetPosition(set, subset)), set, subset);
    }
    list->UpdatePositions();
    list->UpdateSelectionWidgets(true, false);
    return true;
}

}  // namespace

bool EditCommands::MoveSelection(const VECTOR3& offset)
{
    return EditSelection([&offset](const VECTOR3& at) { return at + offset; });
}

bool EditCommands::MirrorSelection(int axis)
{
    VECTOR3 minimum, maximum;
    if (!PerformerListSingleton::GetInstance()->GetSelectionExtents(minimum, maximum))
        return false;
    const VECTOR3 centre = (minimum + maximum) * 0.5f;
    // With extents from x = 2 to x = 10 the centre is 6, so a performer at 3 goes to 2 * 6 - 3 =
    // 9; the other coordinates stay.
    return EditSelection([&centre, axis](const VECTOR3& at) {
        VECTOR3 mirrored = at;
        if (axis == 0)
            mirrored.x = 2.0f * centre.x - at.x;
        else
            mirrored.y = 2.0f * centre.y - at.y;
        return mirrored;
    });
}

}  // namespace qvt::tools
