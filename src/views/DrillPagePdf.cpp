/*
 * Steps the drill's shared current moment through the page numbers and has the panel draw each one
 * onto a PDF page. Write settles the range and opens the document, then holds a Targets around the
 * loop while DrawPage sets the moment and paper size for each page. The moment lives in
 * DrillSetListSingleton, so it must be saved before the first page changes it.
 */
#include "views/DrillPagePdf.h"

#include "foundation/PdfDocument.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "views/DrillPanel.h"

#include <wx/intl.h>

#include <algorithm>

DrillPagePdf::Targets::Targets(DrillPanel& panel)
    : m_panel(panel), m_moment(DrillSetListSingleton::GetInstance()->GetCurrentSetSubsetCount())
{
    m_panel.SetPrinting(true);
    m_panel.SetPdf(true);
}

DrillPagePdf::Targets::~Targets()
{
    m_panel.SetPdf(false);
    m_panel.SetPrinting(false);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->SetCurrentSetAndCount(m_moment.GetSet(), m_moment.GetCount());
    m_panel.Refresh();
}

bool DrillPagePdf::DrawPage(qvt::PdfDocument& document, int page)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PageSetupMm setup = m_panel.GetPageSetup();
    // The setup gives the paper upright with a flag: 210 by 297 in landscape becomes 297 by 210
    // here.
    if (setup.landscape)
        std::swap(setup.paperWidth, setup.paperHeight);
    int set = 1;
    int subset = 0;
    sets->GetSetAndSubsetFromNumber(page, set, subset);
    sets->SetCurrentSetSubsetAndCount(set, subset, 0);
    wxDC* dc = document.BeginPage(setup.paperWidth, setup.paperHeight);
    if (!dc)
        return false;
    m_panel.DrawDrillPage(*dc, nullptr, document.GetPageSize());
    document.EndPage();
    return true;
}

bool DrillPagePdf::Write(const wxString& path, int first, int last, const Progress& progress)
{
    m_error.clear();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const int pages = sets->GetNumberOfSubsets();
    // With 10 pages, first 3 and last -1 give pages 3 to 9. With no pages last becomes -1, below
    // first, and the range is refused.
    if (last < 0 || last >= pages)
        last = pages - 1;
    first = std::max(0, first);
    if (first > last) {
        m_error = _("There are no pages to write.");
        return false;
    }
    qvt::PdfDocument document;
    if (!document.Open(path, _("Quorvant Drill"))) {
        m_error = document.GetError();
        return false;
    }
    {
        // The inner block ends the Targets, and so restores the panel, before the document is
        // closed.
        Targets targets(m_panel);
        for (int page = first; page <= last; ++page) {
            if (!DrawPage(document, page))
                break;
            if (progress && !progress(page - first + 1, last - first + 1)) {
                document.Abandon();
                m_error = _("Cancelled.");
                return false;
            }
        }
    }
    if (!document.Close()) {
        m_error = document.GetError();
        return false;
    }
    return true;
}
