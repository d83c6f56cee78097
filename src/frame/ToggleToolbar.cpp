/*
 * Builds a row of two-state image buttons from the Toggles() table and keeps their pressed state
 * in line with the program's. The constructor adds the toggles, separators and two hint texts, and
 * UpdateToggles() then reads the display switches from the settings; the view, mode and type
 * groups go through PressInGroup(). Buttons are found by command id with FindWindow(), so an id
 * without a button is passed over. Hover images come later: AddToggle() queues them, OnPaint()
 * marks the bar as painted, and a following OnIdle() reads the queue.
 */
#include "frame/ToggleToolbar.h"

#include "field/Gui.h"
#include "field/ToolContextSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ImageFile.h"
#include "frame/BarImages.h"
#include "frame/CommandTable.h"
#include "performerlist/PerformerListSingleton.h"
#include "tools/myStaticText.h"

#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/tglbtn.h>

using namespace qvt::frame;

namespace {

// One toggle of each group is pressed at a time. A group that gains an id needs the array size
// changed here and in PressInGroup().
constexpr int kViewGroup[3] = {CMD_VIEW_2D, CMD_VIEW_3D, CMD_VIEW_PRINT};
constexpr int kModeGroup[3] = {CMD_MODE_PERFORMER, CMD_MODE_FORM, CMD_MODE_PATH};
constexpr int kTypeGroup[3] = {CMD_SELECT_RECTANGLE, CMD_SELECT_LASSO, CMD_SELECT_PROXIMITY};

}  // namespace

ToggleToolbar::ToggleToolbar(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_sizer(new wxBoxSizer(wxHORIZONTAL)), m_background(qvt::ReadResourceBitmap("bitmaps/Toggles/ToggleBG.gif"))
{
    // OnPaint() draws the background itself; this style keeps the system from erasing it first,
    // which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxBitmap ender = qvt::ReadResourceBitmap("bitmaps/Toggles/ToggleEnder.gif");
    const wxBitmap split = qvt::ReadResourceBitmap("bitmaps/Toggles/ToggleSplit.gif");
    for (const ToggleSpec& toggle : Toggles()) {
        // Id 0 marks a separator in the table, shown as the split image instead of a button.
        if (toggle.id == 0)
            m_sizer->Add(new wxStaticBitmap(this, wxID_ANY, split, wxDefaultPosition, wxDefaultSize, 0,
                                            "staticBitmap"),
                         0, 0, 0);
        else
            AddToggle(toggle.id, wxGetTranslation(toggle.tooltip), toggle.icon, wxSize(toggle.width, 24), -1,
                      toggle.word ? wxGetTranslation(toggle.word) : wxString());
    }
    ToolContextSingleton::GetInstance()->RegisterToolbar(this);
    auto* context = new myStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxTRANSPARENT_WINDOW, "staticText");
    ToolContextSingleton::GetInstance()->RegisterFirstHintField(context);
    auto* hint = new myStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(20, -1),
                                  wxTRANSPARENT_WINDOW, "staticText");
    ToolContextSingleton::GetInstance()->RegisterSecondHintField(hint);
    m_sizer->Add(new wxStaticBitmap(this, wxID_ANY, ender, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 0,
                 0, 0);
    // The two texts share the width left beside the images at 2 to 6: of 800 spare pixels the
    // first gets 200 and the second 600.
    m_sizer->Add(context, 2, wxALIGN_CENTER_VERTICAL, 0);
    m_sizer->Add(hint, 6, wxALIGN_CENTER_VERTICAL, 0);
    // From here on the panel owns the sizer and deletes it, so m_sizer must not be deleted
    // separately.
    SetSizer(m_sizer, true);
    Bind(wxEVT_PAINT, &ToggleToolbar::OnPaint, this);
    Bind(wxEVT_IDLE, &ToggleToolbar::OnIdle, this);
    // Comes last because the toggles have to exist before their states can be set.
    UpdateToggles();
}

// Creates the button with its normal, pressed and disabled looks and queues the hover look. A
// style of -1 means no border; another value is used as given. If the first image cannot be read,
// the button starts with an empty bitmap.
void ToggleToolbar::AddToggle(int id, const wxString& tooltip, const wxString& baseName, const wxSize& size,
                              long style, const wxString& word)
{
    // A pressed toggle shows its pressed look from the first paint on; the hover look is read after it.
    std::array<wxImage, 4> images;
    const wxString base = "bitmaps/Toggles/" + baseName;
    LoadStateImages(images, base, {kBarNormal, kBarPressed, kBarDisabled});
    // The word becomes part of the images, so it has to go on before they are turned into bitmaps.
    LetterStateImages(images, word);
    auto* toggle = new wxBitmapToggleButton(this, id, images[0].IsOk() ? wxBitmap(images[0]) : wxBitmap(),
                                            wxDefaultPosition, size, style == -1 ? static_cast<long>(wxBORDER_NONE) : style,
                                            wxDefaultValidator, "check");
    ApplyStateImages(*toggle, images);
    toggle->SetToolTip(tooltip);
    m_sizer->Add(toggle, 0, 0, 0);
    // The queue holds a bare pointer: the toggle belongs to the bar as its child window and must
    // not be destroyed while it waits here.
    m_hoverLooksToRead.push_back({toggle, base, word});
}

