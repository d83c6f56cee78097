#pragma once
// The dot sheets as a printable document: the pagination of the performers' cards (DotSheetLayout) and the drawing
// of any page onto any device context. It serves the toolkit's printing framework (the dot-sheet tool's Print and
// the frame's dot-sheet preview), the PDF output of the dot-sheet tool, the tool's live preview on the drill page
// and its page counter.
//
// Options come from the settings at the moment the printout paginates and draws. A page is laid out on the paper
// of the page setup in portrait: its R = 660 / font size lines fill the height between the top and bottom margins,
// and cards sit side by side (halves) or in quarters as their format says. The same drawing serves the screen,
// printers and PDF pages: the program's PDF writer draws text as the screen does.

#include "printing/DotSheetLayout.h"
#include "views/DrillPageGeometry.h"

#include <wx/font.h>
#include <wx/print.h>

#include <functional>
#include <optional>
#include <vector>

class Performer;
class wxDC;

namespace qvt::printing {

class PrintoutDotSheet : public wxPrintout {
public:
    static constexpr int kMinFontSize = 5;
    static constexpr int kMaxFontSize = 25;
    static constexpr int kDefaultFontSize = 12;

    PrintoutDotSheet(int fontSize, const wxString& title);

    void SetFontSize(int size);
    int GetFontSize() const { return m_fontSize; }
    // The first and last row of every card (their counts set to 0).
    void SetRange(const SetSubsetCount& start, const SetSubsetCount& end);
    // The paper and margins; by default the run's page setup (PrintSettings.h).
    void SetPageSetup(std::function<PageSetupMm()> provider) { m_pageSetup = std::move(provider); }

    // ---- The printing framework ----------------------------------------------------------------------------
    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    // Paginates; pages from 1 to the page count (at least 1).
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // Paginates with the options in force and answers the page count (at least 1).
    int Paginate();
    int GetPageCount() const { return m_pageCount; }
    const std::vector<DotSheetPage>& GetPages() const { return m_pages; }
    // Draws page (from 1) of the last pagination onto dc, whose drawing area is target (the context's own size
    // when target is not given or has no width).
    void DrawDotSheet(wxDC& dc, int page, const wxSize& target = wxDefaultSize);

    std::vector<wxString> GetPerformersToPrint() const;
    void CountPerformersToPrint(int& people, int& props) const;

private:
    struct Sheet;
    void prv_SetFontPixelHeight(wxDC& dc, double factor, int weight);
    // Draws the card with its top at y; the number of its rows.
    int prv_DrawCard(wxDC& dc, const Sheet& sheet, const Performer& performer, const DotSheetCard& card, int x0,
                     int y);
    void prv_DrawStepSize(wxDC& dc, const wxString& text, int x, int y, bool expressive);

    int m_fontSize;
    int m_pageCount = 1;
    std::optional<TimeRange> m_range;
    std::vector<DotSheetPage> m_pages;
    wxFont m_font;
    std::function<PageSetupMm()> m_pageSetup;
};

// Centres text on x: its left edge at x minus half its width.
void DrawTextCentred(wxDC& dc, const wxString& text, int x, int y);

}  // namespace qvt::printing
