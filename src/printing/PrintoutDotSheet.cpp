/*
 * Prints dot sheets, the cards that list a performer's positions row by row. Paginate, run by
 * GetPageInfo, divides the cards into m_pages for the current options, font size and range;
 * DrawDotSheet draws one of these pages, card by card through prv_DrawCard. Drawing uses units in
 * which a text line is the font size plus 6, scaled to the paper between its margins. The options
 * are read again for each page drawn, so after a change of options, font size or range Paginate
 * has to run before the next page.
 */
#include "printing/PrintoutDotSheet.h"

#include "drillfile/DrillDocument.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PageFonts.h"
#include "foundation/TextDrawing.h"
#include "printing/PrintSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/ProductionSegment.h"

#include <wx/datetime.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace qvt::printing {

namespace {

const wxColour kShade(220, 220, 220);
const wxColour kGrey(110, 110, 110);

// The height of 11 is only a start: prv_SetFontPixelHeight sets the real one before any text is
// drawn.
wxFont MakeSheetFont()
{
    if (misc::IsChineseInterface())
        return misc::MakeCjkPageFont(11);
    return wxFont(wxFontInfo(wxSize(0, 11)).Family(wxFONTFAMILY_SWISS));
}

wxString ProductionTitle()
{
    const ProductionSegment* segment = DrillDocument::GetInstance()->GetCurrentSegment();
    return segment ? segment->GetTitle() : wxString();
}

// The card's header line with the performer's names.
wxString NameLine(const Performer& performer, bool realNames)
{
    const wxString tag = wxString::FromUTF8(performer.GetTag());
    if (realNames)
        return _("Name: ") + performer.GetDisplayName() + _("  Label: ") + tag;
    return _("Label: ") + tag;
}

}  // namespace

// What every card of a page shares.
struct PrintoutDotSheet::Sheet {
    DotSheetOptions options;
    DotSheetColumns columns;
    wxString acrossTitle;
    wxString depthTitle;
    wxString production;
    wxString printedOn;
    int line = 18;
    int width = 0;
    int height = 0;
    int cardWidth = 0;

    // Column positions are fractions of the card's width: 0.25 on a card 400 wide is 100. True
    // asks for the left edge, false for the centre.
    int Left(int key) const { return static_cast<int>(cardWidth * columns.GetColumnPosition(key, true)); }
    int Centre(int key) const { return static_cast<int>(cardWidth * columns.GetColumnPosition(key, false)); }
    float Width(int key) const
    {
        // Widths are shares of the total: 2 of 10 on a card 400 wide is 80. Without a total the
        // answer is 0 instead of a division by zero.
        return columns.GetTotal() > 0.0f ? cardWidth * columns.GetColumnWidth(key) / columns.GetTotal() : 0.0f;
    }
};

void DrawTextCentred(wxDC& dc, const wxString& text, int x, int y)
{
    // The extent is measured in the font the dc holds now, so the font must be set first. Text 40
    // wide centred on 100 starts at 80.
    dc.DrawText(text, x - dc.GetTextExtent(text).x / 2, y);
}

PrintoutDotSheet::PrintoutDotSheet(int fontSize, const wxString& title)
    : wxPrintout(title), m_fontSize(std::clamp(fontSize, kMinFontSize, kMaxFontSize)), m_font(MakeSheetFont())
{
}

void PrintoutDotSheet::SetFontSize(int size)
{
    m_fontSize = std::clamp(size, kMinFontSize, kMaxFontSize);
}

void PrintoutDotSheet::SetRange(const SetSubsetCount& start, const SetSubsetCount& end)
{
    TimeRange range;
    // The count is dropped from both ends: set 5, subset 1, count 6 becomes set 5, subset 1, count
    // 0.
    range.SetStart(SetSubsetCount(start.GetSet(), 0, start.GetSubset()));
    range.SetEnd(SetSubsetCount(end.GetSet(), 0, end.GetSubset()));
    m_range = range;
}

