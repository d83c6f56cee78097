/*
 * Builds the timeline pane, with rows of small buttons at the left and the drawn strip at the
 * right, and keeps them in step with the model's time axis. Clicks arrive as toggle or slider
 * events and change the axis, or are passed on to the frame; in return the model and the input
 * call back to refresh the strip, show playback or open the focus list. Most switches are held in
 * the axis and only mirrored by their buttons, while Adjust Following lives in its button alone.
 * The view is registered before the controls exist, so several callbacks test their pointers
 * first.
 */
#include "timeline/PanelTimeline.h"

#include "edits/EditCommit.h"
#include "edits/TimelineEdits.h"
#include "foundation/ImageFile.h"
#include "foundation/ProgramServices.h"
#include "foundation/ResourcePaths.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/SkinSlider.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"
#include "sets/Groups.h"
#include "sets/PerformerFocus.h"
#include "sets/Subset.h"
#include "timeline/DialogSyncMusic.h"
#include "timing/DrillMediaCtrl.h"
#include "timeline/Timeline.h"
#include "tools/myStaticText.h"
#include "tools/myToggleButton.h"

#include <wx/aui/framemanager.h>
#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/listbox.h>
#include <wx/minifram.h>
#include <wx/statbmp.h>

namespace {

// Pixels. Play is two buttons wide, so the playback row measures 4 * 25 + 50 = 150, the same as
// the rows of six buttons beneath it.
constexpr int kButtonWidth = 25;
constexpr int kRowHeight = 18;

// For controls that load their pictures themselves and need a full path; ReadResourceBitmap is
// given the relative name instead.
wxString Resource(const wxString& relative)
{
    return qvt::ResourcePaths::GetPath(relative);
}

} // namespace

PanelTimeline::PanelTimeline(wxWindow* parent) : ToolPanel(parent, false, false)
{
    SetName("PanelTimeline");
    m_model.SetView(this);
    m_model.Install();
    m_input.SetWindow(this);
    // From here on the performer list plays on this pane's model. The destructor takes the pointer
    // back, since the model is a member and ends with the pane.
    PerformerListSingleton::GetInstance()->SetTimeline(&m_model);
    CreateControls();
    Bind(wxEVT_IDLE, &PanelTimeline::OnIdle, this);
    Bind(wxEVT_KEY_DOWN, &PanelTimeline::OnKeyDown, this);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::OnExpandEventEditor, this, kEventEditor);
    // These ids share one handler, which tells them apart by the event's id. The event editor
    // button has a handler of its own because it resizes the pane.
    for (int id : {kSnapToCount, kAdjustFollowing, kMetronome, kLockTimeline, kLoop, kTortoise, kHare, kPrimaryFocus,
                   kSecondaryFocus})
        Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::OnToggle, this, id);
    Bind(wxEVT_SLIDER, &PanelTimeline::OnVolumeSlider, this);
}

PanelTimeline::~PanelTimeline()
{
    // Asked first so that closing the pane does not call on a performer list that no longer
    // exists.
    if (PerformerListSingleton::HasInstance()) {
        PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
        // Another timeline may have registered itself since; its pointer and its playback must
        // then be left alone.
        if (performers->GetTimeline() == &m_model) {
            // Playback has to end while the timeline pointer is still set; clearing the pointer
            // first would leave a running playback without its timeline.
            if (performers->IsPlaying())
                performers->StopPlayback();
            performers->SetTimeline(nullptr);
        }
    }
    // Members are destroyed only after this body, so without this the model could still call a
    // view whose own part is already gone.
    m_model.SetView(nullptr);
    m_events.DeleteAllTallies();
}

// ---- Controls -------------------------------------------------------------------------------------------------

