#pragma once
// The drill pages written to a PDF file: one page per printable subset in the range, each the drill page of its
// subset at count 0 drawn straight onto the PDF page (vector field and text, embedded images). The current moment
// is put back afterwards.

#include "sets/SetSubsetCount.h"

#include <wx/string.h>

#include <functional>

class DrillPanel;

namespace qvt {
class PdfDocument;
}

class DrillPagePdf {
public:
    // (pages done, pages in all); false cancels.
    using Progress = std::function<bool(int done, int total)>;

    // While it lives the panel draws for paper; the drill's moment and the panel's targets are put back when it
    // goes, however the writing ended.
    class Targets {
    public:
        explicit Targets(DrillPanel& panel);
        ~Targets();
        Targets(const Targets&) = delete;
        Targets& operator=(const Targets&) = delete;

    private:
        DrillPanel& m_panel;
        SetSubsetCount m_moment;
    };

    explicit DrillPagePdf(DrillPanel& panel) : m_panel(panel) {}

    // Pages from first to last (0-based page numbers; last -1 for the end of the drill). False, with the old file
    // untouched and GetError telling why, when the file could not be written or the user cancelled.
    bool Write(const wxString& path, int first = 0, int last = -1, const Progress& progress = Progress());
    const wxString& GetError() const { return m_error; }
    // The drill page of page (0-based) as a new page of the document, its subset made current at count 0; call it
    // while a Targets lives. False when the document gave no page.
    bool DrawPage(qvt::PdfDocument& document, int page);

private:
    DrillPanel& m_panel;
    wxString m_error;
};
