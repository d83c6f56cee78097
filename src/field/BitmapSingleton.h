#pragma once
// The shared cache of the skinned controls' bitmaps (toggle and radio boxes, buttons in their states, arrow and
// spin buttons, section headers, sliders, the panels' background), the timeline's range markers and focus-row marker, and the new-drill
// wizard's button and background. Each file of the resource folder's "bitmaps" is loaded once, when its group is
// first asked for (a start that shows a few kinds of control reads only theirs); controls borrow references, which
// stay valid while the cache lives. A file that cannot be loaded leaves its bitmap invalid (the control then draws
// nothing for that state) and the cache says nothing of its own.
//
// Besides the fixed set the cache keeps the wizard background stretched to the size last asked for.

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <array>

// The groups of the cache. The order of a group's bitmaps is given with each.
enum class SkinGroup {
    Toggle,         // check box: off, on, disabled
    WizardButton,   // normal, disabled, hover
    Button,         // 132 x 18 button: off, pressed, hover, disabled
    ButtonGreen,    // its highlighted look: off, pressed, hover
    Button68,       // 66 x 18 button: off, pressed, hover, disabled
    Button68Green,  // off, pressed, hover
    SpinUp,         // off, pressed, hover, disabled
    SpinDown,       // off, pressed, hover, disabled
    FlowSelector,   // three copies of the focus-row marker
    HeaderMinus,    // expanded section header: off, pressed, hover
    HeaderPlus,     // collapsed section header: off, pressed, hover
    VSlider,        // track, thumb, thumb while dragged
    HSlider,        // track, thumb, thumb while dragged
    Radio,          // off, on, disabled
    PlaybackRange,  // begin, end (white masked)
    MultiRange,     // begin, end (white masked)
    PanelBackground // the panels' fade (its top row is the look) and the shadow under a section header
};
constexpr int kSkinGroupCount = static_cast<int>(SkinGroup::PanelBackground) + 1;

// The rows of the arrow buttons' table, each with the states off, pressed, hover, disabled.
enum ArrowRow { ARROW_UP = 0, ARROW_DOWN = 1, ARROW_LEFT = 2, ARROW_RIGHT = 3, ARROW_PLAIN = 4 };

class BitmapSingleton {
public:
    static BitmapSingleton* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    static void DestroyInstance();

    BitmapSingleton(const BitmapSingleton&) = delete;
    BitmapSingleton& operator=(const BitmapSingleton&) = delete;

    // The bitmap at an index of a group; an invalid bitmap for an index the group does not have.
    const wxBitmap& Get(SkinGroup group, int index) const;
    // The arrow buttons: row (ArrowRow) and state (0 off, 1 pressed, 2 hover, 3 disabled).
    const wxBitmap& GetArrow(int row, int state) const;
    // The three focus-row marker images the flow-selector bitmaps are made from.
    const wxImage& GetFlowSelectorImage(int index) const;

    // Makes the wizard background that size (nothing when it already is, with a valid bitmap) and returns it.
    // The background is invalid, with the size kept, when "bitmaps/Wizard/wizBG.gif" cannot be read.
    const wxBitmap& GetWizardBackground(int width, int height) const;
    // The background last made; the wizard's own size (800 x 360) when none was asked for yet. Nothing is read
    // before a background is first needed.
    const wxBitmap& GetWizardBackground() const;
    static constexpr int kWizardWidth = 800;
    static constexpr int kWizardHeight = 360;
    wxSize GetWizardBackgroundSize() const { return m_wizardBackgroundSize; }

private:
    BitmapSingleton();
    ~BitmapSingleton() = default;

    const wxBitmap* prv_Find(SkinGroup group, int index) const;
    // Reads the group's files unless it did already.
    void prv_Load(SkinGroup group) const;
    void prv_LoadArrows() const;

    static BitmapSingleton* s_instance;

    // Read at the first need of their group.
    mutable std::array<bool, kSkinGroupCount> m_loaded{};
    mutable bool m_arrowsLoaded = false;
    mutable std::array<wxBitmap, 3> m_toggleBitmaps;
    mutable std::array<wxBitmap, 3> m_wizardButtonBitmaps;
    mutable std::array<wxBitmap, 4> m_buttonBitmaps;
    mutable std::array<wxBitmap, 3> m_buttonGreenBitmaps;
    mutable std::array<wxBitmap, 4> m_button68Bitmaps;
    mutable std::array<wxBitmap, 3> m_button68GreenBitmaps;
    mutable std::array<std::array<wxBitmap, 4>, 5> m_arrowBitmaps;
    mutable std::array<wxBitmap, 4> m_spinUpBitmaps;
    mutable std::array<wxBitmap, 4> m_spinDownBitmaps;
    mutable std::array<wxImage, 3> m_flowSelectorImages;
    mutable std::array<wxBitmap, 3> m_flowSelectorBitmaps;
    mutable std::array<wxBitmap, 3> m_headerMinusBitmaps;
    mutable std::array<wxBitmap, 3> m_headerPlusBitmaps;
    mutable std::array<wxBitmap, 3> m_vSliderBitmaps;
    mutable std::array<wxBitmap, 3> m_hSliderBitmaps;
    mutable std::array<wxBitmap, 3> m_radioBitmaps;
    // Made at first need, a cache of the getters.
    mutable wxBitmap m_wizardBackground;
    mutable wxSize m_wizardBackgroundSize;
    mutable std::array<wxBitmap, 2> m_playbackRangeBitmaps;
    mutable std::array<wxBitmap, 2> m_multiRangeBitmaps;
    mutable std::array<wxBitmap, 2> m_panelBackgroundBitmaps;
};