myToggleButton* PanelTimeline::CreateEventToggle(wxWindow* parent, int id, const wxString& tooltip,
                                                 const wxString& base)
{
    auto* toggle = new myToggleButton(parent, id, wxDefaultPosition, wxSize(kButtonWidth, kRowHeight),
                                      wxBORDER_NONE);
    // Gives an empty name for a picture that is not on disk, so the toggle is never handed a path
    // that leads nowhere.
    const auto image = [&](const char* suffix) {
        const wxString path = Resource(base + suffix);
        return wxFileExists(path) ? path : wxString();
    };
    toggle->SetImages(image("_off.gif"), image("_over.gif"), image("_on.gif"));
    // Not every tool has a picture for the disabled state; without one the toggle keeps its
    // default look.
    const wxBitmap disabled = qvt::ReadResourceBitmap(base + "_disabled.gif");
    if (disabled.IsOk())
        toggle->SetBitmapDisabled(disabled);
    toggle->SetToolTip(tooltip);
    return toggle;
}

wxBitmapButton* PanelTimeline::CreateButton(int id, const wxString& tooltip, const wxString& base, const char* hover)
{
    const wxBitmap normal = qvt::ReadResourceBitmap(base + "_off.gif");
    auto* button = new wxBitmapButton(this, id, normal, wxDefaultPosition, wxSize(kButtonWidth, kRowHeight),
                                      wxBORDER_NONE, wxDefaultValidator, "button");
    // The same picture as in the normal state, so a disabled button does not change its look;
    // otherwise the toolkit would derive a greyed one.
    button->SetBitmapDisabled(normal);
    button->SetBitmapPressed(qvt::ReadResourceBitmap(base + "_over.gif"));
    // The caller names the ending because the picture sets differ: Prepend and Add use "_on.gif",
    // the other buttons "_click.gif".
    button->SetBitmapCurrent(qvt::ReadResourceBitmap(base + hover));
    button->SetToolTip(tooltip);
    return button;
}

wxSizer* PanelTimeline::CreatePlaybackButtons()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_firstSetButton = CreateButton(kFirstSet, _("Go To Start (Ctrl-Home)"), "bitmaps/Playback/FristSet", "_click.gif");
    m_previousSetButton =
        CreateButton(kPreviousSet, _("Previous Set") + " (Ctrl+[)", "bitmaps/Playback/PrevSet", "_click.gif");
    m_playButton = new myToggleButton2State(this, kPlay, qvt::ReadResourceBitmap("bitmaps/Playback/PlayOff_off.gif"),
                                            wxDefaultPosition, wxSize(2 * kButtonWidth, kRowHeight), wxBORDER_NONE,
                                            wxDefaultValidator, "toggleButton2State");
    m_playButton->SetImages(Resource("bitmaps/Playback/PlayOff_off.gif"), Resource("bitmaps/Playback/PlayOn_off.gif"),
                            Resource("bitmaps/Playback/PlayOff_over.gif"), Resource("bitmaps/Playback/PlayOn_over.gif"),
                            Resource("bitmaps/Playback/PlayOff_click.gif"),
                            Resource("bitmaps/Playback/PlayOn_click.gif"));
    // True is the stopped state, showing the PlayOff pictures. ShowPlaying and
    // IsPlayShowingStopped rely on the same sense.
    m_playButton->SetValue(true);
    m_playButton->SetToolTip(_("Play"));
    m_nextSetButton = CreateButton(kNextSet, _("Next Set") + " (Ctrl+])", "bitmaps/Playback/NextSet", "_click.gif");
    m_lastSetButton = CreateButton(kLastSet, _("Go To End (Ctrl-End)"), "bitmaps/Playback/LastSet", "_click.gif");
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_firstSetButton, m_previousSetButton, m_playButton,
                                                              m_nextSetButton, m_lastSetButton})
        row->Add(control, 0, 0, 0);
    return row;
}

