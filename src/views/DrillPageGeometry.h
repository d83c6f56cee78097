#pragma once
// The page model of the drill page: how a target of some pixel size (the window, a printer bitmap, a PDF page)
// becomes a sheet of paper with margins, a header band, a field area and a notes band; how far the field is
// zoomed and where it sits; and the conversions between the three coordinate spaces:
//   field  - field units (10 ft), origin at the field centre, y from the front sideline to the back;
//   canvas - the 2D field drawing's units: 100 per field unit, y down, the field centre at the canvas origin;
//   page   - pixels of the target, origin at the top-left corner of the paper.
//
// The page is always fitted to the target's height; on the screen it stands in the middle of a wider window
// (page pixels are then the window's, the paper's left edge at GetPageLeft()). Each subset keeps its own zoom (printUserScale, sx and sy,
// always equal in practice) and pan (printOrigin, stored divided by the field zoom so that it survives a resize);
// the panel hands them in as a PageView before it converts. The field is drawn with the uniform scale
// sy x field zoom and the device origin printOrigin x field zoom.

#include "foundation/Vector.h"

#include <wx/gdicmn.h>

// Paper and margins in millimetres, as the page setup gives them.
struct PageSetupMm {
    double paperWidth = 215.9;
    double paperHeight = 279.4;
    double marginLeft = 10.0;
    double marginTop = 10.0;
    double marginRight = 10.0;
    double marginBottom = 10.0;
    bool landscape = true;
};

// What the page needs of the field state.
struct PageFieldFrame {
    float halfWidth = 0.0f;           // field units
    float halfDepth = 0.0f;           // field units
    float majorDepthFeet = 0.0f;      // distance between major grid lines along y
    wxPoint canvasOrigin;             // as the last 2D field drawing left it
};

// One subset's zoom and pan.
struct PageView {
    double sx = 0.1;
    double sy = 0.1;
    VECTOR2 origin;
};

class DrillPageGeometry {
public:
    // The page scale limits of the wheel zoom (single-precision constants, compared in double).
    static constexpr float kMinScale = 0.01f;
    static constexpr float kMaxScale = 0.5f;

    // centred: the paper in the middle of a target wider than it (the window), else at its left edge (paper).
    void ComputePageLayout(const wxSize& size, const PageSetupMm& setup, const PageFieldFrame& field,
                           bool centred = false);
    void SetField(const PageFieldFrame& field) { m_field = field; }
    void SetView(const PageView& view) { m_view = view; }
    const PageFieldFrame& GetField() const { return m_field; }
    const PageView& GetView() const { return m_view; }

    // ---- Page fields -----------------------------------------------------------------------------------------
    wxSize GetCurrentDCSize() const { return m_currentDCSize; }
    double GetPixelsPerMm() const { return m_pixelsPerMm; }
    int GetPageWidth() const { return m_pageWidth; }
    // Where the paper's left edge stands in the target.
    int GetPageLeft() const { return m_pageLeft; }
    int GetPageHeight() const { return m_pageHeight; }
    int GetPrintableWidth() const { return m_printableWidth; }
    int GetPrintableHeight() const { return m_printableHeight; }
    double GetFieldZoom() const { return m_fieldZoom; }
    // The margins in pixels: top-left (left, top; counted from the target's left edge) and bottom-right (right,
    // bottom).
    wxPoint GetMarginTopLeft() const { return m_marginTopLeft; }
    wxPoint GetMarginBottomRight() const { return m_marginBottomRight; }
    // The header band's height (also the notes band's).
    int GetBandHeight() const { return m_printableHeight / 10; }
    // The header's contents (texts, logo, set and count strip) are laid out for a printable width of at least
    // kHeaderWidthBands bands, as a landscape page gives; on a narrower page (portrait) they shrink together by
    // this factor, so that the strip keeps clear of the texts and the logo. 1 on a wide enough page.
    static constexpr double kHeaderWidthBands = 13.2;
    double GetHeaderScale() const;
    // The band the header's contents are sized from: the band's height times the header scale.
    double GetHeaderBand() const { return GetBandHeight() * GetHeaderScale(); }
    // Millimetres within the header, in pixels: scaled as the header's contents.
    double HeaderMm(double mm) const { return mm * m_pixelsPerMm * GetHeaderScale(); }
    // The unit of the set and count strip.
    double GetStripUnit() const { return GetHeaderBand() / 13.6; }
    // Where the strip's origin stands on the page: 89 units left of the right margin, a little above the band's
    // bottom.
    wxPoint GetStripOrigin() const;
    // The field area; a PDF page puts it 2 pixels lower.
    wxRect GetFieldArea(bool pdf) const;
    static int GetPdfOffset(bool pdf) { return pdf ? 2 : 0; }

    // ---- Conversions -----------------------------------------------------------------------------------------
    VECTOR3 FieldToCanvas(const VECTOR3& p) const;
    wxPoint FieldToCanvasPoint(float x, float y) const;
    wxRect FieldRectToCanvasRect(float x1, float y1, float x2, float y2) const;
    VECTOR3 FieldToPanel(const VECTOR3& p) const;
    wxPoint FieldToPanelPoint(float x, float y) const;
    wxRect FieldRectToPanelRect(float x1, float y1, float x2, float y2) const;
    wxSize FieldToPanelSize(float width, float height) const;
    // Lengths are measured against the y scale; 0 when the zoom or the scale is 0.
    float PanelToFieldLength(float length) const;
    // The exact inverse of FieldToPanel (z 0); a zero zoom or scale gives 0 for that coordinate.
    VECTOR3 PanelToField(const VECTOR3& page) const;
    // A page rectangle (an update region) as the field clip of the performer drawing: canvas units relative to
    // the field centre, y not flipped, widened by half a field unit; empty when the scale is 0.
    wxRect PageRectToFieldClip(const wxRect& page, bool pdf) const;

    // ---- The view --------------------------------------------------------------------------------------------
    // The uniform scale the field is drawn with.
    double GetFieldScale() const { return m_view.sy * m_fieldZoom; }
    // The device origin of the field drawing in page pixels (PDF 2 pixels lower).
    wxPoint GetFieldDeviceOrigin(bool pdf) const;
    // The origin that centres the field on the printable area at the current scale.
    VECTOR2 GetCentredOrigin() const;
    // The point, in unscaled page units, at the centre of the printable area.
    VECTOR2 GetPageCentre() const;
    // The origin that puts that point back at the centre under the current scale.
    VECTOR2 CentrePageOn(const VECTOR2& centre) const;
    // The origin after the pointer moved by (dx, dy) pixels.
    VECTOR2 PannedOrigin(int dx, int dy) const;
    // One wheel step: zooms by 1 + step about the centre of the printable area, clamping both scales together
    // to the limits. False, with the view unchanged, when the scale already stands at the limit it moves to.
    bool Zoom(double step, PageView& view) const;

private:
    PageFieldFrame m_field;
    PageView m_view;
    wxSize m_currentDCSize;
    double m_pixelsPerMm = 1.0;
    int m_pageWidth = 0;
    int m_pageLeft = 0;
    int m_pageHeight = 0;
    int m_printableWidth = 11;
    int m_printableHeight = 8;
    double m_fieldZoom = 1.0;
    wxPoint m_marginTopLeft;
    wxPoint m_marginBottomRight;
    double m_marginLeftMm = 0.0;
    double m_marginTopMm = 0.0;
};
