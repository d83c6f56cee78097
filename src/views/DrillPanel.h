#pragma once
// The drill page ("Print Layout", display mode 700): the current subset drawn as a printable chart on a sheet of
// the user's paper: a header with the production, the logo and the set title, the set and count strip, the field
// with the performers, text boxes and print arrows, and the notes band. One drawing routine serves the screen, the
// printer (DrillPrintout) and PDF pages (DrillPagePdf); screen-only parts (desk, lock icon, notes control, the
// cached field bitmap, warnings) are left off paper.
//
// The window is thin: the page model and conversions are DrillPageGeometry, the strip's layout SetCountStrip and
// text wrapping qvt::misc::WrapTextToWidth; the mouse goes to the windowless DrillPageInput, which hands clicks to
// the tools through the tool link (ToolLink.h).
//
// The code is spread over DrillPanel.cpp (the window, flags, lock icon, page items' placing), DrillPanelDraw.cpp
// (the page drawing), DrillPanelInput.cpp (mouse, wheel, size and paint) and DrillPanelText.cpp (text boxes,
// notes and their slots).

#include "foundation/PageMapping.h"
#include "foundation/PageSprites.h"
#include "foundation/Vector.h"
#include "sets/DrillTextCtrlObj.h"
#include "sets/SetSubsetCount.h"
#include "views/DrillPageGeometry.h"
#include "views/DrillPageInput.h"
#include "views/ToolLink.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class DrillSet;
class Groups;
class HighlightTextCtrl;
class Subset;
class wxGraphicsContext;

class DrillPanel : public wxPanel, public PageMapping {
public:
    // The function that draws the selection square, registered while a rubber band runs.
    static constexpr const char* kSelectionSquare = "DrawSelectionSquare";
    static constexpr const char* kDrawGroup = "DrillPanel";

    explicit DrillPanel(wxWindow* parent);
    ~DrillPanel() override;

    // ---- Page model (DrillPanel.cpp) --------------------------------------------------------------------------
    // The paper and margins: the page's own provider (tests), else the one the printing installs for every page (its
    // page setup), else the stored print data's paper with margins of 10 mm.
    void SetPageSetupProvider(std::function<PageSetupMm()> provider) { m_pageSetup = std::move(provider); }
    static void SetPageSetupSource(std::function<PageSetupMm()> source);
    PageSetupMm GetPageSetup() const;
    void ComputePageLayout(const wxSize& size);
    // The geometry with the field state and the page's set's current subset read in.
    const DrillPageGeometry& GetGeometry();
    // The set the page shows, by number (-1 the current set). The page keeps the number, never the set itself:
    // opening a drill or deleting a set replaces the sets under it.
    void SetDrillSet(int set) { m_set = set; }
    int GetDrillSetNumber() const { return m_set; }
    // The page's set; null while the drill has no sets (in the middle of a load).
    DrillSet* GetDrillSet() const;
    void CenterField();
    // The page scale at which the whole field fits the page's field area.
    static double FitScale();
    VECTOR3 FieldToCanvas(const VECTOR3& p) { return GetGeometry().FieldToCanvas(p); }
    wxPoint FieldToCanvasPoint(float x, float y) override { return GetGeometry().FieldToCanvasPoint(x, y); }
    wxRect FieldRectToCanvasRect(float x1, float y1, float x2, float y2);
    VECTOR3 FieldToPanel(const VECTOR3& p) { return GetGeometry().FieldToPanel(p); }
    wxPoint FieldToPanelPoint(float x, float y) override { return GetGeometry().FieldToPanelPoint(x, y); }
    wxRect FieldRectToPanelRect(float x1, float y1, float x2, float y2);
    wxSize FieldToPanelSize(float w, float h) override { return GetGeometry().FieldToPanelSize(w, h); }
    float PanelToFieldLength(float length) { return GetGeometry().PanelToFieldLength(length); }
    VECTOR3 PanelToField(const VECTOR3& page) { return GetGeometry().PanelToField(page); }