wxSizer* PanelTimeline::CreateEventTools()
{
    const wxString dir = "bitmaps/EventTools/";
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    m_tortoiseToggle = CreateEventToggle(this, kTortoise, _("Tortoise Speed"), dir + "Turtle");
    m_hareToggle = CreateEventToggle(this, kHare, _("Hare Speed"), dir + "Bunny");
    m_loopToggle = CreateEventToggle(this, kLoop, _("Loop Playback"), dir + "Loop");
    m_adjustFollowingToggle =
        CreateEventToggle(this, kAdjustFollowing, _("Adjust all Following Sets"), dir + "AllignFollowing");
    m_snapToCountToggle = CreateEventToggle(this, kSnapToCount, _("Snap to Count Toggle"), dir + "Snap");
    m_lockTimelineToggle = CreateEventToggle(this, kLockTimeline, _("Lock Timeline"), dir + "LockSets");
    for (myToggleButton* toggle : {m_tortoiseToggle, m_hareToggle, m_loopToggle, m_adjustFollowingToggle,
                                   m_snapToCountToggle, m_lockTimelineToggle})
        first->Add(toggle, 0, 0, 0);
    // Starts on and is not read from the axis: the toggle itself is the only place here where this
    // choice is kept.
    m_adjustFollowingToggle->SetValue(true);
    // The toggle is down when locked, while the axis answers whether it is unlocked, hence the
    // negation.
    m_lockTimelineToggle->SetValue(!GetAxis().IsTimelineUnlocked());

    auto* second = new wxBoxSizer(wxHORIZONTAL);
    m_prependSetButton = CreateButton(kPrependSet, _("Prepend a Set"), dir + "Prepend", "_on.gif");
    m_insertSubsetButton = CreateButton(kInsertSubset, _("Create a Subset"), dir + "InsertSub", "_click.gif");
    m_addSetButton = CreateButton(kAddSet, _("Add a New Set"), dir + "AddSet", "_on.gif");
    m_deleteSetButton = CreateButton(kDeleteSet, _("Delete Set or Subset"), dir + "DeleteSet", "_click.gif");
    // Needs no id, as no command handler serves it: the two mouse buttons are caught directly,
    // left for 6 and right for -6. Both handlers skip the event so that the button still sees its
    // own press.
    auto* zoom = CreateButton(wxID_ANY, _("L Zoom in, R Zoom out"), dir + "Zoom", "_click.gif");
    zoom->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        m_strip->ZoomAtCentre(6);
        event.Skip();
    });
    zoom->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
        m_strip->ZoomAtCentre(-6);
        event.Skip();
    });
    m_primaryFocusToggle = CreateEventToggle(this, kPrimaryFocus, _("Primary Focus Toggle"), dir + "Primary");
    m_primaryFocusToggle->SetValue(GetAxis().IsFocusShown(0));
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_prependSetButton, m_insertSubsetButton,
                                                              m_addSetButton, m_deleteSetButton, zoom,
                                                              m_primaryFocusToggle})
        second->Add(control, 0, 0, 0);

    auto* third = new wxBoxSizer(wxHORIZONTAL);
    m_eventEditorToggle =
        new myToggleButton2State(this, kEventEditor, qvt::ReadResourceBitmap(dir + "EventClose_off.gif"),
                                 wxDefaultPosition, wxSize(kButtonWidth, kRowHeight), wxBORDER_NONE,
                                 wxDefaultValidator, "toggleButton2State");
    m_eventEditorToggle->SetImageNames(Resource(dir + "EventClose"), Resource(dir + "EventOpen"));
    // True means the editor is closed; IsEventEditorOpen and SetEventEditorOpen negate the value
    // for that reason.
    m_eventEditorToggle->SetValue(true);
    m_eventEditorToggle->SetToolTip(_("Expand for Event Editor"));
    m_metronomeToggle = CreateEventToggle(this, kMetronome, _("Enable Metronome"), dir + "Metro");
    m_metronomeToggle->SetValue(GetAxis().IsMetronomeOn());
    auto* left = new wxStaticBitmap(this, wxID_ANY, qvt::ReadResourceBitmap(dir + "VolLeft.gif"));
    m_volumeSlider = new qvt::platform::SkinSlider(this, wxID_ANY, 100, 100, wxDefaultPosition, wxSize(69, kRowHeight),
                                                   wxSL_HORIZONTAL | wxBORDER_NONE);
    m_volumeSlider->SetImage(qvt::platform::SkinImage::Normal, qvt::ReadResourceBitmap(dir + "VolBG.gif"));
    m_volumeSlider->SetImage(qvt::platform::SkinImage::Second, qvt::ReadResourceBitmap(dir + "VolSlider_off.png"));
    m_volumeSlider->SetImage(qvt::platform::SkinImage::Hover, qvt::ReadResourceBitmap(dir + "VolSlider_click.png"));
    auto* right = new wxStaticBitmap(this, wxID_ANY, qvt::ReadResourceBitmap(dir + "VolRight.gif"));
    m_secondaryFocusToggle = CreateEventToggle(this, kSecondaryFocus, _("Secondary Focus Toggle"), dir + "Secondary");
    m_secondaryFocusToggle->SetValue(GetAxis().IsFocusShown(1));
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_eventEditorToggle, m_metronomeToggle, left,
                                                              m_volumeSlider, right, m_secondaryFocusToggle})
        third->Add(control, 0, 0, 0);

    column->Add(first, 0);
    column->Add(second, 0);
    column->Add(third, 0);
    return column;
}

