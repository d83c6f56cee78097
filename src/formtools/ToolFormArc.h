#pragma once
// The arc tool (814): a press in a field view starts a new arc at the press point and the drag that follows comes
// to the tool, which moves the arc's second end: the arc stays a half circle from the press point to the mouse.
// The release ends the creation and records it as one undo step; a creation abandoned before its release leaves
// nothing behind. The panel (ToolFAPanel) sets the number of dots, the interval in paces and the number of sides
// (at least 2), with two locks of which exactly one is on.

#include "formtools/FormDotsPanel.h"
#include "formtools/ToolFormDots.h"

class ToolFormArc;

class ToolFAPanel : public FormDotsPanel {
public:
    ToolFAPanel(wxWindow* parent, ToolFormArc& tool);
};

class ToolFormArc : public ToolFormDots {
public:
    static constexpr int kLeastSides = 2;

    ToolFormArc();
    ~ToolFormArc() override;

    ToolPanel* CreatePanel(wxWindow* parent) override;
    bool Press(const qvt::views::ToolPointer& pointer) override;
    void Drag(const qvt::views::ToolPointer& pointer) override;
    void Release(const qvt::views::ToolPointer& pointer) override;

    std::optional<Values> GetValues() override;
    bool SetNumberOfDots(int dots, float interval) override;
    bool SetInterval(float steps, int dots) override;
    // Sides are the arc's vertices less one.
    int SetNumberOfSides(int sides) override;
    bool ClickLock(qvt::formtools::FormLock lock) override;

protected:
    const char* ContextText() const override { return "Arc Form"; }
};
