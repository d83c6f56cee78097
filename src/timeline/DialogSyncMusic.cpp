/*
 * Runs the dialog that times the sets against the music. It paints a timeline band at its foot and
 * turns keys, buttons and mouse moves into calls on the timeline's model and the shared media
 * player. The player's position is the common clock: the playhead, newly recorded set times and
 * the scrolling during play are taken from it. While music plays, OnIdle keeps asking for further
 * idle events and so drives the moving band. Handlers change the model or player first, then bring
 * the buttons and band up to date where these depend on it.
 */
#include "timeline/DialogSyncMusic.h"

#include "tools/Toast.h"

#include "field/BitmapSingleton.h"
#include "foundation/ImageFile.h"
#include "platform/FontHeight.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/DrillMediaCtrl.h"
#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineInput.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

DrillMediaCtrl& Media()
{
    return *DrillMediaCtrl::GetInstance();
}

// Any other state counts as not playing: OnIdle then stops asking for events, and Escape closes
// the dialog instead of stopping the music.
bool MusicPlaying()
{
    return Media().GetState() == 2;
}

} // namespace

DialogSyncMusic::DialogSyncMusic(PanelTimeline* timeline, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString& name)
    : wxDialog(timeline, id, title, pos, size, style | wxRESIZE_BORDER, name),
      m_timeline(timeline),
      m_model(timeline->GetModel()),
      m_timeRow(qvt::ReadResourceBitmap("bitmaps/Timeline/TimeRow.gif")),
      m_darkRow(qvt::ReadResourceBitmap("bitmaps/Timeline/DarkRow.gif")),
      m_lightRow(qvt::ReadResourceBitmap("bitmaps/Timeline/LightRow.gif")),
      m_musicFade(qvt::ReadResourceBitmap("bitmaps/Timeline/MediaFade.gif"))
{
    // Leaves the whole background to OnPaint, as wxAutoBufferedPaintDC requires, so nothing is
    // erased to the screen before a repaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Light text on the dark panel and the dark buttons: the controls inherit both colours.
    SetBackgroundColour(kPanelColour);
    SetForegroundColour(kTextColour);
    CreateControls();
    // As tall as the texts, buttons and band need; as wide as the user likes.
    const int height = GetSizer()->GetMinSize().y + (GetSize().y - GetClientSize().y);
    // The same height in both limits lets the user change only the width. It is the sizer's
    // minimum plus the window frame: a minimum of 300 in a window 500 high with a client area of
    // 470 gives 330.
    SetMinSize(wxSize(600, height));
    SetMaxSize(wxSize(1500, height));
    SetSize(wxSize(GetSize().x, height));
    // Has to precede UpdateButtons, which reads the model's history and selection.
    m_model.Open();
    UpdateButtons();
    Bind(wxEVT_PAINT, &DialogSyncMusic::OnPaint, this);
    Bind(wxEVT_IDLE, &DialogSyncMusic::OnIdle, this);
    Bind(wxEVT_CHAR_HOOK, &DialogSyncMusic::OnKeyDown, this);
    Bind(wxEVT_BUTTON, &DialogSyncMusic::OnButton, this);
    Bind(wxEVT_CHECKBOX, &DialogSyncMusic::OnCheckBox, this);
    Bind(wxEVT_LEFT_DOWN, &DialogSyncMusic::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &DialogSyncMusic::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &DialogSyncMusic::OnRightDown, this);
    // Panning needs no flag to clear here, because OnMotion asks whether the right button is down.
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) {
        if (HasCapture())
            ReleaseMouse();
    });
    Bind(wxEVT_MOTION, &DialogSyncMusic::OnMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &DialogSyncMusic::OnWheel, this);
    // wxWidgets demands that a window which captures the mouse handles the loss of the capture, so
    // this empty handler must stay.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    Bind(wxEVT_CLOSE_WINDOW, &DialogSyncMusic::OnClose, this);
    // The tiled background and the band's place depend on the size, so everything is repainted;
    // Skip lets the sizer do its layout.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh(false);
        event.Skip();
    });
}

