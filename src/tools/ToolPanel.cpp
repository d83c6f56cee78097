/*
 * Builds the collapsible sections of a docked panel, scrolls them without native scroll bars and
 * paints the background behind them. A concrete panel creates its sections, fills their sizers and
 * then calls LayoutSections, which hands them to the main sizer. Sizers place the children as if
 * nothing were scrolled, and ScrollContent then shifts them by m_scrollOffset, so code that lays
 * out again has to bring offset and positions back together. The wheel, background drags and the
 * slider all end in ScrollContent.
 */
#include "tools/ToolPanel.h"

#include "field/BitmapSingleton.h"
#include "platform/FontHeight.h"
#include "platform/SkinSlider.h"
#include "tools/PanelScroll.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"

#include <wx/dcbuffer.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/wupdlock.h>

#include <algorithm>

using qvt::platform::SkinButton;
using qvt::platform::SkinImage;
using qvt::platform::SkinSlider;

namespace {

const wxBitmap& PanelSkin(SkinGroup group, int index)
{
    return BitmapSingleton::GetInstance()->Get(group, index);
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
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    InheritAttributes();
    m_outerSizer->Add(m_mainSizer, 1, wxEXPAND);
    if (withSlider) {
        // Its buttons take it from the panel, its texts from TextFont.
        SetFont(TextFont());
        // The slider stands in no sizer; this spacer only reserves its column. Layout sets its
        // place and height by hand.
        m_outerSizer->AddSpacer(kSliderWidth);
        m_scrollSlider = new SkinSlider(this, wxID_ANY, 0, 100, wxPoint(kSliderX, 0),
                                        wxSize(kSliderWidth, std::max(GetClientSize().y, 1)),
                                        wxSL_VERTICAL | wxBORDER_NONE, "wxSkinSlider");
        // Slider images: track, thumb, thumb while dragged.
        m_scrollSlider->SetImage(SkinImage::Normal, PanelSkin(SkinGroup::VSlider, 0));
        m_scrollSlider->SetImage(SkinImage::Second, PanelSkin(SkinGroup::VSlider, 1));
        m_scrollSlider->SetImage(SkinImage::Hover, PanelSkin(SkinGroup::VSlider, 2));
        // Only this slider scrolls the panel: a slider of the concrete panel is its own.
        m_scrollSlider->Bind(wxEVT_SLIDER, &ToolPanel::OnSlider, this);
    }
    SetSizer(m_outerSizer);
}

wxFont ToolPanel::TextFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

// The search starts with the window itself, so a panel passed in is its own answer, and with
// nested panels the innermost one wins. A null window gives null.
ToolPanel* ToolPanel::PanelOf(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* panel = dynamic_cast<ToolPanel*>(window))
            return panel;
    return nullptr;
}

bool ToolPanel::IsToolPanelPart(const wxWindow* parent)
{
    // The cast only serves the lookup; nothing is changed through it.
    const ToolPanel* panel = PanelOf(const_cast<wxWindow*>(parent));
    return panel && panel->m_scrollSlider;
}

ToolPanel::~ToolPanel()
{
    wxLogStatus("ToolPanel::~ToolPanel");
    // wxWidgets does not allow a window to be destroyed while it holds the mouse capture.
    ReleaseCapture();
    wxLogStatus("ToolPanel::~ToolPanel End");
}

void ToolPanel::ReleaseCapture()
{
    if (HasCapture())
        ReleaseMouse();
}

// ---- Sections ----------------------------------------------------------------------------------------------

void ToolPanel::CreateSection(int section, const wxString& title)
{
    // A second call for the same section keeps the first header and its title. The section number
    // indexes the arrays unchecked, so it has to be 0 to 3.
    if (m_headers[section])
        return;
    // The section number is also the window id, by which the event table finds the section to
    // toggle.
    auto* header = new myCaptionButton(this, section, title, wxDefaultPosition, wxSize(kSliderX, kHeaderHeight),
                                       wxBORDER_NONE, "wxSkinButton", kHeaderCaptionX);
    m_headers[section] = header;
    SetHeaderLook(section, true);
    header->SetShape(PanelSkin(SkinGroup::HeaderMinus, 0));
    header->SetFont(m_scrollSlider ? TextFont() : qvt::platform::WithPixelHeight(GetFont(), 12));
    header->SetForegroundColour(*wxWHITE);
    m_sectionSizers[section] = new wxBoxSizer(wxVERTICAL);
}

void ToolPanel::SetHeaderLook(int section, bool expanded)
{
    const SkinGroup group = expanded ? SkinGroup::HeaderMinus : SkinGroup::HeaderPlus;
    SkinButton* header = m_headers[section];
    header->SetImage(SkinImage::Normal, PanelSkin(group, 0));
    header->SetImage(SkinImage::Second, PanelSkin(group, 1));
    header->SetImage(SkinImage::Hover, PanelSkin(group, 2));
}

