#pragma once
// The arrow tool: straight arrows on the printed drill pages, each belonging to the subset whose page it was drawn
// on (PrintArrowEditor). Its panel arms a new arrow and deletes the arrow last made or grabbed; on the drill page a
// press while armed starts an arrow whose head follows the drag, and a press on an arrow's end, with the tool open
// or not, grabs that end (the page hands the arrow node over). The drill page draws the arrows, on screen, paper
// and PDF alike. The print range stays unlocked while the tool is open.

#include "printing/PrintArrowEditor.h"
#include "printing/PrintRange.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

namespace qvt::printing {

class ToolPrintArrow : public Tool {
public:
    explicit ToolPrintArrow(ToolHost* host = nullptr);
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // While armed the page's presses come here before anything is picked, and start an arrow; presses in the field
    // views are not taken.
    bool Press(const views::ToolPointer& pointer) override;
    void Drag(const views::ToolPointer& pointer) override;
    void Release(const views::ToolPointer& pointer) override;
    // An arrow's end pressed on the page: it follows the drag.
    bool TakePageHit(const views::ToolHit& hit) override;
    // The arrow belongs to the old drill: it is let go, and the tool stays open.
    bool Reset(ToolResetReason reason) override;

    void NewArrow();
    bool DeleteArrow();
    PrintArrowEditor& GetEditor() { return m_editor; }

private:
    // Presses are taken before picking exactly while an arrow is armed.
    void Sync() { SetTakesLeftMouseDown(m_editor.IsCreating()); }
    void Redraw();

    PrintRangeHold m_range;
    PrintArrowEditor m_editor;
};

class ToolPAPanel : public ToolPanel {
public:
    enum Id { kNewArrow = 1255, kDelete = 5038 };
    ToolPAPanel(wxWindow* parent, ToolPrintArrow& tool);

private:
    ToolPrintArrow& m_tool;
};

}  // namespace qvt::printing
