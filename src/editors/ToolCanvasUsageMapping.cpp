#include "editors/ToolCanvasUsageMapping.h"

#include "motion/MotionControl.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"

#include <GL/gl.h>
#include <wx/intl.h>

namespace qvt::editors {

std::vector<std::pair<int, int>> SubsetsMarchedBefore(DrillSetListSingleton& sets, int set, int subset)
{
    std::vector<std::pair<int, int>> marched;
    if (!sets.IsValidSubset(set, subset))
        return marched;
    const int total = sets.GetTotalSubsets();
    int walkSet = 1, walkSubset = 0;
    // The walk stops at the current moment; the count keeps it finite where the last subset steps onto itself.
    while (static_cast<int>(marched.size()) < total && (walkSet != set || walkSubset != subset)) {
        marched.emplace_back(walkSet, walkSubset);
        sets.GetNextSubset(walkSet, walkSubset, walkSet, walkSubset);
    }
    return marched;
}

ToolPanel* ToolCanvasUsageMapping::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolCUMPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    UpdateToolDisplay();
    return panel;
}

void ToolCanvasUsageMapping::Draw(unsigned int renderMode)
{
    // Nothing in the pick pass: the map is never picked.
    if (renderMode != GL_RENDER)
        return;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const VECTOR4 worn(1.0f, 1.0f, 1.0f, 0.5f);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& [walkSet, walkSubset] : SubsetsMarchedBefore(*sets, set, subset)) {
        for (const auto& performer : PerformerListSingleton::GetPerformers()) {
            if (!performer || !performer->HasSubset(walkSet, walkSubset))
                continue;
            const PerformerSetData* data = performer->GetSetData(walkSet);
            MotionControl* motion = data ? data->GetMotionControl() : nullptr;
            if (!motion)
                continue;
            motion->SetPathColour(worn);
            motion->DrawSubset(walkSubset, renderMode, false);
        }
    }
    glPopAttrib();
}

ToolCUMPanel::ToolCUMPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    CreateSection0(_("Usage"));
    LayoutSections();
    Layout();
}

}  // namespace qvt::editors