void PanelTimeline::CreateControls()
{
    // Made before the buttons, since the zoom handlers use it. Its place at the right comes from
    // the sizers, not from the order of creation.
    m_strip = new Timeline(this);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* stripSizer = new wxBoxSizer(wxVERTICAL);
    left->Add(CreatePlaybackButtons(), 0, wxEXPAND);
    left->Add(CreateEventTools(), 0, wxEXPAND);
    left->AddSpacer(4);
    // Kept untranslated and looked up when the labels are made. The loop runs over
    // m_eventRowLabels, so this array needs at least as many names as there are label places, in
    // the order of the rows.
    const char* const labels[] = {"Upper Body Facings", "Equipment Change", "Equipment Texture", "Instrument Events",
                                  "Marching Technique", "Uniform Change",   "Lower Body Facing", "Lower Body Pose"};
    for (size_t i = 0; i < m_eventRowLabels.size(); ++i) {
        m_eventRowLabels[i] = new myStaticText(this, wxID_ANY, wxGetTranslation(labels[i]), wxDefaultPosition,
                                               wxSize(100, kRowHeight), wxALIGN_RIGHT);
        left->Add(m_eventRowLabels[i], 0, wxALIGN_RIGHT, 0);
    }
    // Only the strip has a proportion, here and in the outer sizer, so it takes all the width a
    // wider pane gains while the buttons keep theirs.
    stripSizer->Add(m_strip, 1, wxEXPAND, 0);
    outer->Add(left, 0);
    outer->Add(stripSizer, 1, wxEXPAND);
    SetSizer(outer);
    Layout();
}

// ---- Handlers -------------------------------------------------------------------------------------------------

void PanelTimeline::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PaintBackground(dc);
}

void PanelTimeline::OnIdle(wxIdleEvent& event)
{
    // The main panel's view update ticks playback; the pane only shows where the tick left the playhead.
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    // A playback that runs on another timeline does not move this strip's playhead and must not
    // make it repaint.
    const bool playing = performers->IsPlaying() && performers->GetTimeline() == &m_model;
    // During playback the strip is repainted at each idle event and m_events is not asked, because
    // the test stops at the first true. Otherwise m_events decides, knowing whether the editor is
    // open.
    if (playing || m_events.OnIdle(IsEventEditorOpen()))
        m_strip->Refresh(false);
    event.Skip();
}

void PanelTimeline::OnKeyDown(wxKeyEvent& event)
{
    // No key is used up here; skipping lets the default handling go on.
    event.Skip();
}

bool PanelTimeline::IsEventEditorOpen() const
{
    return !m_eventEditorToggle->GetState();
}

