#pragma once
// The circle tool (812): a press in a field view puts a new circle's centre and radius point at the press point
// and hands the drag that follows to the radius point, so the radius follows the mouse. The panel (ToolFCPanel)
// sets the number of dots, the interval in paces, the radius in feet and the number of sides (at least 3), with
// the three locks of the line.

#include "formtools/FormDotsPanel.h"
#include "formtools/ToolFormDots.h"

class ToolFormCircle;

class ToolFCPanel : public FormDotsPanel {
public:
    ToolFCPanel(wxWindow* parent, ToolFormCircle& tool);
};

class ToolFormCircle : public ToolFormDots {
public:
    static constexpr int kLeastSides = 3;

    ToolFormCircle();
    ~ToolFormCircle() override;

    ToolPanel* CreatePanel(wxWindow* parent) override;
    bool Press(const qvt::views::ToolPointer& pointer) override;

    std::optional<Values> GetValues() override;
    bool SetNumberOfDots(int dots, float interval) override;
    bool SetInterval(float steps, int dots) override;
    // The radius in feet; the centre stays.
    bool SetFeet(float feet) override;
    int SetNumberOfSides(int sides) override;
    bool ClickLock(qvt::formtools::FormLock lock) override;

protected:
    const char* ContextText() const override { return "Circle Form"; }
};
