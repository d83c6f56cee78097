/*
 * Lets the user tick parts of a drill document and writes them to an archive. The constructor
 * builds the controls and the background bitmap, then fills the list from ListExportItems. Lines
 * of m_list and entries of m_items share their index, and both the description shown and the set
 * of ticked items depend on that. Export asks for a path, passes the ticked items to
 * ExportChosenItems, reports the outcome and closes the dialog. m_document is held by reference,
 * so the document must outlive the dialog.
 */
#include "show/DialogExport.h"

#include "drillfile/DrillDocument.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ImageFile.h"
#include "show/ShowArchiveCommands.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"

#include <wx/checklst.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

DialogExport::DialogExport(wxWindow* parent, DrillDocument& document, wxWindowID id, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "DialogExport"), m_document(document)
{
    SetBackgroundColour(wxColour(221, 223, 255));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The size has to be set before the bitmap is made, because CreateBackgroundBitmap takes its
    // measurements from the client area.
    SetSize(size);
    CreateBackgroundBitmap();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticBitmap(this, wxID_ANY, qvt::ReadResourceBitmap("bitmaps/Interface/ExportTitle.gif")), 0,
                wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    auto* caption = new wxFlexGridSizer(1, 2, 0, 0);
    caption->AddGrowableCol(0);
    caption->Add(new myStaticText(this, wxID_ANY, _("Select Items to Export")), 0, wxALIGN_CENTER | wxLEFT | wxRIGHT,
                 5);
    column->Add(caption, 0, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(142, 200), 0, nullptr, wxBORDER_STATIC);
    row->Add(m_list, 1, wxEXPAND | wxALL, 5);
    auto* described = new wxBoxSizer(wxVERTICAL);
    described->Add(new myStaticText(this, wxID_ANY, _("Description:")), 0, wxEXPAND | wxALL, 5);
    m_description = new myStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(142, 160));
    m_description->SetMinSize(wxSize(260, 160));
    described->Add(m_description, 0, wxALL, 5);
    row->Add(described, 0, wxEXPAND);
    column->Add(row, 1, wxEXPAND);

    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    choices->Add(new myPropertiesButtonHalf(this, kAllId, _("All")), 0, wxALL, 5);
    choices->Add(new myPropertiesButtonHalf(this, kNoneId, _("None")), 0, wxALL, 5);
    column->Add(choices, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* exportButton = new myPropertiesButtonHalf(this, kExportId, _("Export!"));
    exportButton->SetHighlighted(true);
    buttons->Add(exportButton, 0, wxALL, 5);
    buttons->Add(new myPropertiesButtonHalf(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_RIGHT);

    SetMaxSize(wxSize(580, 409));
    SetSizer(column);
    Layout();
    CentreOnScreen(wxBOTH);
    PopulateCheckList();

    Bind(wxEVT_PAINT, &DialogExport::OnPaint, this);
    // The empty handler swallows erase events, so the background isn't cleared before OnPaint
    // draws over it, which would flicker.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    m_list->Bind(wxEVT_LISTBOX, &DialogExport::OnListBoxSelect, this);
    // Button clicks are command events that travel up to the parent, so the dialog can catch them
    // by id without keeping pointers to the buttons.
    Bind(wxEVT_BUTTON, &DialogExport::OnButtonAll, this, kAllId);
    Bind(wxEVT_BUTTON, &DialogExport::OnButtonNone, this, kNoneId);
    Bind(wxEVT_BUTTON, &DialogExport::OnButtonExport, this, kExportId);
    Bind(wxEVT_BUTTON, &DialogExport::OnButtonCancel, this, wxID_CANCEL);
    Refresh();
}

// The background strip repeated across the dialog's whole width.
void DialogExport::CreateBackgroundBitmap()
{
    const wxSize size = GetClientSize();
    // A client area with no width or height would give an invalid bitmap, so each side is at least
    // 1.
    m_background = wxBitmap(std::max(size.x, 1), std::max(size.y, 1));
    const wxBitmap strip = qvt::ReadResourceBitmap("bitmaps/Interface/ExportBG.gif");
    wxMemoryDC dc(m_background);
    // The bitmap is filled with the dialog's colour first; that colour remains where the strip
    // doesn't reach, and everywhere if the strip can't be read.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The width is also the step of the loop below, which would never end with a step of 0.
    if (!strip.IsOk() || strip.GetWidth() <= 0)
        return;
    // With a strip 100 wide and a client width of 250, copies go to x = 0, 100 and 200, and the
    // last one is cut off at the bitmap's edge.
    for (int x = 0; x <= size.x; x += strip.GetWidth())
        dc.DrawBitmap(strip, x, 0);
}

void DialogExport::PopulateCheckList()
{
    // Labels are appended in the order of m_items to a list created without a sort style. Sorting
    // the list, or changing one of the two alone, would pair lines with the wrong items.
    m_items = qvt::drillfile::ListExportItems(m_document);
    for (const qvt::drillfile::ExportItem& item : m_items)
        m_list->Append(item.label);
}

std::vector<qvt::drillfile::ExportItem> DialogExport::GetTicked() const
{
    std::vector<qvt::drillfile::ExportItem> ticked;
    for (unsigned i = 0; i < m_list->GetCount() && i < m_items.size(); ++i)
        if (m_list->IsChecked(i))
            ticked.push_back(m_items[i]);
    return ticked;
}

void DialogExport::PaintSkinBackground(wxDC& dc)
{
    if (m_background.IsOk())
        dc.DrawBitmap(m_background, 0, 0);
}

void DialogExport::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintSkinBackground(dc);
}

void DialogExport::OnListBoxSelect(wxCommandEvent& event)
{
    const int line = event.GetSelection();
    // The selection is wxNOT_FOUND, which is -1, when no line is selected; testing the sign first
    // keeps the cast from turning it into a huge index.
    if (line >= 0 && static_cast<size_t>(line) < m_items.size())
        m_description->SetLabel(m_items[static_cast<size_t>(line)].description);
}

void DialogExport::TickAll(bool ticked)
{
    // Only the ticks change; the selected line and its description stay as they are.
    for (unsigned i = 0; i < m_list->GetCount(); ++i)
        m_list->Check(i, ticked);
}

void DialogExport::OnButtonAll(wxCommandEvent&)
{
    TickAll(true);
}

void DialogExport::OnButtonNone(wxCommandEvent&)
{
    TickAll(false);
}

void DialogExport::OnButtonExport(wxCommandEvent&)
{
    // The path is asked for before anything is written, so giving none leaves the ticks in place
    // for another try.
    const wxString path = qvt::show::ShowArchiveCommands::AskArchivePath();
    if (path.empty())
        return;  // the dialog stays open
    wxString error;
    // The ticks are read only now, after the path is known. ExportChosenItems receives error to
    // fill in, and TellOutcome gets it together with the result, before the dialog closes.
    const bool written = qvt::drillfile::ExportChosenItems(m_document, path, GetTicked(), error);
    qvt::show::ShowArchiveCommands::TellOutcome(written, path, error);
    EndModal(wxOK);
}

void DialogExport::OnButtonCancel(wxCommandEvent&)
{
    EndModal(wxCANCEL);
}
