#pragma once
// The drill pages written to a PDF file: one page per printable subset in the range, each the drill page of its
// subset at count 0 drawn straight onto the PDF page (vector field and text, embedded images). The current moment
// is put back afterwards.

#include <wx/string.h>

#include <functional>

class DrillPanel;

class DrillPagePdf {
public:
    // (pages done, pages in all); false cancels.
    using Progress = std::function<bool(int done, int total)>;

    explicit DrillPagePdf(DrillPanel& panel) : m_panel(panel) {}

    // Pages from first to last (0-based page numbers; last -1 for the end of the drill). False, with the old file
    // untouched and GetError telling why, when the file could not be written or the user cancelled.
    bool Write(const wxString& path, int first = 0, int last = -1, const Progress& progress = Progress());
    const wxString& GetError() const { return m_error; }

private:
    DrillPanel& m_panel;
    wxString m_error;
};
