#pragma once
// Edits of the performers as a whole, each one step of the history: hiding the selected performers (Edit > Hide)
// and showing the hidden ones again (Edit > Show All), reverting the selection to where it stands at another
// subset, switching the drill of the selected performers among them, and moving the selection (dragged with the
// mouse, nudged by the keys, pasted).

#include "edits/EditCommit.h"

#include <memory>

class PerformerGroup;
class UAMovePerformer;

namespace qvt::edits {

// False, and nothing recorded, without a selection.
bool HideSelectedPerformers();
// False, and nothing recorded, when no performer is hidden.
bool ShowAllPerformers();

// The selected performers take, in the current subset, the positions they have in the target subset; with
// stepThrough every subset between the two takes them too, the performers holding still through it. False, and
// nothing recorded, without a selection or when the target is the current subset.
bool RevertSelection(int targetSet, int targetSubset, bool stepThrough);

// Over the span between the current subset and the until subset (whichever comes first), member i of the
// selection takes the drill member (i + rotation) mod n had. The rotation is taken modulo n. False, and nothing
// recorded, with fewer than two selected, a rotation that moves nobody, or an until subset that does not exist.
bool SwitchSelection(int rotation, int untilSet, int untilSubset);

// Records where the selected performers stand at the current set and subset as one step, for a change that
// follows at once (the arrow keys, a flip); at a subset, those without it are given it first, and the step takes
// it from them again.
// False, and nothing recorded, without a selection.
bool RecordSelectionMove();

// Records where the group's performers stand at the current set and subset as one step, for a paste of positions
// that follows at once (whoever is selected); at a subset, those without it are given it first, and the step takes
// it from them again. False, and nothing recorded, for an empty group.
bool RecordPasteOf(const PerformerGroup& group);

// A drag of the selection (its performers, or its rotate or scale handle) at the current set and subset, as one
// step. Begun after the press chose the selection: the selected performers get the current subset and their
// places are recorded. Ended at the release: a drop onto the form the drag marked joins the selection to it, and
// the step is pushed when anything moved, else forgotten and the subset it gave taken back. A drag that never
// ends (the drill under it replaced) is forgotten with Forget; one let go otherwise puts the performers back.
class SelectionDrag {
public:
    SelectionDrag();
    ~SelectionDrag();
    SelectionDrag(const SelectionDrag&) = delete;
    SelectionDrag& operator=(const SelectionDrag&) = delete;

    // True when a step was pushed.
    bool End();
    void Forget() { m_commit.Discard(); }

private:
    bool Moved() const;

    EditCommit m_commit;
    // The staged record of the places, while it is staged (owned by the commit).
    UAMovePerformer* m_move = nullptr;
    int m_set = 1;
    int m_subset = 0;
    // Whether the press gave selected performers the current subset.
    bool m_gaveSubset = false;
};

}  // namespace qvt::edits
