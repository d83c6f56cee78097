#pragma once
// The canvas usage map: while the tool is open the 3D view (and the top view) shows, over the field, every motion
// path the performers have marched before the current moment, in one translucent white, so that the lanes the
// drill has worn stand out against untouched ground. It has no controls and changes nothing; it never answers a
// pick. The picture follows the moment: the current subset's own paths (not yet marched) are left out. The lanes
// are kept between redraws (UsageLanes) and drawn at once, worked out again only when the moment or the drill
// changed.

#include "editors/UsageLanes.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

namespace qvt::editors {

class ToolCanvasUsageMapping : public Tool {
public:
    ToolCanvasUsageMapping() = default;
    ToolPanel* CreatePanel(wxWindow* parent) override;
    void Draw(unsigned int renderMode) override;
    // A drill put in place of the one the lanes came from gives them up.
    bool Reset(ToolResetReason) override;

    const UsageLanes& GetLanes() const { return m_lanes; }

private:
    UsageLanes m_lanes;
};

class ToolCUMPanel : public ToolPanel {
public:
    explicit ToolCUMPanel(wxWindow* parent);
};

}  // namespace qvt::editors
