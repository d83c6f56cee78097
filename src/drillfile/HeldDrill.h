#pragma once
// The open drill set aside while a JSON load replaces it. The model's objects themselves are moved here
// (performers with their groups, sets, the undo stacks with their saved point), so that holding and handing
// back cost no copy and a cancelled load gives back the very objects it took. Only the small field and
// timeline are kept as text in the drill file's layout.

#include "drillfile/DrillDocument.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UndoSingleton.h"

#include <string>

struct DrillDocument::HeldDrill {
    HeldDrill() = default;
    HeldDrill(const HeldDrill&) = delete;
    HeldDrill& operator=(const HeldDrill&) = delete;
    // Forms and groups going with the drill look their performers up through the model by number: while they
    // go, the look-up finds none, so that the open drill's performers of the same numbers stay untouched.
    ~HeldDrill();

    PerformerListSingleton::DrillContent performers;
    DrillSetListSingleton::DrillContent sets;
    UndoSingleton undo;
    int currentSet = 1;
    int currentCount = 0;
    // The field and the timeline; empty when they could not be written.
    std::string fieldAndTimeline;
    wxString drillFile;
    ProductionInfo production;
    int currentIndex = 0;
    wxString productionPath;
    bool hasFile = false;
    wxString currentDrillPath;
    wxString title;
};