// Brings the button, the strip's minimum height and the docked pane to the same state, so it can
// be called from code as well as from the button's handler.
void PanelTimeline::SetEventEditorOpen(bool open)
{
    m_eventEditorToggle->SetValue(!open);
    const int height = open ? Timeline::kOpenHeight : Timeline::kClosedHeight;
    m_strip->SetMinSize(wxSize(-1, height));
    // Null when no docking manager looks after this window; the new height then acts through the
    // sizer alone.
    if (wxAuiManager* manager = wxAuiManager::GetManager(this)) {
        wxAuiPaneInfo& pane = manager->GetPane(this);
        if (pane.IsOk()) {
            // The manager sizes from its own pane record, not from the strip. Both values are set
            // so that the pane can shrink again on closing: a minimum left at the open height
            // would hold it there. Update applies them.
            pane.MinSize(wxSize(-1, height)).BestSize(wxSize(-1, height));
            manager->Update();
        }
    }
    Layout();
    Refresh(false);
}

void PanelTimeline::OnExpandEventEditor(wxCommandEvent&)
{
    // Takes the button's state as the click left it. False means open, so SetEventEditorOpen(true)
    // runs and writes the same false back.
    SetEventEditorOpen(!m_eventEditorToggle->GetState());
}

// Where the axis holds the switch, its value is flipped rather than copied from the button, so the
// axis decides even if the two had come apart.
void PanelTimeline::OnToggle(wxCommandEvent& event)
{
    TimeAxis& axis = GetAxis();
    switch (event.GetId()) {
    case kTortoise:
    case kHare:
    case kLoop:
        // The frame's playback commands own these, so that its menu items and the toggles are one command.
        ReleaseToggleFocus(event);
        // Without this the command would end here and never reach the frame.
        event.Skip();
        return;
    case kSnapToCount:
        // Snapping to counts forces Adjust Following on and greys it, so it cannot be turned off
        // meanwhile. Turning snap off frees the button again but leaves it on.
        axis.SetSnapToCount(!axis.IsSnapToCount());
        if (axis.IsSnapToCount())
            m_adjustFollowingToggle->SetValue(true);
        m_adjustFollowingToggle->Enable(!axis.IsSnapToCount());
        m_snapToCountToggle->SetValue(axis.IsSnapToCount());
        break;
    case kLockTimeline:
        // This flips the lock: an unlocked timeline answers true, which is passed as "locked".
        // ShowTimelineLocked is what sets the button.
        axis.SetTimelineLocked(axis.IsTimelineUnlocked());
        break;
    case kMetronome:
        axis.SetMetronomeOn(!axis.IsMetronomeOn());
        m_metronomeToggle->SetValue(axis.IsMetronomeOn());
        break;
    case kPrimaryFocus:
    case kSecondaryFocus: {
        // The same numbering as in CreateEventTools: 0 is the primary focus, 1 the secondary.
        const int which = event.GetId() == kPrimaryFocus ? 0 : 1;
        axis.SetFocusShown(which, !axis.IsFocusShown(which));
        qvt::GetProgramServices().RefreshDisplay();
        break;
    }
    // Adjust Following ends up here: the axis has no value for it, and only the keyboard focus
    // remains to be released.
    default:
        break;
    }
    ReleaseToggleFocus(event);
}

// A toggle that kept the keyboard focus after a click would receive the keys meant for the drill.
// The focus moves to the parent only if the toggle really has it, so it is not taken from another
// window.
void PanelTimeline::ReleaseToggleFocus(wxCommandEvent& event)
{
    auto* toggle = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (toggle && toggle->HasFocus() && GetParent())
        GetParent()->SetFocus();
}

void PanelTimeline::OnVolumeSlider(wxCommandEvent& event)
{
    // The slider counts in hundredths and the player expects a fraction: 50 becomes 0.5.
    DrillMediaCtrl::GetInstance()->SetVolume(static_cast<double>(static_cast<float>(event.GetInt()) / 100.0f));
}

// Mode 0 is tortoise and 1 is hare; any other value releases both, so the two are never down
// together.
void PanelTimeline::SetSpeedToggles(int mode)
{
    m_tortoiseToggle->SetValue(mode == 0);
    m_hareToggle->SetValue(mode == 1);
    m_tortoiseToggle->Refresh();
    m_hareToggle->Refresh();
}

