#pragma once
// Print mode, the tool of the drill page: the view of the field on each printed page (fit, copy and paste, the
// same view on every page, a lock against panning and zooming), the pages the print range covers with Print,
// Save PDF and Preview, the buttons to the other page tools (text boxes, arrows, dot sheets) and the print colours
// and outline of the field. The print range is the timeline's tool range: unlocked and snapping to sets while
// print mode is open; opened from the view switch or its id the range becomes the whole drill, opened as the
// drill page's default tool (after another page tool closed) it stays as the user left it.
//
// Every change of the drill (a page view, a print colour, the outline) is one undo step, so that the drill counts
// as changed until it is saved.

#include "printing/PrintRange.h"
#include "foundation/Vector.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <memory>
#include <utility>

class DrillPanel;
class myPropertiesButton;
class myStaticText;
class mySkinCheckBox;
class mySkinSliderHorz;
class QvtTextCtrl;
class wxColourPickerCtrl;
class wxColourPickerEvent;

namespace qvt::edits {
class EditCommit;
}

namespace qvt::printing {

// A subset's page view: where the field sits on the page and its zoom.
struct PageView {
    VECTOR2 origin;
    std::pair<double, double> scale{0.0, 0.0};
};

class ToolPrintMode : public Tool {
public:
    // keepRange: opened as the default tool, the range stays; else it becomes the whole drill.
    explicit ToolPrintMode(bool keepRange);
    ~ToolPrintMode() override;

    ToolPanel* CreatePanel(wxWindow* parent) override;
    void Draw(unsigned int) override {}
    // Nothing of the drill is kept: print mode stays open over a new drill.
    bool Reset(ToolResetReason) override { return true; }

    TimeRange& GetRange() { return m_range.Get(); }
    PrintPages GetPages() const { return PrintPages::Of(m_range.Get()); }

    // ---- Page views of the current page, each one undo step ---------------------------------------------------
    // The zoom that shows the whole field (0.1 on a custom canvas, 0.07 on any other field), centred on the page.
    void FitToPage(DrillPanel* page);
    static PageView GetCurrentView();
    void PasteView(const PageView& view);
    // The current page's view on every page of the drill.
    void SetAllPageViews();

    // ---- The field's print colours and outline, each one undo step --------------------------------------------
    void SetFieldColour(int code, const wxColour& colour);
    void ResetColours();
    // A slider drag is one step: each value joins the step of the one before while it is the newest.
    void SetOutlineThickness(int thickness);

private:
    PrintRangeHold m_range;
    std::unique_ptr<edits::EditCommit> m_outlineCommit;
};

class ToolPMPanel : public ToolPanel {
public:
    enum Id { kFitToPage = 1071, kSetAllPageViews = 1070 };

    ToolPMPanel(wxWindow* parent, ToolPrintMode& tool);
    ~ToolPMPanel() override;
    void UpdateToolDisplay() override;

    bool HasCopiedView() const { return m_hasCopiedView; }

    void OnButtonFitToPage(wxCommandEvent& event);
    void OnButtonSetAllPageViews(wxCommandEvent& event);
    void OnCheckLockPageView(wxCommandEvent& event);
    void OnButtonCopyView(wxCommandEvent& event);
    void OnButtonPasteView(wxCommandEvent& event);
    void OnButtonTool(wxCommandEvent& event);
    void OnButtonPrint(wxCommandEvent& event);
    void OnButtonPrintPdf(wxCommandEvent& event);
    void OnButtonPreview(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void OnButtonResetColors(wxCommandEvent& event);
    void OnCheckColorAll(wxCommandEvent& event);
    void OnSliderOutlineThickness(wxCommandEvent& event);

private:
    void prv_RefreshViews();
    DrillPanel* prv_DrillPage() const;

    ToolPrintMode& m_tool;
    PageView m_copiedView;
    bool m_hasCopiedView = false;
    PrintPages m_pages;
    mySkinCheckBox* m_lockPageView = nullptr;
    myPropertiesButton* m_pasteView = nullptr;
    myStaticText* m_beginSet = nullptr;
    myStaticText* m_endSet = nullptr;
    QvtTextCtrl* m_pageRange = nullptr;
    wxColourPickerCtrl* m_colours[4] = {};
    mySkinCheckBox* m_colorAll = nullptr;
    mySkinSliderHorz* m_outline = nullptr;
};

// The drill page of the tool's host; null without one.
DrillPanel* DrillPageOf(const Tool& tool);

}  // namespace qvt::printing
