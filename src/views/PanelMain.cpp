#include "views/PanelMain.h"

#include "field/Gui.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FieldServices.h"
#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "views/DrillPanel.h"
#include "views/Camera.h"
#include "views/GL_Window.h"

#include <wx/log.h>
#include <wx/sizer.h>

namespace {

int CurrentCanvasTexture()
{
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    return settings ? settings->GetCanvasTexture() : 0;
}

} // namespace

PanelMain::PanelMain(wxWindow* parent)
    : wxPanel(parent, kWindowId, wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE, "panel")
{
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().MinRGBA(8, 8, 8, 8).DoubleBuffer().Depth(24).EndList();
    m_canvas = new GL_Window(this, attributes, wxID_ANY, wxPoint(0, 0), wxSize(800, 600),
                             wxCLIP_CHILDREN | wxBORDER_NONE, "myGLCanvas");
    m_drillPanel = new DrillPanel(this);
    PerformerListSingleton::GetInstance()->SetDrillPanel(m_drillPanel);
    m_drillPanel->Hide();
    m_sizer->Add(m_canvas, 1, wxEXPAND, 0);
    m_sizer->Add(m_drillPanel, 1, wxEXPAND, 0);
    SetSizer(m_sizer);
}

PanelMain::~PanelMain()
{
    if (PerformerListSingleton::HasInstance() && PerformerListSingleton::GetInstance()->GetDrillPanel() == m_drillPanel)
        PerformerListSingleton::GetInstance()->SetDrillPanel(nullptr);
}

void PanelMain::SetLink(qvt::views::ToolLink* link)
{
    m_link = link;
    m_canvas->SetLink(link);
    m_drillPanel->SetToolLink(link);
}

void PanelMain::Initialize()
{
    wxLogStatus("PanelMain::Initialize");
    Show();
    m_canvas->Show();
    Layout();
    m_canvas->InitGL(this);
    Gui* gui = Gui::GetInstance();
    // The slow textures and the scenery come with the paint after the first (GL_Window::OnIdle): the program
    // shows sooner.
    gui->DeferSlowTextures();
    {
        // The defaults and the display mode each rebuild the grid and the field: their lists compile once, after
        // both.
        Gui::ListRebuildHold once(*gui);
        gui->InitializeGL();
        // The field state may predate the frame that makes rubber bands.
        if (!gui->GetSelection())
            gui->SetSelectionType(gui->GetSelectionType());
        wxLogStatus("PanelMain::Initialize SetDisplayMode");
        SetDisplayMode(m_displayMode);
    }
    // The top view opens on the middle of the field, whatever size the window came up at.
    m_canvas->GetCamera().SetFocus(VECTOR3(0.0f, 0.0f, 0.0f));

    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (sets->GetNumberOfSets() == 0)
        sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    m_drillPanel->SetDrillSet(1);
    if (Subset* first = sets->GetSubset(1, 0)) {
        first->SetPrintUserScale(DrillPanel::FitScale(), DrillPanel::FitScale());
    }
    m_drillPanel->ComputePageLayout(wxSize(800, 600));
    m_drillPanel->CenterField();
    wxLogStatus("PanelMain::Initialize Done.");
}

void PanelMain::SetDisplayMode(int mode)
{
    const int textureBefore = CurrentCanvasTexture();
    // The canvas editor frames the canvas in the top view's camera; the view the writer had comes back after.
    if (m_displayMode == kCanvasEditor && mode != kCanvasEditor)
        m_canvas->GetCamera().PopState();
    else if (m_displayMode != kCanvasEditor && mode == kCanvasEditor)
        m_canvas->GetCamera().PushState();
    switch (mode) {
    case kRender:
    case kDrillPage:
        m_displayMode = mode;
        break;
    case kPerspective:
    case kTopView:
        m_displayMode = mode;
        m_canvas->SetCameraViewType(mode);
        prv_RebuildField();
        break;
    case kCanvasEditor:
        m_displayMode = mode;
        m_canvas->SetCameraViewType(kTopView);
        prv_RebuildField();
        break;
    case kModelView:
        m_displayMode = kPerspective;
        m_canvas->SetCameraViewType(kModelView);
        prv_RebuildField();
        break;
    default:
        m_displayMode = mode;
        m_canvas->SetCameraViewType(kTopView);
        prv_RebuildField();
        break;
    }
    if (m_link)
        m_link->SetDisplayMode(m_displayMode);
    if (CurrentCanvasTexture() != textureBefore)
        qvt::GetFieldServices().CreateSkyboxTextures();
}

void PanelMain::prv_RebuildField()
{
    // Grid and field compile in the display settings of the view that is current now.
    qvt::FieldServices& field = qvt::GetFieldServices();
    field.CreateGrid();
    field.CreateField();
}

void PanelMain::SetViewMode(int mode)
{
    if (mode == kDrillPage) {
        m_canvas->Hide();
        m_drillPanel->Show();
    } else if (mode >= kPerspective && mode <= kModelView) {
        m_drillPanel->Hide();
        m_canvas->Show();
    }
    SetDisplayMode(mode);
    if (m_link)
        m_link->UpdateToggleToolbar();
    m_sizer->Layout();
    UpdateViews();
}

void PanelMain::UpdateViews()
{
    prv_StepPlayback();
    // Playback's framing ends with playback, whether or not the field view paints before the next look at it.
    if (!PerformerListSingleton::GetInstance()->IsPlaying())
        m_canvas->GetCamera().ResetFit();
    if (m_displayMode == kDrillPage) {
        m_drillPanel->Refresh(true);
        return;
    }
    m_canvas->Refresh(false);
    m_canvas->Update();
}

void PanelMain::prv_StepPlayback()
{
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (!performers->IsPlaying())
        return;
    if (m_displayMode == kRender)
        m_playbackClock += 33;  // rendering advances by fixed frames, whatever the real time
    else
        m_playbackClock = PerformerListSingleton::GetPlaybackClockNow();
    performers->update(m_playbackClock);
}

void PanelMain::Zoom(float step)
{
    if (m_displayMode == kDrillPage)
        m_drillPanel->Zoom(step);
    else if (m_displayMode == kPerspective || m_displayMode == kTopView || m_displayMode == kRender)
        m_canvas->Zoom(step, -1, -1);
}

void PanelMain::ResetCanvasHover()
{
    m_canvas->ResetHover();
}