std::vector<wxString> PrintoutDotSheet::GetPerformersToPrint() const
{
    return DotSheetLayout::PerformersToPrint(DotSheetOptions::FromSettings());
}

void PrintoutDotSheet::CountPerformersToPrint(int& people, int& props) const
{
    DotSheetLayout::CountPerformers(GetPerformersToPrint(), people, props);
}

// ---- The printing framework ----------------------------------------------------------------------------------------

bool PrintoutDotSheet::OnBeginDocument(int startPage, int endPage)
{
    // The base call must stay: it starts the document on the dc, and without it the pages have
    // nothing to go to.
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool PrintoutDotSheet::HasPage(int page)
{
    // Even without a card there is a page 1, since Paginate counts at least one; DrawDotSheet then
    // writes there that there are no dots.
    return page >= 1 && page <= m_pageCount;
}

bool PrintoutDotSheet::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc) {
        wxLogError("PrintoutDotSheet::OnPrintPage: Cannot Create dc.");
        return false;
    }
    DrawDotSheet(*dc, page);
    return true;
}

void PrintoutDotSheet::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    const int pages = Paginate();
    *minPage = 1;
    *selPageFrom = 1;
    *maxPage = pages;
    *selPageTo = pages;
}

int PrintoutDotSheet::Paginate()
{
    const DotSheetOptions options = DotSheetOptions::FromSettings();
    m_pages = DotSheetLayout::Paginate(DotSheetLayout::PerformersToPrint(options), options, m_fontSize, m_range);
    m_pageCount = std::max(1, static_cast<int>(m_pages.size()));
    return m_pageCount;
}

// ---- Drawing -------------------------------------------------------------------------------------------------------

void PrintoutDotSheet::prv_SetFontPixelHeight(wxDC& dc, double factor, int weight)
{
    // Cuts to whole pixels, at least 1: a size of 12 gives 10 with factor 0.85 and 13 with 1.15.
    // The font stays on the dc, so a caller that departs from the normal text has to set it back.
    m_font.SetPixelSize(wxSize(0, std::max(1, static_cast<int>(m_fontSize * factor))));
    m_font.SetNumericWeight(weight);
    dc.SetFont(m_font);
}

