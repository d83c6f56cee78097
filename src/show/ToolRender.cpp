/*
 * Builds the render tool's panel and carries out a render from the choices made in it. A radio
 * click goes through OnRadio to one of three setters, for the range, the canvas size or the
 * camera; the last two change the live view at once. Render turns the stored range into frame
 * times, plays them in the main panel's render mode and gives the pictures to RenderSettings, then
 * restores the former mode. The constructor notes the canvas size and the destructor puts it back,
 * so the tool must outlive its panel.
 */
#include "show/ToolRender.h"

#include "field/Gui.h"
#include "foundation/Misc.h"
#include "performerlist/PerformerListSingleton.h"
#include "performerlist/RenderPlayback.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "sets/DrillSetListSingleton.h"
#include "show/PanelTexts.h"
#include "show/RenderSettings.h"
#include "timing/TimelineModel.h"
#include "tools/PanelRows.h"
#include "tools/ToolHost.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"
#include "views/Camera.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/wupdlock.h>

using qvt::show::RenderSettings;
using qvt::tools::PanelRows;

namespace {

// Gives null as soon as one link of the chain is missing. A canvas therefore also proves that the
// host and main panel exist, which is why callers use GetHost() and GetPanelMain() unchecked after
// testing it.
GL_Window* RenderCanvas(ToolRender& tool)
{
    ToolHost* host = tool.GetHost();
    PanelMain* main = host ? host->GetPanelMain() : nullptr;
    return main ? main->GetGLWindow() : nullptr;
}

}  // namespace

ToolPanel* ToolRender::CreatePanel(wxWindow* parent)
{
    m_renderPanel = new ToolRenderPanel(parent, *this);
    m_renderPanel->SetTool(this);
    SetPanel(m_renderPanel);
    return m_renderPanel;
}

ToolRenderPanel::ToolRenderPanel(wxWindow* parent, ToolRender& tool)
    : ToolPanel(parent, true, true), m_tool(tool), m_location(qvt::misc::GetDocumentsDir(true))
{
    if (GL_Window* canvas = RenderCanvas(m_tool))
        m_savedCanvasSize = canvas->GetClientSize();
    SyncCaptureRangeFromPlayback();

    CreateSection0(_("Render"));
    PanelRows rows(*this, 0);
    // Files each button under its id, where Select looks it up. The three buttons with startsGroup
    // set open the three independent groups.
    const auto radio = [&](int id, const wxString& label, bool startsGroup) {
        m_radios[id] = rows.Radio(id, label, startsGroup);
    };
    rows.Caption(_("Capture Range:"));
    radio(kWholeProduction, _("Whole Production"), true);
    radio(kPlaybackRange, _("Playback Range"), false);
    rows.Caption(_("Capture Size:"));
    radio(kCurrentFrame, _("Current Frame"), true);
    radio(k800x600, _("800x600 (4:3)"), false);
    radio(k1280x720, _("1280x720 (16:9)"), false);
    radio(k1920x1080, _("1920x1080 (16:9)"), false);
    rows.Caption(_("View Point:"));
    radio(kViewCurrent, _("Current"), true);
    radio(kWholeCanvas, _("2D Whole Canvas"), false);
    radio(kLowBox, _("3D Low Box"), false);
    radio(kHighBox, _("3D High Box"), false);
    m_fileName = rows.Field(_("Filename:"), new QvtTextCtrl(this, wxID_ANY, _("Best_Drill_Ever"), wxDefaultPosition,
                                                             wxSize(112, 20), 0, wxDefaultValidator, "text"));
    rows.Caption(_("Location:"));
    m_locationLabel = rows.CentredCaption(wxString());
    myPropertiesButtonHalf* change = rows.Centred(new myPropertiesButtonHalf(this, wxID_ANY, _("Change")));
    myPropertiesButton* render = rows.Button(wxID_ANY, _("Render"));
    rows.Gap();
    // These marks must agree with the initial m_rangeChoice and m_sizeChoice. No setter runs here,
    // so opening the panel leaves the canvas and camera alone.
    for (int id : {kPlaybackRange, kCurrentFrame, kViewCurrent})
        Select(id);

    LayoutSections();
    Layout();
    UpdateToolDisplay();

    // One binding covers the ids 1000 to 1011; the unused 1003 and 1009 do no harm.
    Bind(wxEVT_RADIOBUTTON, &ToolRenderPanel::OnRadio, this, kWholeProduction, kHighBox);
    change->Bind(wxEVT_BUTTON, &ToolRenderPanel::OnChangeLocation, this);
    render->Bind(wxEVT_BUTTON, &ToolRenderPanel::OnRender, this);
}

