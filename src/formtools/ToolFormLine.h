#pragma once
// The line tool (811): a press in a field view puts both ends of a new line at the press point and hands the drag
// that follows to the line's second end, so the line runs from the press to the release. The panel (ToolFLPanel)
// sets the number of dots, the interval in paces and the length in feet, with the three locks that decide which
// of them follows when another changes (length = interval x 0.1875 x (dots - 1)).

#include "formtools/FormDotsPanel.h"
#include "formtools/ToolFormDots.h"

class ToolFormLine;

class ToolFLPanel : public FormDotsPanel {
public:
    ToolFLPanel(wxWindow* parent, ToolFormLine& tool);
};

class ToolFormLine : public ToolFormDots {
public:
    ToolFormLine();
    ~ToolFormLine() override;

    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The creating press at the snapped field point; always consumed.
    bool Press(const qvt::views::ToolPointer& pointer) override;

    std::optional<Values> GetValues() override;
    bool SetNumberOfDots(int dots, float interval) override;
    bool SetInterval(float steps, int dots) override;
    // The length in feet; the first end stays.
    bool SetFeet(float feet) override;
    bool ClickLock(qvt::formtools::FormLock lock) override;

protected:
    const char* ContextText() const override { return "Line Form"; }
};