// Meant to run once, after the sections were created: each call adds the headers and section
// sizers to the main sizer again. Sections that were not created are passed over.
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
    m_laidOut = true;
    if (m_scrollSlider && WrapWideTexts())
        Layout();
    ScrollOnWheelAll(*this);
}

void ToolPanel::RefitContent()
{
    if (!m_laidOut || m_refitting)
        return;
    // A text wrapped here sets its label again, which asks for this once more.
    m_refitting = true;
    wxWindowUpdateLocker freeze(this);
    const int kept = m_scrollOffset;
    // The sizer puts the children back at their unscrolled places, so the offset has to be 0
    // before ScrollContent applies the kept one. Otherwise it would move them only by the
    // difference from the old offset, and the content would jump to the top.
    m_scrollOffset = 0;
    m_mainSizer->Layout();
    if (m_scrollSlider && WrapWideTexts())
        m_mainSizer->Layout();
    ScrollContent(kept);
    m_refitting = false;
}

namespace {

// A hidden window is skipped with all it contains. A nested tool panel is left out too, as it
// wraps its own texts.
void CollectTexts(wxWindow& parent, std::vector<myStaticText*>& texts)
{
    for (wxWindow* child : parent.GetChildren()) {
        if (!child->IsShown())
            continue;
        if (auto* text = dynamic_cast<myStaticText*>(child))
            texts.push_back(text);
        else if (!dynamic_cast<ToolPanel*>(child))
            CollectTexts(*child, texts);
    }
}

}  // namespace

bool ToolPanel::WrapWideTexts()
{
    std::vector<myStaticText*> texts;
    CollectTexts(*this, texts);
    bool changed = false;
    for (myStaticText* text : texts) {
        // The room is what the sizer gave it (a sizer narrows what would not fit) up to the content's edge.
        const int left = ScreenToClient(text->GetScreenPosition()).x;
        // With the content's edge at 138, a text starting at 11 has at most 127 pixels; if it
        // needs 180, it is wrapped to 127.
        const int room = std::min(kContentRight - left, text->GetSize().x);
        const int needs = text->GetBestSize().x;
        // SetWrapWidth stands before the "or" so that it still runs for the later texts once one
        // has changed. Without room to the left of the edge the text is left as it is.
        if (needs > room && room > 0)
            changed = text->SetWrapWidth(room) || changed;
    }
    return changed;
}

void ToolPanel::ScrollOnWheel(wxWindow* control)
{
    // Unbinding first leaves one binding on the control, however often it is passed here.
    control->Unbind(wxEVT_MOUSEWHEEL, &ToolPanel::OnControlWheel, this);
    control->Bind(wxEVT_MOUSEWHEEL, &ToolPanel::OnControlWheel, this);
}

void ToolPanel::ScrollOnWheelAll(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren()) {
        if (dynamic_cast<wxChoice*>(child) || dynamic_cast<wxComboBox*>(child))
            ScrollOnWheel(child);
        else if (!dynamic_cast<ToolPanel*>(child))
            ScrollOnWheelAll(*child);
    }
}

void ToolPanel::OnControlWheel(wxMouseEvent& event)
{
    // Not skipped: the native control never sees the wheel turn.
    ScrollContent(qvt::tools::WheelDelta(event.GetWheelRotation()));
}

// False too for a section that was never created, which ToggleSection and its like leave alone.
bool ToolPanel::IsSectionShown(int section) const
{
    return m_sectionSizers[section] && !m_collapsed[section];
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

// Weak references are kept because a window may be destroyed while its section is collapsed;
// ShowSectionContent then passes over it.
void CollectHiddenWindows(wxSizer* sizer, std::vector<wxWeakRef<wxWindow>>& hidden)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow() && !item->GetWindow()->IsShown())
            hidden.emplace_back(item->GetWindow());
        else if (item->IsSizer())
            CollectHiddenWindows(item->GetSizer(), hidden);
    }
}

}  // namespace

void ToolPanel::HideSectionContent(int section)
{
    // Collapsing twice must not collect again: by then all the section's windows are hidden, and
    // expanding would hide every one of them again.
    if (m_collapsed[section])
        return;
    m_keptHidden[section].clear();
    // Has to come before the sizer hides the section, while the windows hidden by the panel can
    // still be told from the rest.
    CollectHiddenWindows(m_sectionSizers[section], m_keptHidden[section]);
    m_mainSizer->Hide(m_sectionSizers[section]);
    m_collapsed[section] = true;
}