void PrintoutDotSheet::DrawDotSheet(wxDC& dc, int page, const wxSize& target)
{
    wxSize size = target;
    if (size.x < 1 || size.y < 1) {
        const wxSize own = dc.GetSize();
        size = wxSize(size.x < 1 ? own.x : size.x, size.y < 1 ? own.y : size.y);
    }
    const PageSetupMm setup = m_pageSetup ? m_pageSetup() : CurrentPageSetup();
    // The shorter side is taken as the width, so the sheets are laid out in portrait whatever the
    // page setup's orientation. A paper 210 mm wide on 2100 pixels gives 10 pixels per millimetre.
    const double paperWidth = std::max(1.0, std::min(setup.paperWidth, setup.paperHeight));
    const double perMm = size.x / paperWidth;

    Sheet sheet;
    sheet.options = DotSheetOptions::FromSettings();
    sheet.line = m_fontSize + 6;
    const double usable = size.y - (setup.marginTop + setup.marginBottom) * perMm;
    // The height alone decides the scale. With 2770 usable pixels, lines of 18 and, say, 50 rows,
    // it is 2770 / 900, about 3.08; 1900 pixels between the side margins are then 617 units. The
    // floor keeps the divisor above zero when the margins take up the whole page.
    const double scale = std::max(1e-3, usable / (sheet.line * DotSheetLayout::RowsPerPage(m_fontSize)));
    sheet.width = static_cast<int>((size.x - (setup.marginLeft + setup.marginRight) * perMm) / scale);
    sheet.height = static_cast<int>(usable / scale);

    const wxPoint oldOrigin = dc.GetDeviceOrigin();
    double oldScaleX = 1.0, oldScaleY = 1.0;
    dc.GetUserScale(&oldScaleX, &oldScaleY);
    dc.SetDeviceOrigin(oldOrigin.x + static_cast<int>(setup.marginLeft * perMm),
                       oldOrigin.y + static_cast<int>(setup.marginTop * perMm));
    dc.SetUserScale(scale, scale);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextBackground(wxColour(0, 0, 0, 0));
    dc.SetTextForeground(*wxBLACK);

    if (page < 1 || page > static_cast<int>(m_pages.size())) {
        prv_SetFontPixelHeight(dc, 2.0, wxFONTWEIGHT_NORMAL);
        DrawTextCentred(dc, _("No dots to display"), sheet.width / 2, sheet.height / 2);
    } else {
        prv_SetFontPixelHeight(dc, 1.0, wxFONTWEIGHT_NORMAL);
        const int format = sheet.options.format;
        sheet.cardWidth = format >= DOT_SHEET_MULTIPLE_HALVES ? sheet.width / 2 : sheet.width;
        sheet.columns = DotSheetColumns::ForOptions(sheet.options);
        DotSheetLayout::CoordinateTitles(sheet.options, sheet.acrossTitle, sheet.depthTitle);
        sheet.production = ProductionTitle();
        sheet.printedOn = _("Printed on: ") + wxDateTime::Now().Format("%Y.%m.%d");
        int slot = 0;
        int y = 0;
        for (const DotSheetCard& card : m_pages[page - 1]) {
            const auto performer = PerformerListSingleton::GetInstance()->FindPerformer(card.GetNumber().utf8_string());
            // A performer not found in the list takes up no slot, so the next card moves into the
            // place.
            if (!performer)
                continue;
            const int x0 = slot % 2 == 1 ? static_cast<int>(sheet.width / 2.0 + 2.5) : -2;
            const int rows = prv_DrawCard(dc, sheet, *performer, card, x0, y);
            y += (rows + DotSheetLayout::kHeaderLines) * sheet.line;
            const int groups = sheet.options.CardsPerGroup();
            // Four cards to a group go top left, top right, bottom left, bottom right: slot 1
            // returns to the top, slots 2 and 3 start at half height. With one card to a group
            // slot stays 0 and the cards stack down the page.
            if (groups > 1) {
                slot = (slot + 1) % groups;
                if (slot == 1)
                    y = 0;
                else if (slot >= 2)
                    y = sheet.height / 2;
            }
        }
    }
    // The dc is the caller's, so its scale and origin go back to what they were.
    dc.SetUserScale(oldScaleX, oldScaleY);
    dc.SetDeviceOrigin(oldOrigin.x, oldOrigin.y);
}

