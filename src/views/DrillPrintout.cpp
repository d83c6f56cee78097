/*
 * Turns a page number into a drawn chart. The framework asks for the page range and then for each
 * page; OnPrintPage picks a bitmap size, has RenderPage draw the chart through the shared drill
 * panel, and stretches the result over the target. The panel must be set before pages are
 * rendered.
 */
#include "views/DrillPrintout.h"

#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "views/DrillPanel.h"

#include <wx/dcmemory.h>
#include <wx/log.h>

#include <algorithm>

DrillPrintout::DrillPrintout(const wxString& title)
    : wxPrintout(title),
      m_font(wxFontInfo(1500).Family(wxFONTFAMILY_SWISS).Bold())
{
}

bool DrillPrintout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

int DrillPrintout::GetNumberOfPages()
{
    return DrillSetListSingleton::GetInstance()->GetNumberOfSubsets();
}

bool DrillPrintout::HasPage(int page)
{
    return page >= 1 && page <= GetNumberOfPages();
}

void DrillPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    // A negative last page means up to the end. With 10 pages, a range of 3 to 20 becomes 3 to 10.
    const int pages = GetNumberOfPages();
    *minPage = std::clamp(m_first, 1, std::max(1, pages));
    *maxPage = m_last < 0 ? pages : std::clamp(m_last, *minPage, std::max(*minPage, pages));
    *selPageFrom = *minPage;
    *selPageTo = *maxPage;
}

wxSize DrillPrintout::GetBitmapSize(const wxSize& paper)
{
    wxSize size = paper;
    // Only the width is tested: 10200x13200 becomes 5100x6600, then 2550x3300.
    while (size.GetWidth() > kMaxBitmapWidth)
        size = wxSize(size.GetWidth() / 2, size.GetHeight() / 2);
    return size;
}

wxBitmap DrillPrintout::RenderPage(int page, const wxSize& size)
{
    wxBitmap bitmap(size, wxBITMAP_SCREEN_DEPTH);
    if (!m_panel || !bitmap.IsOk())
        return bitmap;
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.SetFont(m_font);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetMapMode(wxMM_TEXT);
    dc.Clear();

    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // A preview draws its pages while the user works on: the moment is the user's again after each one.
    const SetSubsetCount moment = sets->GetCurrentSetSubsetCount();
    // Pages count from 1 and the list's subset numbers from 0, so page 1 asks for number 0.
    int set = 1;
    int subset = 0;
    sets->GetSetAndSubsetFromNumber(page - 1, set, subset);
    sets->SetCurrentSetSubsetAndCount(set, subset, 0);
    // The panel also serves the screen, so the printing flag is up only around this one drawing.
    m_panel->SetPrinting(true);
    m_panel->DrawDrillPage(dc, nullptr, size);
    m_panel->SetPrinting(false);
    sets->SetCurrentSetAndCount(moment.GetSet(), moment.GetCount());
    // The bitmap must be released from this DC before OnPrintPage can select it into another.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

bool DrillPrintout::OnPrintPage(int page)
{
    wxDC* target = GetDC();
    // Returning false makes the framework cancel the job.
    if (!target)
        return false;
    const wxRect paper = GetLogicalPaperRect();
    wxLogDebug("DrillPrintout::OnPrintPage: pageSize (%d, %d)", paper.width, paper.height);
    const wxBitmap bitmap = RenderPage(page, GetBitmapSize(paper.GetSize()));
    if (!bitmap.IsOk())
        return false;
    wxMemoryDC source;
    source.SelectObjectAsSource(bitmap);
    const wxSize dcSize = target->GetSize();
    target->StretchBlit(0, 0, dcSize.GetWidth(), dcSize.GetHeight(), &source, 0, 0, bitmap.GetWidth(),
                        bitmap.GetHeight(), wxCOPY, false);
    return true;
}