// Clearing the queue at the end makes a second call do nothing, while a toggle added later is
// queued and read in its turn. A toggle whose hover image is missing keeps the looks it has.
void ToggleToolbar::ReadHoverLooks()
{
    for (const auto& [toggle, base, word] : m_hoverLooksToRead) {
        std::array<wxImage, 4> images;
        LoadStateImages(images, base, {kBarHover});
        LetterStateImages(images, word);
        if (images[kBarHover].IsOk())
            toggle->SetBitmapCurrent(wxBitmap(images[kBarHover]));
    }
    m_hoverLooksToRead.clear();
}

// SetValue() sends no toggle event, so pressing a button here does not run its command again. For
// CMD_VIEW_3D, the 3D toggle goes down and the 2D and print toggles come up; an id outside the
// group releases all three.
void ToggleToolbar::PressInGroup(const int (&group)[3], int id)
{
    Freeze();
    for (int member : group)
        if (auto* toggle = dynamic_cast<wxBitmapToggleButton*>(FindWindow(member)))
            toggle->SetValue(member == id);
    // A clicked toggle can keep the keyboard focus, and the space bar would then press it again,
    // so the focus moves to the bar's parent.
    wxWindow* pressed = FindWindow(id);
    if (pressed && FindFocus() == pressed && GetParent())
        GetParent()->SetFocus();
    Thaw();
}

void ToggleToolbar::SetViewModeToggle(int id)
{
    PressInGroup(kViewGroup, id);
}

void ToggleToolbar::SetSelectionModeToggle(int id)
{
    PressInGroup(kModeGroup, id);
}

void ToggleToolbar::SetSelectionTypeToggle(int id)
{
    PressInGroup(kTypeGroup, id);
}

// Moves the focus away as PressInGroup() does, even when the pressed state stays the same.
void ToggleToolbar::SetToggle(int id, bool pressed)
{
    auto* toggle = dynamic_cast<wxBitmapToggleButton*>(FindWindow(id));
    if (!toggle)
        return;
    Freeze();
    toggle->SetValue(pressed);
    if (FindFocus() == toggle && GetParent())
        GetParent()->SetFocus();
    Thaw();
}

// Also false when no toggle has the id.
bool ToggleToolbar::IsPressed(int id) const
{
    const auto* toggle = dynamic_cast<const wxBitmapToggleButton*>(FindWindow(id));
    return toggle && toggle->GetValue();
}

// Leaves the three groups alone. Freeze() calls nest, so the Thaw() inside each SetToggle()
// repaints nothing until the outer one at the end.
void ToggleToolbar::UpdateToggles()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const DisplaySettings* display = settings->GetCurrentDisplaySettings();
    const PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    Freeze();
    SetToggle(CMD_TOGGLE_SNAP_TO_GRID, Gui::GetInstance()->IsSnapToGrid());
    SetToggle(CMD_TOGGLE_GRID, display->GetShowGrid());
    SetToggle(CMD_TOGGLE_PREVIOUS_PATH, display->GetShowPathsFrom());
    SetToggle(CMD_TOGGLE_NEXT_PATH, display->GetShowPathsTo());
    SetToggle(CMD_TOGGLE_PATH_COLOURS, display->GetShowPathColours());
    SetToggle(CMD_TOGGLE_ALL_PATHS, display->GetShowAllPaths());
    SetToggle(CMD_TOGGLE_PROPS, performers->GetDrawProps());
    SetToggle(CMD_TOGGLE_LABELS, display->GetShowLabels());
    SetToggle(CMD_TOGGLE_GROUPS, display->GetShowGroups());
    SetToggle(CMD_TOGGLE_FORMS, display->GetShowForms());
    SetToggle(CMD_TOGGLE_CANVAS_TEXTURES, settings->GetCanvasTexturesEnabled());
    SetToggle(CMD_TOGGLE_PERFORMERS_DRAWN, performers->GetDrawPerformers());
    // This switch and the next stand for one particular value of a setting rather than a yes or
    // no: any other value shows them released.
    SetToggle(CMD_TOGGLE_PERFORMER_DETAIL, display->GetPerformerStyle() == PERFORMER_STYLE_FULL);
    SetToggle(CMD_TOGGLE_PAPER_MODE, display->GetCanvasTexture() == CANVAS_TEXTURE_PAPER);
    SetToggle(CMD_TOGGLE_FOLLOW_PERFORMER, performers->IsCameraFollowingPerformer());
    SetToggle(CMD_TOGGLE_AUTO_FIT, display->GetAutoFitPerformers());
    SetToggle(CMD_TOGGLE_SCENERY, display->GetShowScenery());
    Thaw();
}

// Skip() lets other idle handling go on. Waiting for m_painted keeps the reading of hover images
// from delaying the bar's first appearance.
void ToggleToolbar::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_painted && !m_hoverLooksToRead.empty())
        ReadHoverLooks();
}

void ToggleToolbar::OnPaint(wxPaintEvent&)
{
    // Set on every paint, though only the first one matters to OnIdle().
    m_painted = true;
    wxPaintDC dc(this);
    TileBackground(dc, m_background, GetClientSize().GetWidth());
}
