#include "frame/PanePlaceholder.h"

#include <wx/dcbuffer.h>

namespace {

// The interface palette of the program's artwork.
const wxColour kPanel(0x23, 0x27, 0x2E);
const wxColour kSunken(0x1B, 0x1E, 0x23);
const wxColour kBorder(0x4A, 0x52, 0x5E);
const wxColour kMuted(0x9A, 0xA3, 0xAF);

}  // namespace

PanePlaceholder::PanePlaceholder(wxWindow* parent, const wxString& name, const wxString& title, Look look)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, name), m_title(title), m_look(look)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PanePlaceholder::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh(false);
        event.Skip();
    });
}

void PanePlaceholder::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (m_look == Look::View)
        dc.GradientFillLinear(wxRect(size), wxColour(0x2B, 0x30, 0x38), kSunken, wxSOUTH);
    else
        dc.GradientFillLinear(wxRect(size), wxColour(0x2A, 0x2F, 0x37), kPanel, wxSOUTH);
    dc.SetPen(wxPen(kBorder));
    if (m_look != Look::View)
        dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
    if (m_look == Look::Strip)
        dc.DrawLine(0, 0, size.x, 0);
    if (m_title.empty())
        return;
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, m_look == Look::View ? 15 : 11));
    dc.SetFont(font);
    dc.SetTextForeground(kMuted);
    const wxSize text = dc.GetTextExtent(m_title);
    if (m_look == Look::View)
        dc.DrawText(m_title, (size.x - text.x) / 2, (size.y - text.y) / 2);
    else
        dc.DrawText(m_title, 12, (size.y - text.y) / 2);
}
