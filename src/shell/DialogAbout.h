#pragma once
// Help > About: the product's name and maker, the version, the maker's web address (the setting "WEBSITE_URL" of
// the settings store, as the wizard's welcome page takes it; the two lines are left out unless it is https) and
// the open-source libraries the program is built on, over the picture "bitmaps/Interface/AboutBG.gif" stretched
// to the whole dialog, whatever its size.

#include "platform/SkinWindow.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/image.h>

class myPropertiesButton;
class myStaticText;

class DialogAbout : public wxDialog, public qvt::platform::SkinBackground {
public:
    static constexpr const char* kWebAddressSetting = "WEBSITE_URL";

    DialogAbout(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    ~DialogAbout() override;

    // The picture scaled to the whole client area (its proportions follow the dialog's).
    void PaintSkinBackground(wxDC& dc) override;
    // The libraries the program links, as the dialog names them.
    static wxString LibraryList();

private:
    void OnPaint(wxPaintEvent& event);
    void OnButtonClose(wxCommandEvent& event);

    wxBitmap m_background;
    wxBitmap m_scaled;  // the picture at the client size last painted
    myStaticText* m_title = nullptr;
    myStaticText* m_presenter = nullptr;
    myStaticText* m_version = nullptr;
    myStaticText* m_visit = nullptr;
    myStaticText* m_webAddress = nullptr;
    myPropertiesButton* m_close = nullptr;
};
