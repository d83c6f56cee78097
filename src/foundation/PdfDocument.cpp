/*
 * Writes a PDF by letting cairo stream its bytes through a block buffer into an atomically saved
 * file. Open sets up that chain, BeginPage and EndPage bracket the drawing of one sheet, and Close
 * finishes the stream and commits the file. An error met on the way stays in m_error and keeps
 * Close from committing. The surface must go before the file, since the writer inside it refers to
 * the file.
 */
#include "foundation/PdfDocument.h"

#include "foundation/AtomicSave.h"
#include "foundation/TextWrap.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <vector>

namespace qvt {

namespace {

// cairo hands the file over in pieces of a few bytes (every number of a page); they reach the file in blocks.
class BlockWriter {
public:
    explicit BlockWriter(AtomicSaveFile& file) : m_file(file) { m_pending.reserve(kBlock); }

    bool Write(const unsigned char* data, unsigned int length)
    {
        // A piece that does not fit sends the pending bytes out first, which keeps the stream in
        // order. With 65,000 bytes pending, a piece of 1,000 would pass 65,536, so the buffer is
        // flushed and the piece starts the next block.
        if (m_pending.size() + length > kBlock && !Flush())
            return false;
        // Nothing is pending here: any pending byte plus a piece this long exceeds the block and
        // was flushed above. The piece can therefore go straight to the file.
        if (length >= kBlock)
            return m_file.Write(data, length);
        m_pending.insert(m_pending.end(), data, data + length);
        return true;
    }
    bool Flush()
    {
        const bool written = m_pending.empty() || m_file.Write(m_pending.data(), m_pending.size());
        // Cleared after a failed write as well, so the same bytes are never sent twice.
        m_pending.clear();
        return written;
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    AtomicSaveFile& m_file;
    std::vector<unsigned char> m_pending;
};

// The closure is the BlockWriter given to cairo in Open. An error status returned here puts the
// surface into an error state, which Close reads.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length)
{
    return static_cast<BlockWriter*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

struct PdfDocument::Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;
    std::unique_ptr<wxGCDC> dc;
    std::unique_ptr<BlockWriter> writer;

    // Releases the users before what they use: the device context, then the cairo context, then
    // the surface. Destroying an unfinished surface still calls WriteToFile, which works because
    // the writer, a member, outlives this body.
    ~Surface()
    {
        dc.reset();
        if (cairo)
            cairo_destroy(cairo);
        if (surface)
            cairo_surface_destroy(surface);
    }
};

PdfDocument::PdfDocument() = default;

PdfDocument::~PdfDocument()
{
    Abandon();
}

// Replaces any earlier message, so EndPage and the status check in Close call it only while
// m_error is empty, keeping the first cause. It returns false so that callers can return its
// result.
bool PdfDocument::prv_Fail(const wxString& error)
{
    m_error = error;
    wxLogError("PdfDocument - %s", error);
    return false;
}

bool PdfDocument::Open(const wxString& path, const wxString& title)
{
    Abandon();
    m_error.clear();
    m_pages = 0;
    m_path = path;
    m_file = std::make_unique<AtomicSaveFile>(path);
    if (!m_file->Open()) {
        // Taken before the file object that reports it is dropped.
        const wxString reason = m_file->GetError();
        m_file.reset();
        return prv_Fail(wxString::Format(_("Cannot write \"%s\": %s"), path, reason));
    }
    m_surface = std::make_unique<Surface>();
    m_surface->writer = std::make_unique<BlockWriter>(*m_file);
    // The size is set again by every page.
    m_surface->surface = cairo_pdf_surface_create_for_stream(WriteToFile, m_surface->writer.get(), 612.0, 792.0);
    // Cairo answers a failed creation with a surface in an error state, not with null, so the
    // status is what has to be tested.
    if (cairo_surface_status(m_surface->surface) != CAIRO_STATUS_SUCCESS) {
        const wxString reason = cairo_status_to_string(cairo_surface_status(m_surface->surface));
        Abandon();
        return prv_Fail(wxString::Format(_("Cannot write \"%s\": %s"), path, reason));
    }
    cairo_pdf_surface_set_metadata(m_surface->surface, CAIRO_PDF_METADATA_CREATOR, "Quorvant");
    if (!title.empty())
        cairo_pdf_surface_set_metadata(m_surface->surface, CAIRO_PDF_METADATA_TITLE, title.utf8_str());
    return true;
}

wxDC* PdfDocument::BeginPage(double widthMm, double heightMm)
{
    if (!m_surface)
        return nullptr;
    // A page still open is finished first, so pages may follow one another without a call to
    // EndPage.
    EndPage();
    const double points = 72.0 / 25.4;
    // The size must be set before anything is drawn on the page. A width of 210 mm becomes about
    // 595.3 points.
    cairo_pdf_surface_set_size(m_surface->surface, widthMm * points, heightMm * points);
    m_surface->cairo = cairo_create(m_surface->surface);
    // Each drawing unit is 72 / 150 = 0.48 points. The page size below is cut to whole units, so
    // 210 mm, or 1240.16 units, is reported as 1240.
    cairo_scale(m_surface->cairo, 72.0 / kUnitsPerInch, 72.0 / kUnitsPerInch);
    m_pageSize = wxSize(static_cast<int>(MillimetresToUnits(widthMm)), static_cast<int>(MillimetresToUnits(heightMm)));
    wxGraphicsContext* context =
        wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(m_surface->cairo);
    if (!context) {
        // The error stays set, so a later Close refuses the document even if other pages succeed.
        prv_Fail("The cairo renderer gave no graphics context");
        return nullptr;
    }
    // The device context takes ownership of the graphics context.
    m_surface->dc = std::make_unique<wxGCDC>(context);
    return m_surface->dc.get();
}

void PdfDocument::EndPage()
{
    if (!m_surface || !m_surface->cairo)
        return;
    // The device context draws through cairo, so it is ended before the page is emitted. The
    // pointer that BeginPage returned is invalid from here on.
    m_surface->dc.reset();
    cairo_show_page(m_surface->cairo);
    // Cairo keeps the first error of a context, so one test after the page covers all its drawing;
    // it must come before the context is destroyed.
    if (cairo_status(m_surface->cairo) != CAIRO_STATUS_SUCCESS && m_error.empty())
        prv_Fail(cairo_status_to_string(cairo_status(m_surface->cairo)));
    cairo_destroy(m_surface->cairo);
    m_surface->cairo = nullptr;
    ++m_pages;
}

bool PdfDocument::Close()
{
    if (!m_surface)
        return prv_Fail("No document is open");
    EndPage();
    // Finishing makes cairo write the rest of the document through the writer, so the status is
    // read and the last partial block flushed only afterwards.
    cairo_surface_finish(m_surface->surface);
    cairo_status_t status = cairo_surface_status(m_surface->surface);
    if (!m_surface->writer->Flush() && status == CAIRO_STATUS_SUCCESS)
        status = CAIRO_STATUS_WRITE_ERROR;
    m_surface.reset();
    if (status != CAIRO_STATUS_SUCCESS && m_error.empty()) {
        // A failed write says why in the file's own words (a full disk), better than cairo's.
        const wxString written = m_file->GetError();
        prv_Fail(wxString::Format(_("Cannot write \"%s\": %s"), m_path,
                                  written.empty() ? wxString(cairo_status_to_string(status)) : written));
    }
    // Held locally so that every return below releases the file; only Commit puts it in place.
    const std::unique_ptr<AtomicSaveFile> file = std::move(m_file);
    if (!m_error.empty() || m_pages == 0)
        return m_error.empty() ? prv_Fail("The document has no pages") : false;
    if (!file->Commit())
        return prv_Fail(wxString::Format(_("Cannot write \"%s\": %s"), m_path, file->GetError()));
    return true;
}

void PdfDocument::Abandon()
{
    // The surface first: finishing it may still write into the file.
    m_surface.reset();
    m_file.reset();
}

void DrawWrappedCell(wxDC& dc, const wxRect& area, const wxString& text, int lineHeight, int maxLines)
{
    if (text.empty() || lineHeight <= 0 || maxLines <= 0)
        return;
    const misc::WrappedText wrapped =
        misc::WrapTextToWidth([&dc](const wxString& line) { return dc.GetTextExtent(line).x; }, text, area.width);
    // The null escape character turns off wxSplit's escaping, so backslashes in the text are kept.
    wxArrayString lines = wxSplit(wrapped.text, '\n', '\0');
    if (static_cast<int>(lines.size()) > maxLines) {
        // With five wrapped lines and maxLines 3, the first two stay as they are and the third is
        // shortened to end in an ellipsis. The height of the area is not consulted.
        lines.resize(maxLines);
        lines.back() = misc::TruncateLineWithEllipsis(
            [&dc](const wxString& line) { return dc.GetTextExtent(line).x; }, lines.back(), area.width);
    }
    int y = area.y;
    for (const wxString& line : lines) {
        dc.DrawText(line, area.x, y);
        y += lineHeight;
    }
}

}  // namespace qvt