// A window must not be destroyed while it still holds the mouse capture.
DialogSyncMusic::~DialogSyncMusic()
{
    if (HasCapture())
        ReleaseMouse();
}

void DialogSyncMusic::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridSizer(3, 0, 0);
    // wxTRANSLATE only marks a literal for the catalogue; the translation itself happens here and
    // in the button helper below.
    const auto text = [this](wxSizer* sizer, const char* line, int flags) {
        sizer->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(line), wxDefaultPosition, wxDefaultSize,
                                    wxTRANSPARENT_WINDOW, "staticText"),
                   0, flags);
    };
    // Vertical centring is asked for in horizontal rows only, as a vertical box sizer does not
    // accept that flag.
    const auto button = [this](wxBoxSizer* sizer, int id, const char* label) {
        auto* made = new myPropertiesButtonHalf(this, id, wxGetTranslation(label), wxDefaultPosition, 0, "button");
        sizer->Add(made, 0, wxALL | (sizer->GetOrientation() == wxHORIZONTAL ? wxALIGN_CENTER_VERTICAL : 0), 5);
        return made;
    };

    auto* left = new wxBoxSizer(wxVERTICAL);
    for (const char* line :
         {wxTRANSLATE("Move the first set to the beginning of"), wxTRANSLATE("the music. (Useful if you have"),
          wxTRANSLATE("sets before the beginning"), wxTRANSLATE("of the music)")})
        text(left, line, 0);
    button(left, kMove, wxTRANSLATE("Move"));
    grid->Add(left, 0, wxALL, 5);

    auto* middle = new wxBoxSizer(wxVERTICAL);
    for (const char* line :
         {wxTRANSLATE("Press play to begin recording"), wxTRANSLATE("When recording, press space bar to add a set"),
          wxTRANSLATE("Click anywhere in the timeline to start playback from there"),
          wxTRANSLATE("Move the Timeline like you would the real Timeline, Zooming and Dragging")})
        text(middle, line, wxALIGN_CENTER_HORIZONTAL);
    auto* playRow = new wxBoxSizer(wxHORIZONTAL);
    button(playRow, kPlay, wxTRANSLATE("Play"));
    button(playRow, kStop, wxTRANSLATE("Stop"));
    m_deSyncButton = button(playRow, kDeSync, wxTRANSLATE("De-sync"));
    button(playRow, wxID_CLOSE, wxTRANSLATE("Close"));
    middle->Add(playRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    m_lockSets = new mySkinCheckBox(this, wxID_ANY, _("Lock Sets"));
    m_alignFollowing = new mySkinCheckBox(this, wxID_ANY, _("Align Following"));
    checks->Add(m_lockSets, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    checks->Add(m_alignFollowing, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    middle->Add(checks, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* deleteRow = new wxBoxSizer(wxHORIZONTAL);
    m_deleteFlagButton = button(deleteRow, kDeleteFlag, wxTRANSLATE("Delete Flag"));
    middle->Add(deleteRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    grid->Add(middle, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    auto* right = new wxBoxSizer(wxHORIZONTAL);
    m_undoButton = button(right, kUndo, "Undo");
    m_redoButton = button(right, kRedo, "Redo");
    grid->Add(right, 0, wxALL | wxALIGN_RIGHT, 5);

    outer->Add(grid, 1, wxEXPAND);
    // Keeps the foot of the dialog free for the painted band, which is no control and would
    // otherwise be drawn over by the ones above.
    outer->AddSpacer(kBandHeight);
    SetSizer(outer);
}

// Centres the dialog on the timeline's top-level window, within the usable area of the display
// that window is on. If no display is found, the first one is used.
void DialogSyncMusic::PlaceOnScreen()
{
    const wxWindow* top = wxGetTopLevelParent(m_timeline);
    const int index = wxDisplay::GetFromWindow(top ? top : this);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    wxRect rect(GetSize());
    // The size is cut to the area first, so that the upper limits given to std::clamp below cannot
    // fall under the lower ones.
    rect.width = std::min(rect.width, area.width);
    rect.height = std::min(rect.height, area.height);
    rect = rect.CentreIn(top ? top->GetScreenRect() : area);
    // GetRight() is the last pixel inside the area, hence the + 1: with x from 0 to 1919 and a
    // width of 800, the dialog starts at 1120 at most.
    rect.x = std::clamp(rect.x, area.x, area.GetRight() + 1 - rect.width);
    rect.y = std::clamp(rect.y, area.y, area.GetBottom() + 1 - rect.height);
    SetSize(rect);
}

// Has to follow any change to the undo history, the flag selection or the use of music times,
// since nothing else enables or greys these four buttons.
void DialogSyncMusic::UpdateButtons()
{
    m_undoButton->Enable(m_model.GetHistory().CanUndo());
    m_redoButton->Enable(m_model.GetHistory().CanRedo());
    m_deSyncButton->Enable(m_timeline->GetAxis().IsUsingMusicTimes());
    m_deleteFlagButton->Enable(!m_model.GetSelectedFlags().empty());
}

// ---- Painting -------------------------------------------------------------------------------------------------

void DialogSyncMusic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void DialogSyncMusic::Draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const wxBitmap& background = BitmapSingleton::GetInstance()->GetWizardBackground(800, 360);
    dc.SetBackground(wxBrush(kPanelColour));
    dc.Clear();
    // Tiles the background to the right; a bitmap 800 wide is drawn at 0 and 800 in a client area
    // of 1500. The width test also keeps the loop from running forever on a step of 0.
    for (int x = 0; background.IsOk() && background.GetWidth() > 0 && x < size.x; x += background.GetWidth())
        dc.DrawBitmap(background, x, 0);
    // At least 1 pixel wide, because a bitmap of width 0 is not valid.
    wxBitmap band(std::max(size.x, 1), kBandHeight);
    {
        // The inner block lets go of the bitmap before it is drawn, as it must not stay selected
        // in a memory DC.
        wxMemoryDC bandDc(band);
        DrawBand(bandDc, size.x);
    }
    dc.DrawBitmap(band, 0, BandTop());
}

void DialogSyncMusic::DrawBand(wxDC& dc, int width)
{
    const wxBitmap& fade = m_musicFade;
    // The timeline's own rows: the time row and a dark and a light row, then a dark row cut by the band's foot.
    dc.DrawBitmap(Timeline::MakeBackground(wxSize(width, kBandHeight), m_timeRow, m_darkRow, m_lightRow), 0, 0);
    dc.SetFont(qvt::platform::WithPixelHeight(wxFont(wxFontInfo().Family(wxFONTFAMILY_SWISS).Bold()), 10));
    dc.SetTextForeground(*wxBLACK);
    const int musicEnd = m_model.TimeToPixel(static_cast<double>(Media().Length()));
    if (fade.IsOk() && musicEnd > m_model.GetOffset()) {
        // Limits the tiles drawn across the whole width to the length of the music: an offset of
        // 40 and an end at 340 leave a strip 300 wide. The test above keeps that width positive.
        wxDCClipper clip(dc, wxRect(m_model.GetOffset(), 7, musicEnd - m_model.GetOffset(), 8));
        for (int x = 0; x < width; x += 2)
            dc.DrawBitmap(fade, x, 7);
    }
    Timeline::DrawTimeRuler(dc, width, m_model.GetZoom(), m_model.GetOffset());
    const std::vector<int> flags = m_model.GetFlagPositions();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    for (size_t i = 0; i < flags.size(); ++i) {
        const int x = flags[i];
        // A flag slightly beyond the left edge is still drawn, since what belongs to it can reach
        // right into view.
        if (x < -30 || x > width)
            continue;
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(x, 16, x, kBandHeight);
        Timeline::DrawFlag(dc, static_cast<int>(i) + 1, 0, x, m_model.IsLockSets(),
                           m_model.GetSelectedFlags().count(static_cast<int>(i)) > 0);
        // Writes the counts midway to the next flag, so the last flag has none. Flags at 100 and
        // 180 give 140, moved left to 137 at a zoom of 0.2 or more and to 138 below it.
        if (static_cast<int>(i) + 1 < sets->GetNumberOfSets() && i + 1 < flags.size())
            dc.DrawText(wxString::Format("%d", sets->GetCountsForSet(static_cast<int>(i) + 1)),
                        (x + flags[i + 1]) / 2 - (m_model.GetZoom() >= 0.2 ? 3 : 2), 36);
    }
    const int px = m_model.TimeToPixel(static_cast<double>(Media().Tell()));
    const wxPoint corners[] = {{px - 5, 33}, {px, 25}, {px + 5, 33}};
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, corners);
}

// Repaints the lowest 140 pixels only; in a client area 400 high that is from y = 260. The 140
// must not be less than kBandHeight, or the top of the band would go stale.
void DialogSyncMusic::RefreshBand()
{
    const wxSize size = GetClientSize();
    RefreshRect(wxRect(0, std::max(size.y - 140, 0), size.x, 140), false);
}

// ---- Recording ------------------------------------------------------------------------------------------------

void DialogSyncMusic::StopMusic()
{
    // Read before Stop and sought again afterwards, so the playhead stays in place even if
    // stopping rewinds the player.
    const int64_t position = Media().Tell();
    Media().Stop();
    Media().Seek(position);
    m_model.Stop();
    RefreshBand();
}

// Takes the player's position at the moment of the call. Whether recording is on and the sets are
// unlocked is tested by OnKeyDown, not here.
void DialogSyncMusic::RecordSetTime()
{
    m_model.EndCrunchRun();
    m_model.AddSetTime(static_cast<int>(Media().Tell()));
    UpdateButtons();
    RefreshBand();
}

void DialogSyncMusic::OnIdle(wxIdleEvent& event)
{
    const bool playing = MusicPlaying();
    const int now = static_cast<int>(Media().Tell());
    // Called in idle time without music too, so the model also learns that playing has ended.
    m_model.OnIdle(playing, now);
    if (!playing)
        return;
    // Follows the playhead, with the 5 pixels of its triangle's left half, but not while the user
    // is panning, or the view would be pulled back under the mouse.
    if (!(HasCapture() && wxGetMouseState().RightIsDown()))
        m_model.KeepInView(m_model.TimeToPixel(now) - 5, GetClientSize().x);
    UpdateButtons();
    RefreshBand();
    // Without this, idle events would cease until the next input and the band would stand still
    // during play.
    event.RequestMore();
}

// As a character hook this sees keys before the focused control does, so while recording, space
// adds a set instead of pressing a button. Keys not used here are skipped on to the control.
// Escape needs two presses during play: one to stop, one to close.
void DialogSyncMusic::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        if (MusicPlaying())
            StopMusic();
        else
            Close();
        return;
    }
    if (key == WXK_SPACE && !m_model.IsLockSets() && m_timeline->GetAxis().IsRecording()) {
        RecordSetTime();
        return;
    }
    if (event.ControlDown() && (key == 'Z' || key == 'Y')) {
        key == 'Z' ? m_model.Undo() : m_model.Redo();
        UpdateButtons();
        RefreshBand();
        return;
    }
    event.Skip();
}

void DialogSyncMusic::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kPlay: {
        m_model.Play();
        // The position is put back after Play, so the music starts at the playhead even if the
        // player would begin elsewhere.
        const int64_t position = Media().Tell();
        Media().Play();
        Media().Seek(position);
        break;
    }
    case kStop:
        StopMusic();
        break;
    case kDeSync:
        m_model.DeSync();
        Media().Stop();
        // The toast destroys itself.
        new Toast(this, _("Music has been de-synced from the drill.\nPress the Undo button to restore the "
                          "original state."));
        break;
    // Returns at once, because a closing dialog needs no update of buttons or band.
    case wxID_CLOSE:
        Close();
        return;
    case kMove:
        m_model.MoveToMusicStart();
        break;
    case kUndo:
        m_model.Undo();
        break;
    case kRedo:
        m_model.Redo();
        break;
    case kDeleteFlag:
        m_model.DeleteSelectedFlags();
        break;
    default:
        event.Skip();
        return;
    }
    UpdateButtons();
    RefreshBand();
}