// Undoes the resizing done by SetCaptureSize. A canvas that already has the noted size is left
// alone, without a refresh.
ToolRenderPanel::~ToolRenderPanel()
{
    GL_Window* canvas = RenderCanvas(m_tool);
    if (canvas && m_savedCanvasSize.IsFullySpecified() && canvas->GetClientSize() != m_savedCanvasSize) {
        canvas->SetClientSize(m_savedCanvasSize);
        if (ToolHost* host = m_tool.GetHost())
            host->RefreshDisplay();
    }
}

void ToolRenderPanel::Select(int id)
{
    if (mySkinRadioButton* radio = qvt::tools::ControlById(m_radios, id))
        radio->SetValue(true);
}

// Without a timeline the range keeps its former ends.
void ToolRenderPanel::SyncCaptureRangeFromPlayback()
{
    if (const TimelineModel* timeline = PerformerListSingleton::GetInstance()->GetTimeline()) {
        const TimeRange playback = timeline->GetPlaybackRange();
        m_range.SetStart(playback.GetStart());
        m_range.SetEnd(playback.GetEnd());
    }
}

void ToolRenderPanel::OnRadio(wxCommandEvent& event)
{
    const int id = event.GetId();
    Select(id);
    Update();
    // The choice rests on the order of the ids: 1005 (1280x720) fails the first test and passes
    // the second. A new button needs an id inside its group's span.
    if (id <= kPlaybackRange)
        SetCaptureRange(id);
    else if (id <= k1920x1080)
        SetCaptureSize(id);
    else
        SetViewPoint(id);
}

void ToolRenderPanel::SetCaptureRange(int id)
{
    m_rangeChoice = id;
    Select(id);
    // With 12 sets the range runs from (1, 0, 0) to (12, 0, 0).
    if (id == kWholeProduction) {
        m_range.SetStart(SetSubsetCount(1, 0, 0));
        m_range.SetEnd(SetSubsetCount(DrillSetListSingleton::GetInstance()->GetNumberOfSets(), 0, 0));
    } else {
        SyncCaptureRangeFromPlayback();
    }
}

void ToolRenderPanel::SetCaptureSize(int id)
{
    m_sizeChoice = id;
    Select(id);
    GL_Window* canvas = RenderCanvas(m_tool);
    // The choice is stored before this return, so Render finds it even if nothing was resized.
    // Current Frame keeps the size the canvas has now: chosen after 1280x720, it does not go back
    // to an earlier one.
    if (id == kCurrentFrame || !canvas)
        return;
    canvas->SetClientSize(RenderSettings::CaptureSize(id, canvas->GetClientSize()));
    m_tool.GetHost()->RefreshDisplay();
}

void ToolRenderPanel::SetViewPoint(int id)
{
    Select(id);
    ToolHost* host = m_tool.GetHost();
    GL_Window* canvas = RenderCanvas(m_tool);
    if (id == kViewCurrent || !host || !canvas)
        return;
    const int view = id == kWholeCanvas ? 702 : 701;
    VECTOR3 location;
    // Both boxes lie on x = 0 and look at the origin, the low one from about 21.1 units away, the
    // high one from about 30.5.
    if (id == kLowBox)
        location = VECTOR3(0.0f, -15.71f, 14.14f);
    else if (id == kHighBox)
        location = VECTOR3(0.0f, -21.49f, 21.62f);
    host->SetViewMode(view, false);
    // Applies the chosen size again after the view switch and before the zoom is worked out,
    // because the zoom depends on the final client size.
    SetCaptureSize(m_sizeChoice);
    Camera& camera = canvas->GetCamera();
    if (id == kWholeCanvas) {
        const Gui* field = Gui::GetInstance();
        const wxSize size = canvas->GetClientSize();
        camera.SetOrthoZoom(RenderSettings::WholeCanvasZoom(
            size.x, size.y, field->GetCanvasWidthFeet(), field->GetCanvasDepthFeet(),
            field->GetGridDistanceBetweenMajorLines(0), field->GetGridDistanceBetweenMajorLines(1)));
    }
    camera.SetLocationAndFocus(location, VECTOR3(0.0f, 0.0f, 0.0f));
    host->RefreshDisplay();
}