void ToolPanel::ShowSectionContent(int section)
{
    if (!m_collapsed[section])
        return;
    m_mainSizer->Show(m_sectionSizers[section]);
    for (const wxWeakRef<wxWindow>& window : m_keptHidden[section])
        if (window)
            window->Hide();
    m_keptHidden[section].clear();
    m_collapsed[section] = false;
}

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
        HideSectionContent(section);
        SetHeaderLook(section, false);
        // Collapsing any section but 1 takes the content back to the top; collapsing section 1, or
        // expanding one, keeps the offset as far as the new height allows.
        if (section != 1)
            m_scrollOffset = 0;
    } else {
        ShowSectionContent(section);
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
    HideSectionContent(section);
    // With remove the header goes as well, and m_removed keeps PaintBackground from drawing a
    // shadow where it stood. ExpandSection undoes both.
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
    ShowSectionContent(section);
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

// The sizer leaves hidden items out of its minimum size, so collapsed sections do not add to the
// height that can be scrolled.
int ToolPanel::ContentHeight() const
{
    return m_mainSizer->GetMinSize().y;
}

// Only direct children are moved, as their own children travel with them. The slider is a child
// too, but has to stay in place.
void ToolPanel::MoveChildren(int dy)
{
    if (dy == 0)
        return;
    for (wxWindow* child : GetChildren()) {
        if (child == m_scrollSlider)
            continue;
        const wxPoint position = child->GetPosition();
        // Without the flag a window whose new place is -1 (the toolkit's "unchanged") would stay where it was.
        child->Move(position.x, position.y + dy, wxSIZE_ALLOW_MINUS_ONE);
    }
}

void ToolPanel::ScrollContent(int delta)
{
    const int client = GetClientSize().y;
    const int content = ContentHeight();
    const int old = m_scrollOffset;
    m_scrollOffset = qvt::tools::ScrolledOffset(old, delta, client, content);
    // The children move by what the limits left of delta: if 50 pixels are asked for and 20
    // allowed, they move 20, and positions and offset still agree.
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

// Bound to both the left and the right button; either one drags the content.
void ToolPanel::OnMouseRightDown(wxMouseEvent& event)
{
    wxLogStatus("ToolPanel::OnMouseRightDown SetFocus()");
    // Focus comes before the capture and the drag flag: OnKillFocus also answers the gaining of
    // focus, and would end a drag already begun.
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
    // Each step counts from the last mouse position, not from the press: from y 100 to 108 the
    // content moves down 8 pixels. At a limit the position is still taken over, so turning back
    // scrolls at once.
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

// The slider gives an absolute value, which is turned into a distance from the current offset so
// that ScrollContent does the moving and limiting here too.
void ToolPanel::OnSlider(wxCommandEvent& event)
{
    ScrollContent(qvt::tools::DeltaForSliderValue(event.GetInt(), m_scrollOffset, GetClientSize().y,
                                                  ContentHeight()));
}

void ToolPanel::ForwardClickToParentLater(wxWindow* button)
{
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        wxWindow* parent = GetParent();
        if (!parent)
            return;
        // The copy lives on the heap because wxQueueEvent takes ownership of it and deletes it
        // after delivery.
        auto* later = new wxCommandEvent(event);
        // The button may be gone by the time the parent reads the event.
        later->SetEventObject(parent);
        wxQueueEvent(parent->GetEventHandler(), later);
    });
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

// Left empty so that the background is not erased before OnPaint covers it, which would flicker.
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
    const wxBitmap& fade = PanelSkin(SkinGroup::PanelBackground, 0);
    if (fade.IsOk()) {
        // The fade's top row runs down the whole panel; beyond it the panel keeps the row's right-hand colour.
        wxMemoryDC row;
        row.SelectObjectAsSource(fade);
        const int width = std::min(fade.GetWidth(), kFadeWidth);
        dc.StretchBlit(0, 0, width, size.y, &row, 0, 0, width, 1);
        // A panel wider than the fade gets the last pixel of the row stretched over the rest: at
        // 300 pixels and a fade of 155, the remaining 145.
        if (size.x > width)
            dc.StretchBlit(width, 0, size.x - width, size.y, &row, width - 1, 0, 1, 1);
    } else {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    const wxBitmap& shadow = PanelSkin(SkinGroup::PanelBackground, 1);
    if (!shadow.IsOk())
        return;
    bool drawn = false;
    for (int section = 0; section < kSectionCount; ++section) {
        if (!m_headers[section] || m_removed[section])
            continue;
        // The header's present position already includes the scrolling, so its shadow moves with
        // it. A header at 0, 18 pixels high, has its shadow at 18.
        const wxRect header = m_headers[section]->GetRect();
        dc.DrawBitmap(shadow, 0, header.GetBottom() + 1, false);
        drawn = true;
    }
    // Without any header the one shadow lies along the panel's top edge.
    if (!drawn)
        dc.DrawBitmap(shadow, 0, 0, false);
}
