#pragma once
// The program's one PDF writer: a cairo PDF surface drawn through the toolkit's graphics-context device context,
// so that a printed page is drawn by the same code as the screen. Text is laid out by the same cairo text layout
// (fonts found through the system's font configuration and embedded as subsets), bitmaps become embedded images
// and device origins, user scales and clipping act as on the screen.
//
// A page is drawn in units of 1/kUnitsPerInch inch, so that page layouts that work in pixels (the drill page is
// fitted to the height of its target) get a sheet of paper of a sensible pixel size and one-unit lines stay fine.
//
// The file is written through the program's atomic save: beside the target, synced and renamed over it only
// when every page was written, so that a failed or interrupted write leaves an older file as it was.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class wxDC;

namespace qvt {

class AtomicSaveFile;

class PdfDocument {
public:
    // The drawing units of a page.
    static constexpr double kUnitsPerInch = 150.0;
    // How page text differs between the screen and this writer: not at all. Fonts keep their pixel size and text
    // is placed by the top of its box, so the drawing code uses no correction for PDF pages.
    static constexpr double kFontScale = 1.0;
    static constexpr bool kTextOnBaseline = false;

    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Starts the document; false (with GetError) when the file cannot be made.
    bool Open(const wxString& path, const wxString& title = wxString());
    // Starts a page of that paper size; the device context lives until EndPage. Null when no document is open.
    wxDC* BeginPage(double widthMm, double heightMm);
    // The page's size in drawing units.
    wxSize GetPageSize() const { return m_pageSize; }
    void EndPage();
    // Ends the document and puts it in place; false when anything failed (the target is then untouched).
    bool Close();
    // Drops the document without touching the target.
    void Abandon();
    int GetPageCount() const { return m_pages; }
    const wxString& GetError() const { return m_error; }

    static double MillimetresToUnits(double mm) { return mm / 25.4 * kUnitsPerInch; }

private:
    struct Surface;
    bool prv_Fail(const wxString& error);

    std::unique_ptr<Surface> m_surface;
    std::unique_ptr<AtomicSaveFile> m_file;
    wxString m_path;
    wxString m_error;
    wxSize m_pageSize;
    int m_pages = 0;
};

// A block of text wrapped to the width of the area, at most maxLines lines of lineHeight, the rest cut with an
// ellipsis; the page's notes cell. Drawn in the context's current font and text colour.
void DrawWrappedCell(wxDC& dc, const wxRect& area, const wxString& text, int lineHeight, int maxLines);

}  // namespace qvt
