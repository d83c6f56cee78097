#pragma once
// The tool of a model editor (uniform, drum set, flag): its panel's preview, drawn in the render pass only, so
// nothing of it is ever picked; the editor keeps nothing of the drill and stays open over another one.

#include "tools/Tool.h"

#include <functional>

class ToolPanel;

class ModelEditorTool : public Tool {
public:
    void Draw(unsigned int renderMode) override;
    bool IsRestrictingFunctionality() override { return false; }
    bool Reset(ToolResetReason reason) override;

protected:
    // The panel make makes (one with DrawPreview(renderMode)), shown in the 3D view: from the drill page the view
    // changes to it first, before the panel's preview takes the camera.
    template <class Panel>
    ToolPanel* Open(const std::function<Panel*()>& make)
    {
        ShowThe3DView();
        Panel* panel = make();
        m_drawPreview = [panel](unsigned int renderMode) { panel->DrawPreview(renderMode); };
        return Adopt(panel);
    }

private:
    void ShowThe3DView();
    ToolPanel* Adopt(ToolPanel* panel);

    std::function<void(unsigned int)> m_drawPreview;
};
