#pragma once
// The Drill menu's commands on the set structure and the current moment, without a window: each checks that it
// is allowed, makes its edit (edits/SetEdits.h: one step of the drill's history) and asks the windows to follow
// through qvt::GetProgramServices. A command that is refused changes nothing and records nothing. The handlers
// that the timeline registers (TimelineCommands.h) call these and redraw; the tests call them directly.

#include <wx/string.h>

namespace qvt::timeline {

class SetCommands {
public:
    // What a command did: Done, or why it did nothing.
    enum class Result { Done, Refused, NothingToDo };

    // Drill > Add: at count 0 a new set right after the current one, which stays as it was (the new set holds
    // the picture it leads to); inside a set the set is split at the count and its second part becomes a set.
    // The position moves to the new set, count 0.
    static Result AddSet();
    // Drill > Delete: subset 0 deletes the whole set (its counts go to the set before it), a later subset is
    // merged into the one before it. Refused with fewer than two sets, while the open tool restricts the program
    // or when it will not close, and, with a message, when the set before would hold more counts than a set can.
    static Result DeleteSet();
    // Drill > Insert Subset: splits the current subset at the current count.
    static Result InsertSubset();
    // Drill > Convert to Subset: the current set becomes the trailing subsets of the set before it; refused with a
    // message when the set before would hold more counts than a set can.
    static Result ConvertSetToSubset();
    // Drill > Convert to Set: the current subset and those after it become a set of their own.
    static Result ConvertSubsetToSet();
    // Drill > Remove Selected From Subset: the selected performers drop their data of the current subset.
    static Result RemoveSelectedFromSubset();
    // Drill > Crop Selected From Subset: every performer but the selected drops its data of the current subset.
    static Result CropSelectedFromSubset();
    // The timeline's prepend-set button: a new first set.
    static Result PrependSet();

    // Moving the current moment.
    static void NextSet();
    static void PreviousSet();
    static void GoToStart();
    static void GoToEnd();
    // Set numbers as the user sees them (the production segment's first set number on).
    static void GoToDisplayedSet(int number);
    static void NextCount();
    static void PreviousCount();

    // Whether the Drill menu's item of that id is enabled at the current moment with the current selection; ids
    // without a rule are enabled.
    static bool IsEnabled(int id);
};

}  // namespace qvt::timeline
