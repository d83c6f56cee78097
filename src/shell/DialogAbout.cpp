/*
 * Lays out the labels of the About box once, in the constructor, and draws the picture behind them
 * on each paint event. The picture is loaded into m_background and stays there as loaded; OnPaint
 * passes its device context to PaintSkinBackground, which keeps a stretched copy in m_scaled. The
 * Close button ends the modal loop, so the dialog has to be shown with ShowModal.
 */
#include "shell/DialogAbout.h"

#include "foundation/AppVersion.h"
#include "foundation/ImageFile.h"
#include "foundation/Misc.h"
#include "foundation/ProductInfo.h"
#include "foundation/ResourcePaths.h"
#include "shell/ShellText.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace {

constexpr int kAboutBorder = 2;

}  // namespace

DialogAbout::DialogAbout(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    const wxImage picture = qvt::ReadImageFile(qvt::ResourcePaths::GetPath("bitmaps/Interface/AboutBG.gif"));
    // When the picture can't be read, m_background stays invalid and PaintSkinBackground returns
    // without drawing.
    if (picture.IsOk())
        m_background = wxBitmap(picture);
    // This style tells wxWidgets that the paint handler draws the whole background, so it is not
    // erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    auto* column = new wxBoxSizer(wxVERTICAL);
    const int centred = wxALL | wxALIGN_CENTER_HORIZONTAL;
    m_title = qvt::shell::AddText(this, column, wxGetTranslation(qvt::app::kProductFullName), centred, kAboutBorder);
    m_title->SetFont(m_title->GetFont().Bold().Scaled(1.3f));
    m_presenter = qvt::shell::AddText(this, column, _("presented by") + " " + qvt::app::kMakerName, centred,
                                      kAboutBorder);
    column->AddStretchSpacer(1);
    m_version = qvt::shell::AddText(this, column, "Version " + qvt::app::GetVersionString(), centred, kAboutBorder);
    column->AddStretchSpacer(1);
    const wxString address = qvt::misc::ReadConfigString(kWebAddressSetting);
    // For an address of another kind, or an empty one, m_visit and m_webAddress stay null.
    if (address.StartsWith("https://")) {
        m_visit = qvt::shell::AddText(this, column, _("Visit us online at:"), centred, kAboutBorder);
        m_webAddress = qvt::shell::AddText(this, column, address, centred, kAboutBorder);
    }
    qvt::shell::AddText(this, column, _("Quorvant uses the following open source libraries:"), wxALL, kAboutBorder);
    qvt::shell::AddText(this, column, LibraryList(), wxALL, kAboutBorder);
    m_close = new myPropertiesButton(this, wxID_ANY, _("Close"), wxDefaultPosition, 0, "wxSkinButton");
    column->Add(m_close, 0, wxALL, kAboutBorder);

    SetSizer(column);
    Layout();
    CentreOnParent(wxBOTH);
    Bind(wxEVT_PAINT, &DialogAbout::OnPaint, this);
    m_close->Bind(wxEVT_BUTTON, &DialogAbout::OnButtonClose, this);
}

DialogAbout::~DialogAbout()
{
    Unbind(wxEVT_PAINT, &DialogAbout::OnPaint, this);
    m_close->Unbind(wxEVT_BUTTON, &DialogAbout::OnButtonClose, this);
}

wxString DialogAbout::LibraryList()
{
    // Only the word "and" goes through the message catalogue; the library names stay the same in
    // every language.
    return "wxWidgets, Boost, Cal3D, RapidJSON, libcurl, cairo, libsndfile " + _("and") + " SDL2";
}

void DialogAbout::PaintSkinBackground(wxDC& dc)
{
    const wxSize client = GetClientSize();
    if (!m_background.IsOk() || client.x <= 0 || client.y <= 0)
        return;
    // Scaling is done again only when the client size changes, and from m_background rather than
    // from m_scaled, so repeated resizing doesn't wear the picture down. At 400 by 200 the first
    // paint scales and later paints at that size reuse the result.
    if (!m_scaled.IsOk() || m_scaled.GetSize() != client)
        m_scaled = wxBitmap(m_background.ConvertToImage().Scale(client.x, client.y, wxIMAGE_QUALITY_NORMAL));
    dc.DrawBitmap(m_scaled, 0, 0, false);
}

void DialogAbout::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintSkinBackground(dc);
}

void DialogAbout::OnButtonClose(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
