#pragma once
// The text-box tool: free texts on the printed drill pages (a title, a note to the performers, a caption). Its
// panel arms a new box, confirms the typing, chooses the font, deletes, copies and pastes boxes on the current
// page or on every other page; on the drill page a drag makes a box, a press into a box selects it for typing and
// a press on its corner or centre square drags it (TextBoxEditor). The print range stays unlocked while the tool
// is open.

#include "printing/PrintRange.h"
#include "printing/TextBoxEditor.h"
#include "tools/Tool.h"
#include "tools/ToolHost.h"
#include "tools/ToolPanel.h"

#include <memory>

class DrillPanel;
class myPropertiesButton;
class mySkinCheckBox;

namespace qvt::printing {

// The drill page as the text-box editor sees it; without a page (no main window) the settings and the copied
// box are kept here.
class DrillPageBoxes : public TextBoxEditor::Page {
public:
    explicit DrillPageBoxes(ToolHost* host) : m_host(host), m_drillPage(host ? host->GetDrillPage() : nullptr) {}
    float PixelsToField(float pixels) override;
    const std::optional<DrillTextCtrlObj>& GetDefaults() override;
    void StoreDefaults(const DrillTextCtrlObj& box) override;
    const std::optional<DrillTextCtrlObj>& GetCopied() override;
    SetSubsetCount GetCopiedMoment() override;
    void StoreCopied(const DrillTextCtrlObj& box, const SetSubsetCount& moment) override;
    void ShowCreationSquare(bool show) override;
    void LayoutTextBoxes() override;
    void TakeFocus() override;
    void Redraw() override;

private:
    ToolHost* m_host;
    DrillPanel* m_drillPage;
    std::optional<DrillTextCtrlObj> m_defaults;
    std::optional<DrillTextCtrlObj> m_copied;
    SetSubsetCount m_copiedMoment;
};

class ToolPrintTxtCtrl : public Tool {
public:
    // On the drill page of the host; without a host the boxes' settings are the tool's own.
    explicit ToolPrintTxtCtrl(ToolHost* host = nullptr);
    ~ToolPrintTxtCtrl() override;

    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The drill page's presses come here first: a press lets the selected box go, and while a new box is armed a
    // press away from every box starts it (taken, so that its drag and release come here too); a press on a box
    // goes on to the page, which hands the box over (TakePageHit). Presses in the field views are not taken.
    bool Press(const views::ToolPointer& pointer) override;
    void Drag(const views::ToolPointer& pointer) override;
    void Release(const views::ToolPointer& pointer) override;
    // A box pressed on the page: its body selects it for typing, a corner or its centre starts a drag (taken).
    bool TakePageHit(const views::ToolHit& hit) override;
    // While a box is typed into, its control lies over the page: the page does not pan.
    bool HoldsPage() override;
    // The selection belongs to the old drill: it is let go, and the tool stays open.
    bool Reset(ToolResetReason reason) override;

    TextBoxEditor& GetEditor() { return m_editor; }
    TimeRange& GetRange() { return m_range.Get(); }

private:
    PrintRangeHold m_range;
    DrillPageBoxes m_page;
    TextBoxEditor m_editor;
};

class ToolPTPanel : public ToolPanel {
public:
    enum Id {
        kNewTextBox = 1251,
        kConfirm = 1252,
        kChooseFont = 1007,
        kDelete = 5038,
        kCopy = 1253,
        kPasteNew = 1254,
        kPasteToAllPages = 1256,
    };

    ToolPTPanel(wxWindow* parent, ToolPrintTxtCtrl& tool);
    ~ToolPTPanel() override;
    void UpdateToolDisplay() override;

    bool IsWithText() const;
    void SetWithText(bool withText);

    void OnButtonNewTextBox(wxCommandEvent& event);
    void OnButtonConfirmUserText(wxCommandEvent& event);
    void OnButtonChooseFont(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonCopy(wxCommandEvent& event);
    void OnButtonPasteNew(wxCommandEvent& event);
    void OnButtonPasteToAllPages(wxCommandEvent& event);

private:
    ToolPrintTxtCtrl& m_tool;
    myPropertiesButton* m_buttons[7] = {};
    mySkinCheckBox* m_withText = nullptr;
};

}  // namespace qvt::printing