void ToolRenderPanel::SetLocation(const wxString& folder)
{
    m_location = folder;
    UpdateToolDisplay();
}

void ToolRenderPanel::OnChangeLocation(wxCommandEvent&)
{
    wxDirDialog dialog(nullptr, _("Choose input directory"), m_location, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST,
                       wxDefaultPosition, wxDefaultSize, "wxDirCtrl");
    if (dialog.ShowModal() == wxID_OK)
        SetLocation(dialog.GetPath());
    // The label's text may have changed with the folder, so the content is fitted again; this also
    // runs after a cancel.
    RefitContent();
}

void ToolRenderPanel::UpdateLocationLabel()
{
    qvt::show::ShowLabel(m_locationLabel, RenderSettings::LocationLabel(m_location));
    // The tooltip holds the full path, whatever form LocationLabel gives the visible text.
    m_locationLabel->SetToolTip(m_location);
}

void ToolRenderPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    UpdateLocationLabel();
    // Only the playback choice follows the timeline; a whole-production range must not be
    // overwritten by a refresh.
    if (m_rangeChoice == kPlaybackRange)
        SyncCaptureRangeFromPlayback();
}

int ToolRenderPanel::Render()
{
    GL_Window* canvas = RenderCanvas(m_tool);
    if (!canvas)
        return 0;
    PanelMain* main = m_tool.GetHost()->GetPanelMain();
    const DrillSetListSingleton::TimelineLink* timeline = DrillSetListSingleton::GetInstance()->GetTimelinePanel();
    // Without a timeline, any set and count maps to time 0.
    const auto timeOf = [timeline](int set, int count) {
        return timeline ? timeline->GetTimeForSetAndCount(set, count) : 0L;
    };
    const std::vector<long> times = RenderSettings::FrameTimes(m_range.GetStart(), m_range.GetEnd(), timeOf);
    const wxSize size = RenderSettings::CaptureSize(m_sizeChoice, canvas->GetClientSize());
    const int mode = main->GetDisplayMode();
    // The frames are drawn by the field's views: with the drill page shown there is nothing to record, and the
    // user is told so before any frame is asked for.
    if (mode == PanelMain::kDrillPage) {
        qvt::platform::GetPrompt().MessageBox(_("The printed page is not rendered to video. Show the 2D or 3D view, "
                                                "or choose another view point, then render again."),
                                              _("Render to Video"), wxOK | wxICON_INFORMATION);
        return 0;
    }
    // The frames are played in the render mode.
    main->SetDisplayMode(PanelMain::kRender);
    RenderSettings::Outcome outcome;
    {
        // The inner block ends the playback before the old display mode is restored below.
        RenderPlayback playback(m_range);
        outcome = RenderSettings::Render(
            times, m_location, m_fileName->GetValue(), [&playback](long ms) { playback.ShowAt(ms); },
            [canvas, size] { return canvas->RenderFrame(size.x, size.y); });
    }
    main->SetDisplayMode(mode);
    m_tool.GetHost()->RefreshDisplay();
    // Shown after the mode is restored, so the user's own view stands behind the message. The
    // count of written frames is returned even then.
    if (!outcome.error.empty())
        qvt::platform::GetPrompt().MessageBox(outcome.error, _("Render to Video"), wxOK | wxICON_ERROR);
    return outcome.written;
}

void ToolRenderPanel::OnRender(wxCommandEvent&)
{
    Render();
}
