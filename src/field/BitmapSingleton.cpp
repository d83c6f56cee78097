/*
 * Loads the skin's bitmaps from the resource folder when they are first asked for and keeps them
 * until DestroyInstance. Get goes through prv_Find, which has prv_Load read the whole group once
 * and then picks the bitmap by index; the arrows have a table and a loaded flag of their own. The
 * wizard background is instead scaled on request and kept for one size at a time. The getters
 * return references into the instance or to a shared invalid object, so a bad index or a missing
 * file shows as a bitmap that is not IsOk.
 */
#include "field/BitmapSingleton.h"

#include "foundation/ResourcePaths.h"

#include <wx/dcmemory.h>

BitmapSingleton* BitmapSingleton::s_instance = nullptr;

namespace {

// A static, so that Get and GetArrow can return a reference even when there is no bitmap to refer
// to.
const wxBitmap& InvalidBitmap()
{
    static const wxBitmap invalid;
    return invalid;
}

// Chosen file by file because a group may mix formats: Button68 has three GIFs and a PNG. The
// match is case-sensitive, and any other ending counts as GIF.
wxBitmapType TypeOf(const wxString& file)
{
    if (file.EndsWith(".png"))
        return wxBITMAP_TYPE_PNG;
    if (file.EndsWith(".bmp"))
        return wxBITMAP_TYPE_BMP;
    return wxBITMAP_TYPE_GIF;
}

// Loads "bitmaps/" + file; an unreadable file leaves the bitmap invalid (the toolkit logs why).
template <std::size_t N>
void Load(std::array<wxBitmap, N>& group, const char* const (&files)[N])
{
    // N is deduced from both the array and the file list, so a list of the wrong length does not
    // compile.
    for (std::size_t i = 0; i < N; ++i) {
        const wxString file = files[i];
        group[i].LoadFile(qvt::ResourcePaths::GetPath("bitmaps/" + file), TypeOf(file));
    }
}

// Pixels of exactly 255, 255, 255 become transparent through the mask. An unreadable file gives an
// invalid bitmap.
wxBitmap MaskedWhite(const wxString& file)
{
    wxImage image;
    if (!image.LoadFile(qvt::ResourcePaths::GetPath("bitmaps/" + file), wxBITMAP_TYPE_BMP))
        return wxBitmap();
    image.SetMaskColour(255, 255, 255);
    return wxBitmap(image);
}

// Null for an index outside the group: with three bitmaps, 2 gives the last and 3 gives null.
template <std::size_t N>
const wxBitmap* At(const std::array<wxBitmap, N>& group, int index)
{
    return index >= 0 && index < static_cast<int>(N) ? &group[index] : nullptr;
}

} // namespace

BitmapSingleton* BitmapSingleton::GetInstance()
{
    if (!s_instance)
        s_instance = new BitmapSingleton();
    return s_instance;
}

// Clearing the pointer lets a later GetInstance build a new, empty instance. References handed out
// before this call dangle.
void BitmapSingleton::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// The size 0 by 0 means that no background has been requested yet; GetWizardBackground() tests for
// it.
BitmapSingleton::BitmapSingleton() : m_wizardBackgroundSize(0, 0) {}

