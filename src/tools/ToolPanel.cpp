#include "tools/ToolPanel.h"

#include "platform/SkinSlider.h"
#include "tools/PanelScroll.h"
#include "tools/SkinBitmaps.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/wupdlock.h>

#include <algorithm>

using qvt::platform::SkinButton;
using qvt::platform::SkinImage;
using qvt::platform::SkinSlider;

namespace {

// Shared by every panel of the run, made by the first panel that needs them.
wxBitmap& FadeBackground()
{
    static wxBitmap* fade = new wxBitmap();  // lives as long as the toolkit; never freed at exit
    return *fade;
}

wxBitmap& DropShadow()
{
    static wxBitmap* shadow = new wxBitmap();
    return *shadow;
}

wxFont& HeaderFont()
{
    static wxFont* font = new wxFont();
    return *font;
}

int TallestDisplayHeight()
{
    int tallest = 0;
    for (unsigned int i = 0; i < wxDisplay::GetCount(); ++i)
        tallest = std::max(tallest, wxDisplay(i).GetGeometry().GetHeight());
    return tallest > 0 ? tallest : 1080;
}

}  // namespace

wxBEGIN_EVENT_TABLE(ToolPanel, wxPanel)
    EVT_CLOSE(ToolPanel::OnClose)
    EVT_ERASE_BACKGROUND(ToolPanel::OnEraseBackground)
    EVT_BUTTON(wxID_CLEAR, ToolPanel::OnButtonClear)
    EVT_BUTTON(0, ToolPanel::OnButtonSection0)
    EVT_BUTTON(1, ToolPanel::OnButtonSection1)
    EVT_BUTTON(2, ToolPanel::OnButtonSection2)
    EVT_BUTTON(3, ToolPanel::OnButtonSection3)
    EVT_MOTION(ToolPanel::OnMouseMotion)
    EVT_MOUSEWHEEL(ToolPanel::OnMouseWheel)
    EVT_LEFT_DOWN(ToolPanel::OnMouseRightDown)
    EVT_LEFT_UP(ToolPanel::OnMouseUp)
    EVT_RIGHT_DOWN(ToolPanel::OnMouseRightDown)
    EVT_RIGHT_UP(ToolPanel::OnMouseUp)
    EVT_MOUSE_CAPTURE_LOST(ToolPanel::OnMouseCaptureLost)
    EVT_KILL_FOCUS(ToolPanel::OnKillFocus)
    EVT_SET_FOCUS(ToolPanel::OnKillFocus)
    EVT_PAINT(ToolPanel::OnPaint)
    EVT_SLIDER(wxID_ANY, ToolPanel::OnSlider)
    EVT_SCROLLWIN(ToolPanel::OnScroll)
    EVT_ACTIVATE(ToolPanel::OnActivate)
    EVT_ACTIVATE_APP(ToolPanel::OnActivate)
    EVT_HIBERNATE(ToolPanel::OnHibernate)
    EVT_CHILD_FOCUS(ToolPanel::OnChildFocus)
wxEND_EVENT_TABLE()

ToolPanel::ToolPanel(wxWindow* parent, bool, bool withSlider)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(0, 0), 0, "panel"),
      m_mainSizer(new wxBoxSizer(wxVERTICAL)),
      m_outerSizer(new wxBoxSizer(wxHORIZONTAL))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    InheritAttributes();
    PrepareSharedBitmaps();
    m_outerSizer->Add(m_mainSizer, 1, wxEXPAND);
    if (withSlider) {
        m_outerSizer->AddSpacer(kSliderWidth);
        m_scrollSlider = new SkinSlider(this, wxID_ANY, 0, 100, wxPoint(kSliderX, 0),
                                        wxSize(kSliderWidth, std::max(GetClientSize().y, 1)),
                                        wxSL_VERTICAL | wxBORDER_NONE, "wxSkinSlider");
        m_scrollSlider->SetImage(SkinImage::Normal, qvt::tools::SkinBitmap("bitmaps/Interface/VSliderBG.png"));
        m_scrollSlider->SetImage(SkinImage::Second, qvt::tools::SkinBitmap("bitmaps/Interface/VSlider_off.png"));
        m_scrollSlider->SetImage(SkinImage::Hover, qvt::tools::SkinBitmap("bitmaps/Interface/VSlider_click.png"));
    }
    SetSizer(m_outerSizer);
}

ToolPanel::~ToolPanel()
{
    wxLogStatus("ToolPanel::~ToolPanel");
    ReleaseCapture();
    wxLogStatus("ToolPanel::~ToolPanel End");
}

