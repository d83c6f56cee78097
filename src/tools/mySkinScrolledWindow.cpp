#include "tools/mySkinScrolledWindow.h"

#include "field/BitmapSingleton.h"

#include <wx/dcclient.h>

mySkinScrolledWindow::mySkinScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name)
{
    Bind(wxEVT_PAINT, &mySkinScrolledWindow::OnPaint, this);
}

void mySkinScrolledWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintSkinBackground(dc);
}

void mySkinScrolledWindow::PaintSkinBackground(wxDC& dc)
{
    if (!GetParent())
        return;
    // The background as the wizard draws it over its whole client area, shifted to where this window sits.
    const wxSize area = GetParent()->GetClientSize();
    const wxBitmap& background = BitmapSingleton::GetInstance()->GetWizardBackground(area.x, area.y);
    if (background.IsOk())
        dc.DrawBitmap(background, -GetPosition().x, -GetPosition().y, false);
}
