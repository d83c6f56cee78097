#include "tools/mySkinScrolledWindow.h"

#include "tools/SkinBitmaps.h"

#include <wx/dcclient.h>
#include <wx/image.h>

mySkinScrolledWindow::mySkinScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name)
{
    Bind(wxEVT_PAINT, &mySkinScrolledWindow::OnPaint, this);
}

void mySkinScrolledWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxBitmap& background = qvt::tools::SkinBitmap("bitmaps/Wizard/wizBG.gif");
    if (!background.IsOk() || !GetParent())
        return;
    const wxSize area = GetParent()->GetClientSize();
    if (area.x <= 0 || area.y <= 0)
        return;
    const wxBitmap stretched(background.ConvertToImage().Scale(area.x, area.y, wxIMAGE_QUALITY_BILINEAR));
    dc.DrawBitmap(stretched, -GetPosition().x, -GetPosition().y, false);
}
