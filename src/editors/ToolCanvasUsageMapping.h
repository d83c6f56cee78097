#pragma once
// The canvas usage map: while the tool is open the 3D view (and the top view) shows, over the field, every motion
// path the performers have marched before the current moment, in one translucent white, so that the lanes the
// drill has worn stand out against untouched ground. It has no controls and changes nothing; it never answers a
// pick. The picture follows the moment: it is drawn afresh at every redraw, from the drill's first subset up to
// the current one, whose own paths (not yet marched) are left out.

#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <utility>
#include <vector>

class DrillSetListSingleton;

namespace qvt::editors {

// The subsets marched before (set, subset), in drill order, as (set, subset) pairs: none at the drill's start.
std::vector<std::pair<int, int>> SubsetsMarchedBefore(DrillSetListSingleton& sets, int set, int subset);

class ToolCanvasUsageMapping : public Tool {
public:
    ToolCanvasUsageMapping() = default;
    ToolPanel* CreatePanel(wxWindow* parent) override;
    void Draw(unsigned int renderMode) override;
    // It keeps nothing of the drill between redraws.
    bool Reset(ToolResetReason) override { return true; }
};

class ToolCUMPanel : public ToolPanel {
public:
    explicit ToolCUMPanel(wxWindow* parent);
};

}  // namespace qvt::editors
