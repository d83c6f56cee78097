/*
 * Dresses the panels' buttons with images from the shared cache as they are constructed, and sizes
 * captioned buttons to their text. Captions go through FitCaption: it picks a font in which the
 * widest word fits, wraps the label in that font and gives the button the height its lines need.
 * SetLabel and SetFont run it again. The chosen font is stored, but the lines are worked out anew
 * at each CaptionLines call.
 */
#include "tools/mySkinButtons.h"

#include "platform/SkinPalette.h"
#include "tools/ToolPanel.h"
#include "tools/myStaticText.h"

#include <wx/dcclient.h>
#include <wx/tokenzr.h>

#include <algorithm>

using qvt::platform::SkinImage;
using qvt::platform::SkinWindow;

namespace {

const wxBitmap& Skin(SkinGroup group, int index)
{
    return BitmapSingleton::GetInstance()->Get(group, index);
}

void SetImages(SkinWindow& window, const wxBitmap& normal, const wxBitmap& second, const wxBitmap& hover,
               const wxBitmap& disabled)
{
    window.SetImage(SkinImage::Normal, normal);
    window.SetImage(SkinImage::Second, second);
    window.SetImage(SkinImage::Hover, hover);
    window.SetImage(SkinImage::Disabled, disabled);
}

void FixSize(wxWindow& window, const wxSize& size)
{
    window.SetSize(size);
    window.SetMinSize(size);
}

}  // namespace

void SetSkinImages(SkinWindow& window, SkinGroup group)
{
    SetImages(window, Skin(group, 0), Skin(group, 1), Skin(group, 2), Skin(group, 3));
}

myLockCheck::myLockCheck(wxWindow* parent, wxWindowID id)
    : SkinCheckBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "wxSkinCheckBox")
{
    // Toggle images: off, on, disabled; a locked check looks unticked when disabled.
    SetImages(*this, Skin(SkinGroup::Toggle, 0), Skin(SkinGroup::Toggle, 1), wxBitmap(), Skin(SkinGroup::Toggle, 0));
    SetInitialSize();
}

myFocusButton::myFocusButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : SkinButton(parent, id, label, pos, size, style, name)
{
    SetImages(*this, Skin(SkinGroup::FlowSelector, 0), Skin(SkinGroup::FlowSelector, 1),
              Skin(SkinGroup::FlowSelector, 2), Skin(SkinGroup::FlowSelector, 0));
    SetMinSize(wxSize(12, 12));
    Bind(wxEVT_KEY_DOWN, &myFocusButton::OnKeyDown, this);
}

// Key events do not travel up to parents by themselves, so the press is handed over here. The same
// event object is passed on: unless the parent's handler skips it, the press counts as handled and
// goes no further.
void myFocusButton::OnKeyDown(wxKeyEvent& event)
{
    if (GetParent())
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

myQuorvantButton::myQuorvantButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : SkinButton(parent, id, label, pos, size, style, name)
{
    // The wizard button's images are ordered normal, disabled, hover.
    SetImages(*this, Skin(SkinGroup::WizardButton, 0), wxBitmap(), Skin(SkinGroup::WizardButton, 2),
              Skin(SkinGroup::WizardButton, 1));
    SetStretch(false);
    SetMinSize(wxSize(32, 32));
}

namespace {

// The caption keeps this much of the face free at each side.
constexpr int kCaptionMargin = 3;
// A caption shrinks to fit its words in steps of this many points, never below the least size.
constexpr double kShrinkStep = 0.5;
constexpr double kLeastPoints = 6.0;

}  // namespace

// The label is not fitted here: the button keeps the face's size until a new label, SetFont or a
// derived constructor leads to FitCaption.
myCaptionButton::myCaptionButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                 const wxSize& face, long style, const wxString& name, int captionLeft)
    : SkinButton(parent, id, label, pos, face, style, name), m_face(face), m_captionLeft(captionLeft)
{
    FixSize(*this, face);
}

// Counts from the face's fixed width. A centred caption on a 132-pixel face gets 132 - 3 - 3 = 126
// pixels; one starting at x = 20 gets 132 - 3 - 20 = 109, since its start replaces the left
// margin.
int myCaptionButton::CaptionRoom() const
{
    return m_face.x - kCaptionMargin - (m_captionLeft == kCentred ? kCaptionMargin : m_captionLeft);
}

int myCaptionButton::CaptionX(int lineWidth) const
{
    return m_captionLeft == kCentred ? SkinButton::CaptionX(lineWidth) : m_captionLeft;
}

wxArrayString myCaptionButton::CaptionLines(wxDC& dc) const
{
    // Measures in the font the caller has selected in dc; with a font other than the fitted one
    // the breaks would not match the button's height.
    const auto measure = [&dc](const wxString& text) { return dc.GetTextExtent(text).x; };
    if (measure(GetLabel()) <= CaptionRoom())
        return SkinButton::CaptionLines(dc);
    return myStaticText::WrapLine(measure, GetLabel(), CaptionRoom());
}

void myCaptionButton::SetLabel(const wxString& label)
{
    if (label == GetLabel())
        return;
    SkinButton::SetLabel(label);
    FitCaption();
    // FitCaption returns early when the size stays the same, so the new text needs its own
    // repaint.
    Refresh(false);
}

bool myCaptionButton::SetFont(const wxFont& font)
{
    const bool changed = SkinButton::SetFont(font);
    FitCaption();
    return changed;
}