    // ---- Targets and flags --------------------------------------------------------------------------------------
    // The sprites of PDF pages last as long as the document's pages are drawn.
    void SetPdf(bool pdf)
    {
        m_pdf = pdf;
        if (!pdf) {
            m_pdfSprites = qvt::PageSprites();
            m_pdfLogo = wxGraphicsBitmap();
        }
    }
    bool IsPdf() const { return m_pdf; }
    void SetPrinting(bool printing) { m_printing = printing; }
    bool IsPrinting() const { return m_printing; }
    bool IsScreen() const { return !m_pdf && !m_printing; }
    int GetPdfOffset() const { return DrillPageGeometry::GetPdfOffset(m_pdf); }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    void ToggleLock();

    // ---- Drawing (DrillPanelDraw.cpp) ---------------------------------------------------------------------------
    // The whole page of the current set and subset; size is the target's pixel size (the client size on screen,
    // the context's size when not given).
    void DrawDrillPage(wxDC& dc, const wxRect* update = nullptr, const wxSize& size = wxDefaultSize);
    void DrawGrid(wxDC& dc, bool pdf, const wxRect* update);
    void DrawTextBoxes(wxDC& dc, bool pdf);
    void DrawArrows(wxDC& dc);
    // The desk texture in the window's area on either side of the paper (from pageLeft, pageWidth pixels wide).
    void DrawDeskBackground(wxDC& dc, int pageLeft, int pageWidth);
    void DrawSetCountStrip(wxDC& dc, double unit, bool pdf);
    void DrawNoPerformersNote(wxDC& dc, double unit, bool pdf);
    // In PDF only, scales the page font's pixel height by the writer's font factor.
    void AdjustFontForPdf();
    void InvalidateFieldBitmap();
    bool IsFieldBitmapValid() const { return m_fieldBitmapValid; }
    // A bitmap of the SVG at that size; black replaced by the colour when it is valid; blank when unreadable.
    static wxBitmap LoadSvgIcon(const wxString& path, int width, int height, const wxColour& colour);
    // A file of the program's resource folder ("bitmaps/lock.svg").
    static wxString GetResourceFile(const wxString& relative);

    // ---- Page items (DrillPanel.cpp) ----------------------------------------------------------------------------
    Groups& GetDrawFunctions() { return *m_drawFunctions; }
    void AddDrawFunction(const std::string& name, std::function<void(DrillPanel&, wxDC&)> function);
    void RemoveDrawFunction(const std::string& name);
    bool HasDrawFunction(const std::string& name) const;
    void ClearDrawFunctions();
    // Refreshes with background erase and updates at once.
    void RequestRedraw();
    // Places each text box's control over its box, stores the box's page rectangle and font size, then hides
    // the controls again.
    void LayoutTextBoxes();
    bool IsPointInLockIcon(const wxPoint& point) const;
    wxRect GetLockIconRefreshRect() const;
    // The selection square's extent in page pixels (grown by the width of its pen); empty when none is drawn.
    wxRect GetSelectionSquareRect();
    // Draws the square from the press point to the mouse from now on, or no longer.
    void ShowSelectionSquare(bool show);
    // The frame's link to the open tool; not owned (null: the defaults).
    void SetToolLink(qvt::views::ToolLink* link) { m_input->SetLink(link); }
    qvt::views::DrillPageInput& GetInput() { return *m_input; }

    // ---- Input (DrillPanelInput.cpp) ----------------------------------------------------------------------------
    void SetFocus() override;
    // Zooms the current subset's page by 1 + step about the centre of the printable area; the first step of a
    // gesture records one undo step.
    void Zoom(float step);
    bool IsZoomInProgress() const { return m_zoomInProgress; }
    // Ends a wheel gesture (the layout timer's event).
    void EndZoomGesture();
    VECTOR2 GetPageCentre() { return GetGeometry().GetPageCentre(); }
    void CentrePageOn(const VECTOR2& centre);

