#pragma once
// Edits of the performers as a whole, each one step of the history: hiding the selected performers (Edit > Hide)
// and showing the hidden ones again (Edit > Show All), reverting the selection to where it stands at another
// subset, and switching the drill of the selected performers among them.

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

}  // namespace qvt::edits