// Clicking the loop button does not set the axis by itself, as OnToggle passes that command on;
// this sets axis and button together.
void PanelTimeline::SetLoopPlayback(bool loop)
{
    GetAxis().SetLoopPlayback(loop);
    m_loopToggle->SetValue(loop);
}

// Play, loop, metronome, volume, zoom, the focus toggles and the event editor button are not in
// the list, so they remain usable during playback.
void PanelTimeline::EnableControls(bool enable)
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_firstSetButton, m_lastSetButton, m_nextSetButton, m_previousSetButton, m_tortoiseToggle, m_hareToggle,
             m_adjustFollowingToggle, m_snapToCountToggle, m_lockTimelineToggle, m_addSetButton, m_insertSubsetButton,
             m_prependSetButton, m_deleteSetButton})
        control->Enable(enable);
}

bool PanelTimeline::IsPlayShowingStopped() const
{
    return m_playButton->GetState();
}

// ---- What the model and the input ask -------------------------------------------------------------------------

int PanelTimeline::GetStripWidth() const
{
    return m_strip ? m_strip->GetClientSize().x : 0;
}

bool PanelTimeline::IsStripPanning() const
{
    return m_strip && m_strip->IsPanning();
}

void PanelTimeline::RefreshStrip()
{
    if (m_strip)
        m_strip->Refresh(false);
}

void PanelTimeline::RefreshRangeBand()
{
    // Only the strip's second row, y 18 to 35, over its full width, so that a change of the range
    // does not repaint everything.
    if (m_strip)
        m_strip->RefreshRect(wxRect(0, 18, m_strip->GetClientSize().x, 18), false);
}

void PanelTimeline::ShowTimelineLocked(bool locked)
{
    if (m_lockTimelineToggle)
        m_lockTimelineToggle->SetValue(locked);
}

void PanelTimeline::ShowPlaying(bool playing)
{
    m_playButton->SetValue(!playing);
    EnableControls(!playing);
}

void PanelTimeline::ShowSetCountLabel()
{
    // IsShownOnScreen also looks at the parents, so no label appears for a strip inside a hidden
    // pane.
    if (m_strip && m_strip->IsShownOnScreen())
        m_strip->ShowSetCountLabel();
}

// Row 0 must remain the "none" entry, because RequestFocusPopup selects it by number. Instrument
// groups come next, then the performer groups.
wxArrayString PanelTimeline::GetFocusChoices()
{
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    wxArrayString choices;
    choices.Add(PerformerFocus::Shown(PerformerFocus::kNone));
    // The groups belong to this block and are freed at its end; the array keeps its own copies of
    // the names. If none are created, the instruments are simply left out.
    if (std::unique_ptr<Groups> instruments = performers->CreateInstrumentGroups())
        for (Group* group : instruments->GetGroups())
            choices.Add(group->GetName());
    // Adds the current subset's groups to the performer groups for the length of the loop.
    // RemoveSubsetGroups takes them out again, so no return may be placed between the two calls.
    performers->CopyGroupsFromCurrentSubset();
    for (Group* group : performers->GetPerformerGroups().GetGroups())
        if (group->GetName() != "COPY")
            choices.Add(group->GetName());
    performers->RemoveSubsetGroups();
    return choices;
}

