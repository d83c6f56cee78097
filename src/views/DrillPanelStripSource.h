#pragma once
// The set and count strip's view of the drill's set list.

#include "views/SetCountStrip.h"

class DrillPanelStripSource : public StripSource {
public:
    int GetNumberOfSets() const override;
    int GetNumberOfSubsets(int set) const override;
    int GetCountsForSet(int set) const override;
    int GetCountsForSubset(int set, int subset) const override;
    int GetSubsetStart(int set, int subset) const override;
    bool IsHalt(int set, int subset) const override;
    wxString GetSetSubsetLabel(int set, int subset) const override;
    wxString GetSubsetLabel(int set, int subset) const override;
};