wxFont myCaptionButton::CaptionFont() const
{
    return m_captionFont.IsOk() ? m_captionFont : GetFont();
}

wxFont myCaptionButton::FontFittingEveryWord(wxDC& dc) const
{
    const wxArrayString words = wxStringTokenize(GetLabel(), " \t\n", wxTOKEN_STRTOK);
    const auto widest = [&dc, &words](const wxFont& font) {
        dc.SetFont(font);
        int width = 0;
        for (const wxString& word : words)
            width = std::max(width, dc.GetTextExtent(word).x);
        return width;
    };
    // Starts from the button's full font, not the last fitted one, so a shorter label gets its
    // size back.
    wxFont font = GetFont();
    // The next size is checked before the words are measured, so no step goes below 6 points: from
    // 7 it tries 6.5, then 6, and stops there even if a word is still too wide.
    while (font.GetFractionalPointSize() - kShrinkStep >= kLeastPoints && widest(font) > CaptionRoom())
        font.SetFractionalPointSize(font.GetFractionalPointSize() - kShrinkStep);
    return font;
}

void myCaptionButton::FitCaption()
{
    wxClientDC dc(this);
    m_captionFont = FontFittingEveryWord(dc);
    // Needed although measuring selects fonts too: when the search stops at the least size, dc
    // still holds the size before it.
    dc.SetFont(m_captionFont);
    const int needed = static_cast<int>(CaptionLines(dc).size()) * dc.GetCharHeight();
    const wxSize size(m_face.x, needed > m_face.y ? needed + 2 * kCaptionMargin : m_face.y);
    // FixSize keeps the minimum equal to the size, so this compares with the size last given and
    // spares the panel a needless layout.
    if (size == GetMinSize())
        return;
    FixSize(*this, size);
    // During construction the button is in no sizer yet, so only its own size changes.
    if (GetContainingSizer()) {
        if (ToolPanel* panel = ToolPanel::PanelOf(GetParent()))
            panel->RefitContent();
    }
}

myPropertiesButtonBase::myPropertiesButtonBase(wxWindow* parent, wxWindowID id, const wxString& label,
                                               const wxPoint& pos, long style, const wxString& name,
                                               const Look& look)
    : myCaptionButton(parent, id, label, pos, look.size, style, name), m_look(look)
{
    InheritAttributes();
    // Light text on the dark face, whatever the panel's own text colour.
    SetForegroundColour(qvt::platform::palette::Text());
    SetHighlighted(false);
    // The disabled image and the shape come from the plain group and are set once; SetHighlighted
    // leaves them alone, so both looks share them.
    SetImage(SkinImage::Disabled, Skin(look.group, 3));
    SetShape(Skin(look.group, 0));
    // A font inherited above has already fitted the caption through SetFont; this call covers the
    // case where none was inherited.
    FitCaption();
}

void myPropertiesButtonBase::SetHighlighted(bool highlighted)
{
    const SkinGroup group = highlighted ? m_look.greenGroup : m_look.group;
    SetImage(SkinImage::Normal, Skin(group, 0));
    SetImage(SkinImage::Second, Skin(group, 1));
    SetImage(SkinImage::Hover, Skin(group, 2));
}

myPropertiesButton::myPropertiesButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                       long style, const wxString& name)
    : myPropertiesButtonBase(parent, id, label, pos, style, name,
                             {wxSize(132, 18), SkinGroup::Button, SkinGroup::ButtonGreen})
{
}

myPropertiesButtonHalf::myPropertiesButtonHalf(wxWindow* parent, wxWindowID id, const wxString& label,
                                               const wxPoint& pos, long style, const wxString& name)
    : myPropertiesButtonBase(parent, id, label, pos, style, name,
                             {wxSize(66, 18), SkinGroup::Button68, SkinGroup::Button68Green})
{
}

myButtonArrow::myButtonArrow(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                             const wxSize& size, long style, Direction direction, const wxString& name)
    : SkinButton(parent, id, label, pos, size, style, name)
{
    SetDirection(direction);
    SetMinSize(wxSize(20, 18));
    SetForegroundColour(qvt::platform::palette::Text());
}

static_assert(int{myButtonArrow::kUp} == int{ARROW_UP} && int{myButtonArrow::kRight} == int{ARROW_RIGHT}
                  && int{myButtonArrow::kPlain} == int{ARROW_PLAIN},
              "the directions are the rows of the cache's arrow table");

void myButtonArrow::SetDirection(Direction direction)
{
    const BitmapSingleton* cache = BitmapSingleton::GetInstance();
    SetImages(*this, cache->GetArrow(direction, 0), cache->GetArrow(direction, 1), cache->GetArrow(direction, 2),
              cache->GetArrow(direction, 3));
    // Renewed with the images, or the button would keep the outline of its former direction.
    SetShape(cache->GetArrow(direction, 0));
}

// The horizontal flag is added to whatever style the caller gives, so it cannot be left out.
mySkinSliderHorz::mySkinSliderHorz(wxWindow* parent, wxWindowID id, int value, int maximum, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : SkinSlider(parent, id, value, maximum, pos, size, style | wxSL_HORIZONTAL, name)
{
    // Slider images: track, thumb, thumb while dragged.
    SetImage(SkinImage::Normal, Skin(SkinGroup::HSlider, 0));
    SetImage(SkinImage::Second, Skin(SkinGroup::HSlider, 1));
    SetImage(SkinImage::Hover, Skin(SkinGroup::HSlider, 2));
}
