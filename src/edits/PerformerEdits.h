#pragma once
// Edits of the performers as a whole, each one step of the history: hiding the selected performers (Edit > Hide)
// and showing the hidden ones again (Edit > Show All).

namespace qvt::edits {

// False, and nothing recorded, without a selection.
bool HideSelectedPerformers();
// False, and nothing recorded, when no performer is hidden.
bool ShowAllPerformers();

}  // namespace qvt::edits