    // ---- Text boxes and notes (DrillPanelText.cpp) ----------------------------------------------------------------
    // The text wrapped to the width on the context in its current font: (text with "\n", number of lines).
    std::pair<wxString, int> prv_FormatTextBoxString(wxDC& dc, const wxString& text, int width);
    void CopyTextBox(const DrillTextCtrlObj& box, const SetSubsetCount& moment);
    DrillTextCtrlObj& CopyTextBoxSettings(const DrillTextCtrlObj& box);
    const std::optional<DrillTextCtrlObj>& GetCopiedTextBox() const { return m_copiedTextBox; }
    const SetSubsetCount& GetCopiedTextBoxMoment() const { return m_copiedTextBoxMoment; }
    const std::optional<DrillTextCtrlObj>& GetLastTextBoxSettings() const { return m_lastTextBoxSettings; }
    void ShowNotesCtrl(bool show);
    // Null until the page first shows its notes.
    HighlightTextCtrl* GetNotesCtrl() const { return m_notesCtrl; }

protected:
    // ---- Event handlers (DrillPanelInput.cpp) ---------------------------------------------------------------------
    void LeftMouseDown(wxMouseEvent& event);
    void OnLeftMouseUp(wxMouseEvent& event);
    void MiddleMouseDown(wxMouseEvent& event);
    void RightMouseDown(wxMouseEvent& event);
    void OnRightMouseUp(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void Reshape(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnNotesText(wxCommandEvent& event);
    void OnTextBoxText(wxCommandEvent& event);

private:
    Subset* prv_CurrentSubset();
    // Before the view of a page nobody framed is changed (panned, centred): the subset takes the view the page
    // shows (fitted and centred), which the change then moves on from.
    void prv_KeepShownView();
    // The window side of the page's input (DrillPanelInput.cpp).
    class InputWindow;
    std::unique_ptr<qvt::views::DrillPageInput::Window> MakeInputWindow();
    // Drawing steps (DrillPanelDraw.cpp).
    void prv_DrawHeader(wxDC& dc);
    void prv_DrawSetTitle(wxDC& dc);
    void prv_DrawNotes(wxDC& dc);
    void prv_DrawLockIcon(wxDC& dc, int band);
    void prv_DrawSelectionSquare(wxDC& dc);
    // The forms of the current subset on screen, as the field views show them: outlines, dots and the handles of
    // the selected forms.
    void prv_DrawForms(wxDC& dc);
    void prv_DrawField(wxDC& dc, bool pdf);
    void prv_RebuildFieldBitmap();
    void prv_SetFieldTransform(wxDC& dc, bool pdf);
    void prv_SetPageFont(int pixelHeight, bool bold);
    wxFont prv_BaseFont() const;
    // The page's font, its bitmaps and its notes field are made when the page is first drawn, not with the window:
    // the program starts on the field view, and many runs never show the page (DrillPanel.cpp, DrillPanelText.cpp).
    void prv_LoadPageBitmaps();
    HighlightTextCtrl* prv_NotesCtrl();

    DrillPageGeometry m_geometry;
    std::function<PageSetupMm()> m_pageSetup;
    int m_set = -1;

    wxFont m_pageFont;
    wxBitmap m_deskTexture;
    wxBitmap m_logo;
    bool m_pageBitmapsLoaded = false;
    bool m_pdf = false;
    bool m_printing = false;
    bool m_locked = true;

    // The cached field and the view it was drawn for; on screen also as the graphics context's own bitmap, so
    // that a repaint copies it without converting it first.
    wxBitmap m_fieldBitmap;
    wxGraphicsBitmap m_fieldGraphicsBitmap;
    bool m_fieldBitmapValid = false;
    struct FieldBitmapKey {
        double sx = 0, sy = 0, scale = 0;
        VECTOR2 origin;
        wxRect area;
        wxPoint canvasOrigin;
    } m_fieldBitmapKey;

    // The desk beside the page as it shows on screen, scaled once for the window's size and the page's width.
    wxGraphicsBitmap m_deskSprite;
    wxRect m_deskSpriteKey;
    // The performers' markers and labels on screen.
    qvt::PageSprites m_sprites;
    qvt::PageSprites m_pdfSprites;
    // The logo as the PDF pages' renderer holds it: the same image on every page, so the file holds it once.
    wxGraphicsBitmap m_pdfLogo;

    HighlightTextCtrl* m_notesCtrl = nullptr;
    wxRect m_lockIconRect;
    std::unique_ptr<Groups> m_drawFunctions;
    wxTimer m_layoutTimer;
    bool m_zoomInProgress = false;
    class ModelLink;
    std::unique_ptr<ModelLink> m_modelLink;

    std::unique_ptr<qvt::views::DrillPageInput::Window> m_inputWindow;
    std::unique_ptr<qvt::views::DrillPageInput> m_input;

    std::optional<DrillTextCtrlObj> m_copiedTextBox;
    SetSubsetCount m_copiedTextBoxMoment;
    std::optional<DrillTextCtrlObj> m_lastTextBoxSettings;

    wxDECLARE_EVENT_TABLE();
};

