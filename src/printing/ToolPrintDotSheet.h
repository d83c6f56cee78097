#pragma once
// The dot-sheet tool: how the dot sheets look (format, font size, columns, grid names), which performers and sets
// they cover, and their preview, printing and PDF. While it is open the drill page shows a live preview of one
// dot-sheet page instead of the drill chart: the panel pushes a small event handler onto the page that paints the
// preview and swallows the presses, drags, wheel turns and keys that would edit the drill.
//
// The options and the 24 grid names are settings, saved as soon as they change; the panel keeps only the font size
// and the page it shows. The sets printed are the timeline's tool range, unlocked while the tool is open.

#include "printing/PrintRange.h"
#include "printing/PrintoutDotSheet.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <wx/event.h>

#include <array>
#include <memory>

class mySkinCheckBox;
class mySkinSliderHorz;
class mySpinCtrl;
class myStaticText;
class QvtTextCtrl;
class wxChoice;
class wxSpinEvent;

namespace qvt::printing {

class ToolPrintDotSheet : public Tool {
public:
    ToolPrintDotSheet();
    ~ToolPrintDotSheet() override;
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The sheets are paginated afresh from the drill at every refresh: nothing of the old drill is kept.
    bool Reset(ToolResetReason) override { return true; }
    TimeRange& GetRange() { return m_range.Get(); }

private:
    PrintRangeHold m_range;
};

// Paints the page of the dot sheets on the window it is pushed onto, and keeps the mouse and keys from it.
class DotSheetEventHandler : public wxEvtHandler {
public:
    DotSheetEventHandler(wxWindow* window, PrintoutDotSheet* printout);
    void SetPage(int page) { m_page = page; }
    int GetPage() const { return m_page; }
    // The width of a page of the paper's proportions as high as the window.
    static int PageWidth(const wxSize& window);

private:
    void OnPaint(wxPaintEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void IgnoreEvent(wxEvent&) {}

    wxWindow* m_window;
    PrintoutDotSheet* m_printout;
    int m_page = 1;
};

class ToolPDSPanel : public ToolPanel {
public:
    enum Id { kPageSpin = 10000, kFontSpin = 10001, kFirstGridName = 10003 };
    // The options shown by check boxes.
    enum Option {
        kAllBlack,
        kRealNames,
        kMerge,
        kStepSize,
        kColloquial,
        kExpressive,
        kRehearsalMark,
        kMeasures,
        kCountsOut,
        kOptionCount
    };

    ToolPDSPanel(wxWindow* parent, ToolPrintDotSheet& tool);
    ~ToolPDSPanel() override;

    // From the settings and the tool range: the options, the range labels and the page count.
    void UpdateToolDisplay() override;
    // After an option changed: the pages counted again, the page shown kept within them.
    void UpdatePageCount();

    PrintoutDotSheet& GetPrintout() { return *m_printout; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetLastPage() const { return m_lastPage; }
    int GetFontSize() const { return m_fontSize; }
    DotSheetEventHandler* GetPreview() const { return m_preview; }
    const SetSubsetCount& GetBegin() const { return m_begin; }
    const SetSubsetCount& GetEnd() const { return m_end; }

    // ---- What the controls do (also called by the tests) ------------------------------------------------------
    void ShowPage(int page);
    void SetFontSize(int size);
    void ChooseFormat(int format);
    void SetOption(Option option, bool on);
    void ChoosePerformers(int which);
    void SetTallypadNext(bool on);
    void SetShortForms(bool on);
    void SetGridName(int index, const wxString& name);
    void ResetGridNames();
    void Print();
    void SavePdf();
    void Preview();

private:
    void OnSpinPage(wxSpinEvent& event);
    void OnSliderPage(wxCommandEvent& event);
    void OnSpinFontSize(wxSpinEvent& event);
    void OnSliderFontSize(wxCommandEvent& event);
    void OnChoiceFormat(wxCommandEvent& event);
    void OnCheckOption(wxCommandEvent& event);
    void OnCheckTallypadNext(wxCommandEvent& event);
    void OnCheckShortForms(wxCommandEvent& event);
    void OnChoicePerformers(wxCommandEvent& event);
    void OnTextGridName(wxCommandEvent& event);
    void OnButtonResetGridNames(wxCommandEvent& event);
    void OnButtonPreview(wxCommandEvent& event);
    void OnButtonPrint(wxCommandEvent& event);
    void OnButtonSavePdf(wxCommandEvent& event);

    void prv_BuildView();
    void prv_BuildPrint();
    void prv_BuildGridNames();
    // The page count after a pagination: labels, ranges and the page shown.
    void prv_ShowPageCount();
    void prv_RefreshViews();
    static bool GetOption(Option option);

    ToolPrintDotSheet& m_tool;
    std::unique_ptr<PrintoutDotSheet> m_printout;
    DotSheetEventHandler* m_preview = nullptr;
    wxWindow* m_previewWindow = nullptr;
    int m_fontSize = PrintoutDotSheet::kDefaultFontSize;
    int m_firstPage = 1;
    int m_lastPage = 1;
    int m_currentPage = 1;
    SetSubsetCount m_begin;
    SetSubsetCount m_end;

    mySpinCtrl* m_pageSpin = nullptr;
    myStaticText* m_pageTotal = nullptr;
    mySkinSliderHorz* m_pageSlider = nullptr;
    mySpinCtrl* m_fontSpin = nullptr;
    mySkinSliderHorz* m_fontSlider = nullptr;
    wxChoice* m_format = nullptr;
    std::array<mySkinCheckBox*, kOptionCount> m_options{};
    myStaticText* m_beginLabel = nullptr;
    myStaticText* m_endLabel = nullptr;
    wxChoice* m_performers = nullptr;
    mySkinCheckBox* m_tallypad = nullptr;
    mySkinCheckBox* m_shortForms = nullptr;
    std::array<QvtTextCtrl*, 24> m_gridNames{};
};

}  // namespace qvt::printing