// Serves both boxes by passing both values on, whichever was clicked. The band is redrawn because
// flags look different when locked.
void DialogSyncMusic::OnCheckBox(wxCommandEvent& event)
{
    m_model.SetLockSets(m_lockSets->GetValue());
    m_model.SetAlignFollowing(m_alignFollowing->GetValue());
    RefreshBand();
    event.Skip();
}

// ---- Mouse ----------------------------------------------------------------------------------------------------

void DialogSyncMusic::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    // The other mouse button may already hold the capture, and capturing twice is an error in
    // wxWidgets.
    if (!HasCapture())
        CaptureMouse();
    m_lastMouse = event.GetPosition();
    const int top = BandTop();
    if (event.GetY() < top)
        return;
    // Label boxes are measured from the top of the band: with the band at 260, a click at y = 270
    // is tested at 10.
    const wxPoint inBand(event.GetX(), event.GetY() - top);
    const std::vector<int> flags = m_model.GetFlagPositions();
    for (size_t i = 0; i < flags.size(); ++i) {
        const wxRect box = TimelineInput::GetFlagLabelRect(true, flags[i]);
        // The first hit wins, so where labels overlap the earlier flag is grabbed.
        if (box.Contains(inBand)) {
            m_model.GrabFlag(static_cast<int>(i), event.GetX(), box.x, event.ControlDown());
            m_draggingFlag = true;
            UpdateButtons();
            RefreshBand();
            return;
        }
    }
    // A click in the band beside the labels drops the selection, moves the music there and starts
    // dragging the playhead.
    m_model.ClearSelection();
    m_draggingPlayhead = true;
    Media().Seek(m_model.PixelToTimeMs(event.GetX()));
    UpdateButtons();
    RefreshBand();
}