void ToolPanel::PrepareSharedBitmaps()
{
    if (!FadeBackground().IsOk()) {
        const int height = TallestDisplayHeight();
        wxImage strip(kFadeWidth, height, true);  // black where the fade image is missing
        wxImage fade;
        if (wxFileExists("bitmaps/Interface/BGFade.gif")) {
            wxLogNull quiet;
            fade.LoadFile("bitmaps/Interface/BGFade.gif", wxBITMAP_TYPE_GIF);
        }
        if (fade.IsOk()) {
            const wxImage row = fade.GetSubImage(wxRect(0, 0, std::min(fade.GetWidth(), kFadeWidth), 1));
            for (int y = 0; y < height; ++y)
                strip.Paste(row, 0, y);
        }
        FadeBackground() = wxBitmap(strip);
    }
    if (!DropShadow().IsOk())
        DropShadow() = qvt::tools::SkinBitmap("bitmaps/Interface/BgDropshadow.gif");
}

void ToolPanel::ReleaseCapture()
{
    if (HasCapture())
        ReleaseMouse();
}

// ---- Sections ----------------------------------------------------------------------------------------------

void ToolPanel::CreateSection(int section, const wxString& title)
{
    if (m_headers[section])
        return;
    auto* header = new SkinButton(this, section, title, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                  "wxSkinButton");
    m_headers[section] = header;
    SetHeaderLook(section, true);
    header->SetMinSize(wxSize(kSliderX, kHeaderHeight));
    header->SetShape(qvt::tools::SkinBitmap("bitmaps/Interface/HeaderM_off.gif"));
    if (!HeaderFont().IsOk())
        HeaderFont() = GetFont();
    HeaderFont().SetPixelSize(wxSize(0, 12));
    header->SetFont(HeaderFont());
    header->SetForegroundColour(*wxWHITE);
    m_sectionSizers[section] = new wxBoxSizer(wxVERTICAL);
}

void ToolPanel::SetHeaderLook(int section, bool expanded)
{
    const wxString base = expanded ? "bitmaps/Interface/HeaderM" : "bitmaps/Interface/HeaderP";
    SkinButton* header = m_headers[section];
    header->SetImage(SkinImage::Normal, qvt::tools::SkinBitmap(base + "_off.gif"));
    header->SetImage(SkinImage::Second, qvt::tools::SkinBitmap(base + "_click.gif"));
    header->SetImage(SkinImage::Hover, qvt::tools::SkinBitmap(base + "_over.gif"));
}

void ToolPanel::LayoutSections()
{
    for (int section = 0; section < kSectionCount; ++section) {
        if (!m_headers[section])
            continue;
        m_mainSizer->Add(m_headers[section], 0, 0, 0);
        m_mainSizer->Add(m_sectionSizers[section], 0, wxEXPAND, 0);
    }
    SetVirtualSize(150, 5000);
    Layout();
}

bool ToolPanel::IsSectionShown(int section) const
{
    return m_sectionSizers[section] && m_mainSizer->IsShown(m_sectionSizers[section]);
}

namespace {

void EnableSizerWindows(wxSizer* sizer, bool enable)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow())
            item->GetWindow()->Enable(enable);
        else if (item->IsSizer())
            EnableSizerWindows(item->GetSizer(), enable);
    }
}

}  // namespace

void ToolPanel::EnableSection(int section, bool enable)
{
    if (m_sectionSizers[section])
        EnableSizerWindows(m_sectionSizers[section], enable);
}

void ToolPanel::ToggleSection(int section)
{
    if (!m_sectionSizers[section])
        return;
    wxWindowUpdateLocker freeze(this);
    if (IsSectionShown(section)) {
        m_mainSizer->Hide(m_sectionSizers[section]);
        SetHeaderLook(section, false);
        if (section != 1)
            m_scrollOffset = 0;
    } else {
        m_mainSizer->Show(m_sectionSizers[section]);
        SetHeaderLook(section, true);
    }
    const int kept = m_scrollOffset;
    m_scrollOffset = 0;
    m_mainSizer->Layout();
    ScrollContent(kept);
    Refresh(false);
    Update();
}

void ToolPanel::CollapseSection(int section, bool remove)
{
    if (!m_sectionSizers[section])
        return;
    wxWindowUpdateLocker freeze(this);
    m_mainSizer->Hide(m_sectionSizers[section]);
    if (remove) {
        m_mainSizer->Hide(m_headers[section]);
        m_removed[section] = true;
    } else {
        SetHeaderLook(section, false);
    }
    m_mainSizer->Layout();
    Refresh(false);
    Update();
}