void BitmapSingleton::prv_Load(SkinGroup group) const
{
    bool& loaded = m_loaded[static_cast<std::size_t>(group)];
    if (loaded)
        return;
    // Set before loading, so a group with a missing file is not read again, and its error not
    // logged again, on every later Get.
    loaded = true;
    switch (group) {
    case SkinGroup::Toggle:
        Load(m_toggleBitmaps, {"Toggles/SelectorOFF.gif", "Toggles/SelectorON.gif", "Toggles/SelectorDISABLED.gif"});
        break;
    case SkinGroup::WizardButton:
        Load(m_wizardButtonBitmaps,
             {"Wizard/wizVbut_static.png", "Wizard/wizVbut_disabled.png", "Wizard/wizVbut_over.png"});
        break;
    case SkinGroup::Button:
        Load(m_buttonBitmaps, {"Interface/Button_off.gif", "Interface/Button_clickon.gif",
                               "Interface/Button_over.gif", "Interface/Button_disabled.gif"});
        break;
    case SkinGroup::ButtonGreen:
        Load(m_buttonGreenBitmaps,
             {"Interface/ButtonG_off.gif", "Interface/ButtonG_clickon.gif", "Interface/ButtonG_over.gif"});
        break;
    case SkinGroup::Button68:
        Load(m_button68Bitmaps, {"Interface/Button68_off.gif", "Interface/Button68_click.gif",
                                 "Interface/Button68_over.gif", "Interface/Button68_disabled.png"});
        break;
    case SkinGroup::Button68Green:
        Load(m_button68GreenBitmaps,
             {"Interface/Button68G_off.gif", "Interface/Button68G_click.gif", "Interface/Button68G_over.gif"});
        break;
    case SkinGroup::SpinUp:
        Load(m_spinUpBitmaps, {"Interface/SpinUp_off.gif", "Interface/SpinUp_click.gif",
                               "Interface/SpinUp_over.gif", "Interface/SpinUp_disabled.gif"});
        break;
    case SkinGroup::SpinDown:
        Load(m_spinDownBitmaps, {"Interface/SpinDown_off.gif", "Interface/SpinDown_click.gif",
                                 "Interface/SpinDown_over.gif", "Interface/SpinDown_disabled.gif"});
        break;
    case SkinGroup::FlowSelector:
        // The same picture fills all three places, each kept as an image too for
        // GetFlowSelectorImage. Only a valid image may be converted to a bitmap, hence the check.
        for (int i = 0; i < 3; ++i) {
            m_flowSelectorImages[i].LoadFile(qvt::ResourcePaths::GetPath("bitmaps/Timeline/FlowSelector.gif"),
                                             wxBITMAP_TYPE_GIF);
            if (m_flowSelectorImages[i].IsOk())
                m_flowSelectorBitmaps[i] = wxBitmap(m_flowSelectorImages[i]);
        }
        break;
    case SkinGroup::HeaderMinus:
        Load(m_headerMinusBitmaps,
             {"Interface/HeaderM_off.gif", "Interface/HeaderM_click.gif", "Interface/HeaderM_over.gif"});
        break;
    case SkinGroup::HeaderPlus:
        Load(m_headerPlusBitmaps,
             {"Interface/HeaderP_off.gif", "Interface/HeaderP_click.gif", "Interface/HeaderP_over.gif"});
        break;
    case SkinGroup::VSlider:
        Load(m_vSliderBitmaps, {"Interface/VSliderBG.png", "Interface/VSlider_off.png", "Interface/VSlider_click.png"});
        break;
    case SkinGroup::HSlider:
        Load(m_hSliderBitmaps, {"Interface/HSliderBG.gif", "Interface/HSlider_off.gif", "Interface/HSlider_click.gif"});
        break;
    case SkinGroup::Radio:
        Load(m_radioBitmaps, {"Toggles/Radio_OFF.gif", "Toggles/Radio_ON.gif", "Toggles/Radio_DISABLED.gif"});
        break;
    case SkinGroup::PlaybackRange:
        m_playbackRangeBitmaps = {MaskedWhite("Timeline/PlaybackRangeBegin.bmp"),
                                  MaskedWhite("Timeline/PlaybackRangeEnd.bmp")};
        break;
    case SkinGroup::MultiRange:
        m_multiRangeBitmaps = {MaskedWhite("Timeline/MultiRangeBegin.bmp"),
                               MaskedWhite("Timeline/MultiRangeEnd.bmp")};
        break;
    case SkinGroup::PanelBackground:
        Load(m_panelBackgroundBitmaps, {"Interface/BGFade.gif", "Interface/BgDropshadow.gif"});
        break;
    }
}

void BitmapSingleton::prv_LoadArrows() const
{
    if (m_arrowsLoaded)
        return;
    m_arrowsLoaded = true;
    // The order here fixes the meaning of GetArrow's row, and the suffixes below that of its
    // state: row 2, state 1 is Interface/ArrowL_click.gif.
    const char* const arrowBases[5] = {"ArrowU", "ArrowD", "ArrowL", "ArrowR", "Button20"};
    for (int row = 0; row < 5; ++row) {
        const wxString base = wxString("Interface/") + arrowBases[row];
        const wxString files[4] = {base + "_off.gif", base + "_click.gif", base + "_over.gif", base + "_disabled.gif"};
        for (int state = 0; state < 4; ++state)
            m_arrowBitmaps[row][state].LoadFile(qvt::ResourcePaths::GetPath("bitmaps/" + files[state]),
                                                wxBITMAP_TYPE_GIF);
    }
}

