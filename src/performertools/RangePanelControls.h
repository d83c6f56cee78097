#pragma once
// The controls that the revert and switch panels share: their plain labels, the label naming a subset, and the
// rows of half-width buttons that move the target end of the tools' range.

#include <wx/string.h>

class ToolPanel;
class myStaticText;
class wxSizer;

namespace qvt::performertools {

class RangeTarget;

// A label with 5 pixels above, below and at its right.
myStaticText* AddPlainLabel(ToolPanel& panel, wxSizer& section, const wxString& text);
// A centred label 145 pixels wide that names a subset.
myStaticText* AddSubsetLabel(ToolPanel& panel, wxSizer& section);
// "<-" and "->" (ids 1014 and 1013): the target one subset back or on; with ends also "|<-" and "->|" (ids 102
// and 103) below them: the first and the last set. Each move refreshes the panel.
void AddTargetButtons(ToolPanel& panel, wxSizer& section, RangeTarget& target, bool withEnds);

}  // namespace qvt::performertools