// Draws two header lines, the column titles and then the rows, each one line further down, and
// returns the number of rows so that DrawDotSheet can move y past the card.
int PrintoutDotSheet::prv_DrawCard(wxDC& dc, const Sheet& sheet, const Performer& performer,
                                    const DotSheetCard& card, int x0, int y)
{
    using Columns = DotSheetColumns;
    const int right = x0 + sheet.cardWidth;
    prv_SetFontPixelHeight(dc, 1.0, wxFONTWEIGHT_BOLD);
    dc.DrawText(sheet.production, right - dc.GetTextExtent(sheet.production).x, y);
    dc.DrawText(NameLine(performer, sheet.options.realNames), x0, y);
    y += sheet.line;
    dc.DrawText("Quorvant", right - dc.GetTextExtent("Quorvant").x, y);
    dc.DrawText(sheet.printedOn, x0, y);
    y += sheet.line;
    dc.DrawText(_("Set"), x0 + sheet.Left(Columns::kSet), y);
    if (sheet.options.rehearsalMark)
        dc.DrawText(_("RM"), x0 + sheet.Left(Columns::kRehearsalMark), y);
    if (sheet.options.measures)
        dc.DrawText(_("Measures"), x0 + sheet.Left(Columns::kMeasures), y);
    DrawTextCentred(dc, _("Cts In"), x0 + sheet.Centre(Columns::kCountsIn), y);
    dc.DrawText(sheet.acrossTitle, x0 + sheet.Left(Columns::kAcross), y);
    dc.DrawText(sheet.depthTitle, x0 + sheet.Left(Columns::kDepth), y);
    if (sheet.options.countsOut)
        DrawTextCentred(dc, _("Cts Out"), x0 + sheet.Centre(Columns::kCountsOut), y);
    if (sheet.options.stepSize)
        DrawTextCentred(dc, _("Stepsize"), x0 + sheet.Centre(Columns::kStepSize), y);
    prv_SetFontPixelHeight(dc, 1.0, wxFONTWEIGHT_NORMAL);

    dc.SetBrush(wxBrush(kShade));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxColour muted = sheet.options.allBlack ? *wxBLACK : kGrey;
    const std::vector<DotSheetRow> rows = DotSheetLayout::BuildRows(performer, card, sheet.options);
    int index = 0;
    for (const DotSheetRow& row : rows) {
        y += sheet.line;
        // Every other row, from the first, is shaded before its text goes on top. The band starts
        // 3 above the text, half of the 6 units a line has beyond the font size.
        if (index++ % 2 == 0)
            dc.DrawRectangle(x0, y - 3, sheet.cardWidth, sheet.line);
        dc.DrawText(row.setLabel, x0 + sheet.Left(Columns::kSet), y);
        if (row.stops) {
            dc.SetTextForeground(row.hold ? muted : *wxBLACK);
            dc.DrawText(row.across, x0 + sheet.Left(Columns::kAcross), y);
            dc.DrawText(row.depth, x0 + sheet.Left(Columns::kDepth), y);
        } else {
            dc.SetTextForeground(muted);
            // Centred midway between the two columns it replaces: centres of 200 and 300 put it at
            // 250.
            DrawTextCentred(dc, _("You don't stop on this subset"),
                            x0 + (sheet.Centre(Columns::kAcross) + sheet.Centre(Columns::kDepth)) / 2, y);
        }
        dc.SetTextForeground(*wxBLACK);
        // Marks and measures are cut to their column's width, so that a long one does not run into
        // its neighbour.
        if (!row.rehearsalMark.empty())
            dc.DrawText(misc::TruncateTextToWidth(dc, row.rehearsalMark, sheet.Width(Columns::kRehearsalMark), ".."),
                        x0 + sheet.Left(Columns::kRehearsalMark), y);
        if (!row.measures.empty())
            dc.DrawText(misc::TruncateTextToWidth(dc, row.measures, sheet.Width(Columns::kMeasures), ".."),
                        x0 + sheet.Left(Columns::kMeasures), y);
        if (!row.countsIn.empty())
            DrawTextCentred(dc, row.countsIn, x0 + sheet.Centre(Columns::kCountsIn), y);
        if (!row.countsOut.empty())
            DrawTextCentred(dc, row.countsOut, x0 + sheet.Centre(Columns::kCountsOut), y);
        if (!row.stepSize.empty())
            prv_DrawStepSize(dc, row.stepSize, x0 + sheet.Centre(Columns::kStepSize), y, sheet.options.expressive);
    }
    return static_cast<int>(rows.size());
}

void PrintoutDotSheet::prv_DrawStepSize(wxDC& dc, const wxString& text, int x, int y, bool expressive)
{
    const StepEmphasis emphasis = GetStepEmphasis(text, expressive);
    if (emphasis == StepEmphasis::Plain) {
        DrawTextCentred(dc, text, x, y);
        return;
    }
    const bool light = emphasis == StepEmphasis::Light;
    prv_SetFontPixelHeight(dc, light ? 0.85 : 1.15, light ? wxFONTWEIGHT_LIGHT : wxFONTWEIGHT_BOLD);
    DrawTextCentred(dc, text, x, y);
    // prv_DrawCard sets the normal font once before its rows, so it must be back before the next
    // row is drawn.
    prv_SetFontPixelHeight(dc, 1.0, wxFONTWEIGHT_NORMAL);
}

}  // namespace qvt::printing