const wxBitmap* BitmapSingleton::prv_Find(SkinGroup group, int index) const
{
    // Checked before prv_Load, which uses the group unchecked as an index into m_loaded.
    if (static_cast<int>(group) < 0 || static_cast<int>(group) >= kSkinGroupCount)
        return nullptr;
    prv_Load(group);
    switch (group) {
    case SkinGroup::Toggle: return At(m_toggleBitmaps, index);
    case SkinGroup::WizardButton: return At(m_wizardButtonBitmaps, index);
    case SkinGroup::Button: return At(m_buttonBitmaps, index);
    case SkinGroup::ButtonGreen: return At(m_buttonGreenBitmaps, index);
    case SkinGroup::Button68: return At(m_button68Bitmaps, index);
    case SkinGroup::Button68Green: return At(m_button68GreenBitmaps, index);
    case SkinGroup::SpinUp: return At(m_spinUpBitmaps, index);
    case SkinGroup::SpinDown: return At(m_spinDownBitmaps, index);
    case SkinGroup::FlowSelector: return At(m_flowSelectorBitmaps, index);
    case SkinGroup::HeaderMinus: return At(m_headerMinusBitmaps, index);
    case SkinGroup::HeaderPlus: return At(m_headerPlusBitmaps, index);
    case SkinGroup::VSlider: return At(m_vSliderBitmaps, index);
    case SkinGroup::HSlider: return At(m_hSliderBitmaps, index);
    case SkinGroup::Radio: return At(m_radioBitmaps, index);
    case SkinGroup::PlaybackRange: return At(m_playbackRangeBitmaps, index);
    case SkinGroup::MultiRange: return At(m_multiRangeBitmaps, index);
    case SkinGroup::PanelBackground: return At(m_panelBackgroundBitmaps, index);
    }
    return nullptr;
}

const wxBitmap& BitmapSingleton::Get(SkinGroup group, int index) const
{
    const wxBitmap* bitmap = prv_Find(group, index);
    return bitmap ? *bitmap : InvalidBitmap();
}

const wxBitmap& BitmapSingleton::GetArrow(int row, int state) const
{
    // The limits are those of the table prv_LoadArrows fills; a bad index returns before anything
    // is loaded.
    if (row < 0 || row >= 5 || state < 0 || state >= 4)
        return InvalidBitmap();
    prv_LoadArrows();
    return m_arrowBitmaps[row][state];
}

const wxImage& BitmapSingleton::GetFlowSelectorImage(int index) const
{
    static const wxImage invalid;
    if (index < 0 || index >= 3)
        return invalid;
    prv_Load(SkinGroup::FlowSelector);
    return m_flowSelectorImages[index];
}

// Gives the background at whatever size was requested last, and at the default size only when none
// was: after a request for 800 by 600 it returns that one.
const wxBitmap& BitmapSingleton::GetWizardBackground() const
{
    if (m_wizardBackgroundSize == wxSize(0, 0))
        GetWizardBackground(kWizardWidth, kWizardHeight);
    return m_wizardBackground;
}

// Every size shares one member, so a call with another size also replaces the picture behind
// references returned earlier.
const wxBitmap& BitmapSingleton::GetWizardBackground(int width, int height) const
{
    const wxSize size(width, height);
    // The IsOk test makes a failed load be tried again on the next call, unlike the groups above.
    if (size == m_wizardBackgroundSize && m_wizardBackground.IsOk())
        return m_wizardBackground;
    m_wizardBackgroundSize = size;
    // Dropped first, so that a bad size or an unreadable file returns an invalid bitmap rather
    // than the picture of the previous size.
    m_wizardBackground = wxBitmap();
    wxBitmap source;
    if (width <= 0 || height <= 0
        || !source.LoadFile(qvt::ResourcePaths::GetPath("bitmaps/Wizard/wizBG.gif"), wxBITMAP_TYPE_GIF))
        return m_wizardBackground;
    m_wizardBackground.Create(width, height);
    wxMemoryDC from(source);
    // Both contexts end with the function, which releases the bitmap from the context before the
    // caller draws with it.
    wxMemoryDC to(m_wizardBackground);
    to.StretchBlit(0, 0, width, height, &from, 0, 0, source.GetWidth(), source.GetHeight(), wxCOPY, false);
    return m_wizardBackground;
}