void ToolPanel::ExpandSection(int section)
{
    if (!m_sectionSizers[section])
        return;
    wxWindowUpdateLocker freeze(this);
    m_mainSizer->Show(m_headers[section]);
    m_mainSizer->Show(m_sectionSizers[section]);
    SetHeaderLook(section, true);
    m_removed[section] = false;
    m_mainSizer->Layout();
    Refresh(false);
    Update();
}

// ---- Layout and scrolling ----------------------------------------------------------------------------------

bool ToolPanel::Layout()
{
    const bool result = wxPanel::Layout();
    m_scrollOffset = 0;
    if (m_scrollSlider) {
        m_scrollSlider->SetValue(0);
        m_scrollSlider->SetSize(kSliderX, 0, kSliderWidth, std::max(GetClientSize().y, 1));
    }
    return result;
}

int ToolPanel::ContentHeight() const
{
    return m_mainSizer->GetMinSize().y;
}

void ToolPanel::MoveChildren(int dy)
{
    if (dy == 0)
        return;
    for (wxWindow* child : GetChildren()) {
        if (child == m_scrollSlider)
            continue;
        const wxPoint position = child->GetPosition();
        child->Move(position.x, position.y + dy);
    }
}

void ToolPanel::ScrollContent(int delta)
{
    const int client = GetClientSize().y;
    const int content = ContentHeight();
    const int old = m_scrollOffset;
    m_scrollOffset = qvt::tools::ScrolledOffset(old, delta, client, content);
    MoveChildren(m_scrollOffset - old);
    if (m_scrollSlider) {
        m_scrollSlider->SetValue(qvt::tools::SliderValueForOffset(m_scrollOffset, client, content));
        m_scrollSlider->Move(kSliderX, 0);
    }
    Refresh(false);
    Update();
}

void ToolPanel::OnMouseWheel(wxMouseEvent& event)
{
    ScrollContent(qvt::tools::WheelDelta(event.GetWheelRotation()));
}

void ToolPanel::OnMouseRightDown(wxMouseEvent& event)
{
    wxLogStatus("ToolPanel::OnMouseRightDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    m_lastMouseY = event.GetY();
    m_dragging = true;
}

void ToolPanel::OnMouseMotion(wxMouseEvent& event)
{
    if (!m_dragging || !(event.LeftIsDown() || event.RightIsDown()))
        return;
    ScrollContent(event.GetY() - m_lastMouseY);
    m_lastMouseY = event.GetY();
}

void ToolPanel::OnMouseUp(wxMouseEvent&)
{
    ReleaseCapture();
    m_dragging = false;
}

void ToolPanel::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    ReleaseCapture();
}

void ToolPanel::OnKillFocus(wxFocusEvent&)
{
    ReleaseCapture();
    m_dragging = false;
}

void ToolPanel::OnSlider(wxCommandEvent& event)
{
    ScrollContent(qvt::tools::DeltaForSliderValue(event.GetInt(), m_scrollOffset, GetClientSize().y,
                                                  ContentHeight()));
}

void ToolPanel::SetFocus()
{
    wxLogStatus("ToolPanel::SetFocus SetFocus()");
    wxPanel::SetFocus();
}

// ---- Closing and painting ----------------------------------------------------------------------------------

void ToolPanel::OnClose(wxCloseEvent&)
{
    ReleaseCapture();
    Destroy();
}

void ToolPanel::OnEraseBackground(wxEraseEvent&) {}

void ToolPanel::OnButtonClear(wxCommandEvent&)
{
    ReleaseCapture();
}

void ToolPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    if (m_scrollSlider)
        m_scrollSlider->SetSize(kSliderWidth, std::max(GetClientSize().y, 1));
    PaintBackground(dc);
}

void ToolPanel::PaintBackground(wxDC& dc)
{
    const wxSize size = GetClientSize();
    // Beyond the fade strip the panel keeps the strip's right-hand colour.
    if (size.x > kFadeWidth) {
        wxColour edge = *wxBLACK;
        if (FadeBackground().IsOk()) {
            wxMemoryDC strip(FadeBackground());
            strip.GetPixel(kFadeWidth - 1, 0, &edge);
        }
        dc.SetBrush(wxBrush(edge));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(kFadeWidth, 0, size.x - kFadeWidth, size.y);
    }
    if (FadeBackground().IsOk())
        dc.DrawBitmap(FadeBackground(), 0, 0, false);
    if (!DropShadow().IsOk())
        return;
    bool drawn = false;
    for (int section = 0; section < kSectionCount; ++section) {
        if (!m_headers[section] || m_removed[section])
            continue;
        dc.DrawBitmap(DropShadow(), 0, m_headers[section]->GetPosition().y + kHeaderHeight, false);
        drawn = true;
    }
    if (!drawn)
        dc.DrawBitmap(DropShadow(), 0, 0, false);
}