void DialogSyncMusic::OnLeftUp(wxMouseEvent&)
{
    if (HasCapture())
        ReleaseMouse();
    m_draggingFlag = false;
    m_draggingPlayhead = false;
    RefreshBand();
}

void DialogSyncMusic::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    m_lastMouse = event.GetPosition();
}

void DialogSyncMusic::OnMotion(wxMouseEvent& event)
{
    // Panning comes first if both buttons are down. It works in steps: from 100 to 112 pans by 12,
    // and the new point becomes the base of the next step. Flag and playhead take the absolute x
    // instead.
    if (event.RightIsDown()) {
        m_model.Pan(event.GetX() - m_lastMouse.x);
        m_lastMouse = event.GetPosition();
    } else if (event.LeftIsDown() && m_draggingFlag) {
        m_model.MoveFlag(event.GetX());
    } else if (event.LeftIsDown() && m_draggingPlayhead) {
        m_lastMouse = event.GetPosition();
        Media().Seek(m_model.PixelToTimeMs(event.GetX()));
    } else {
        return;
    }
    RefreshBand();
    // Paints at once, so the band keeps up with the mouse when motion events follow closely on one
    // another.
    Update();
}

void DialogSyncMusic::OnWheel(wxMouseEvent& event)
{
    if (event.GetWheelDelta() == 0)
        return;
    // Turns the rotation into whole notches: with a delta of 120, a rotation of -240 gives -2. The
    // test above prevents a division by zero.
    m_model.Zoom(event.GetWheelRotation() / event.GetWheelDelta(), event.ControlDown() && !event.ShiftDown(),
                 event.GetX());
    RefreshBand();
    Update();
}

void DialogSyncMusic::OnClose(wxCloseEvent& event)
{
    // Comes first, so that neither the player nor the model keeps running after the dialog has
    // gone.
    StopMusic();
    wxLogStatus("MyDlgRecordSets::OnClose closing.");
    if (IsModal())
        EndModal(wxID_CLOSE);
    event.Skip();
}