void PanelTimeline::RequestFocusPopup(int id, int set, int subset, const wxPoint& point)
{
    Subset* owner = DrillSetListSingleton::GetInstance()->GetSubset(set, subset);
    if (!owner)
        return;
    // The list follows the click sideways but stands at a fixed height, its bottom edge at y 54 of
    // the strip. With the strip at screen (300, 700) and a click at x 120, it opens at (420, 554).
    const wxPoint screen = m_strip->ClientToScreen(wxPoint(point.x, 54)) - wxPoint(0, 200);
    auto* popup = new wxMiniFrame(this, wxID_ANY, wxEmptyString, screen, wxSize(150, 200), wxSTAY_ON_TOP, "frame");
    // The id does more than name the window: it says which focus is edited, both when reading the
    // current one and later in SetFocus.
    auto* list = new wxListBox(popup, id, wxDefaultPosition, wxSize(148, 198), GetFocusChoices(), 0,
                               wxDefaultValidator, "listBox");
    // The list opens on the focus as it is. Taking the keyboard focus, the toolkit's list selects the row it
    // stands on and tells it as a choice; that choice, the focus as it is, changes nothing and keeps the list
    // open (standing on no row, the first was chosen by itself: the list closed at once, the focus set to none).
    const PerformerFocus& focus = owner->GetPerformerFocus();
    const wxString current = id == ID_FOCUS_PRIMARY ? focus.focus1 : focus.focus2;
    list->SetSelection(current == PerformerFocus::kNone ? 0 : list->FindString(current, true));
    list->Bind(wxEVT_LISTBOX, [this, owner, list, popup, current](wxCommandEvent& event) {
        wxLogMessage("MyListBox Selection changed: %d", event.GetSelection());
        // Turns the row and its shown text back into the form the focus keeps, so that it can be
        // compared with the current value.
        const wxString chosen = PerformerFocus::Stored(event.GetSelection(), event.GetString());
        if (chosen == current)
            return;
        owner->GetPerformerFocus().SetFocus(list->GetId(), chosen);
        // A top-level window is deleted later, at idle time, so the handler and what it captured
        // still exist for the calls that follow.
        popup->Destroy();
        m_model.UpdatePlaybackRange();
        qvt::GetProgramServices().RefreshDisplay();
    });
    // Clicking elsewhere closes the list without changing the focus.
    list->Bind(wxEVT_KILL_FOCUS, [popup](wxFocusEvent& event) {
        popup->Destroy();
        event.Skip();
    });
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(list, 1, wxEXPAND);
    popup->SetSizer(sizer);
    popup->Show();
    wxLogStatus("PanelTimeline::OnFocus1 SetFocus()");
    // Comes last: the list can take the keyboard focus only once its window is shown, and losing
    // it again is what closes the popup.
    list->SetFocus();
}

void PanelTimeline::UpdateViews()
{
    qvt::GetProgramServices().RefreshDisplay();
}

bool PanelTimeline::IsAdjustFollowing() const
{
    return m_adjustFollowingToggle->GetValue();
}

void PanelTimeline::OnRecordSetLocations()
{
    if (!DrillMediaCtrl::GetInstance()->IsLoaded())
        return;
    // Declared outside the block because it is needed after the dialog has gone.
    MusicTiming before;
    {
        DialogSyncMusic dialog(this, wxID_ANY, _("Record Set Locations"));
        // Read before the dialog runs, and the result of ShowModal is not looked at: however the
        // dialog is closed, what was changed in it is kept and can be undone.
        before = dialog.GetModel().GetTimingBefore();
        dialog.PlaceOnScreen();
        dialog.ShowModal();
    }
    RecordSyncUndo(before);
}

void PanelTimeline::RecordSyncUndo(const MusicTiming& before)
{
    // Everything done in the dialog is one step of the drill's undo: the set times with the switch and the tempos
    // that music timing derived from them.
    const MusicTiming after = MusicTiming::Capture(GetAxis());
    // A dialog closed without a change leaves no empty step in the undo history. The new timing is
    // already in place, so the commit only has to record both ends.
    if (after != before) {
        qvt::edits::EditCommit commit(wxGetTranslation("Sync Music").ToStdString());
        qvt::edits::StageMusicTiming(commit, m_model, before, after);
        commit.Push();
    }
    // Done even when nothing differs, so the set and count, the playback range and the tool panel
    // match the timing as the dialog left it.
    GetAxis().CalculateSetAndCount();
    m_model.UpdatePlaybackRange();
    // The tool panel shows the tempos the new times gave the sets.
    qvt::GetProgramServices().UpdateToolDisplay();
}
