#pragma once
// File > Export Production's dialog: the items of the open drill (drillfile/ShowExport.h, ListExportItems) in a
// check list with the selected line's description beside it, "All" and "None", and "Export!", which asks where to
// save the archive and writes the ticked items there (ExportChosenItems), then ends the dialog with wxOK; "Cancel"
// ends it with wxCANCEL. A thin window: what is listed and written is decided without it.
//
// Laid out over its background picture (a strip of "bitmaps/Interface/ExportBG.gif" repeated across, the title
// picture "ExportTitle.gif" at the top), with the skinned texts and buttons of the tool panels.

#include "drillfile/ShowExport.h"
#include "platform/SkinWindow.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <vector>

class DrillDocument;
class myStaticText;
class wxCheckListBox;

class DialogExport : public wxDialog, public qvt::platform::SkinBackground {
public:
    static constexpr int kExportId = 101;
    static constexpr int kAllId = 102;
    static constexpr int kNoneId = 103;

    DialogExport(wxWindow* parent, DrillDocument& document, wxWindowID id = wxID_ANY,
                 const wxString& title = wxString(), const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(580, 338), long style = 0);

    wxCheckListBox* GetList() const { return m_list; }
    const std::vector<qvt::drillfile::ExportItem>& GetItems() const { return m_items; }
    // The ticked items, in list order.
    std::vector<qvt::drillfile::ExportItem> GetTicked() const;

    // The skinned texts and buttons draw the picture behind them.
    void PaintSkinBackground(wxDC& dc) override;

private:
    void CreateBackgroundBitmap();
    void PopulateCheckList();
    void OnPaint(wxPaintEvent& event);
    void OnListBoxSelect(wxCommandEvent& event);
    void OnButtonAll(wxCommandEvent& event);
    void OnButtonNone(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void TickAll(bool ticked);

    DrillDocument& m_document;
    std::vector<qvt::drillfile::ExportItem> m_items;
    wxBitmap m_background;
    wxCheckListBox* m_list = nullptr;
    myStaticText* m_description = nullptr;
};
