/*
 * Keeps the page's geometry, draw functions and text-box controls in step with the drill's current
 * set and subset. GetGeometry is the hub: it reloads the field frame and the subset's page view
 * into one shared geometry object, and the conversions, the centring and the selection square all
 * go through it. A subset nobody has framed is shown at a fitted view that is not stored until
 * something here changes its origin. While the panel lives it is registered with
 * PerformerListSingleton, through which the model asks for redraws; the destructor takes that
 * registration back.
 */
#include "views/DrillPanel.h"

#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PageFonts.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Groups.h"
#include "sets/Subset.h"
#include "views/DrillPanelGOFunction.h"
#include "views/HighlightTextCtrl.h"

#include <wx/bmpbndl.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/paper.h>
#include <wx/stdpaths.h>

#include <algorithm>

// How the model (undo actions, the performer list) reaches the page.
class DrillPanel::ModelLink : public DrillPageLink {
public:
    explicit ModelLink(DrillPanel& panel) : m_panel(panel) {}
    void RequestRedraw() override { m_panel.RequestRedraw(); }
    void LayoutTextBoxes() override { m_panel.LayoutTextBoxes(); }
    // Only a page on the screen takes the keyboard: one hidden behind the field view would hold every key.
    void TakeFocus() override
    {
        if (!m_panel.IsShownOnScreen())
            return;
        wxLogStatus("DrillPanel::TakeFocus SetFocus()");
        m_panel.SetFocus();
    }

private:
    DrillPanel& m_panel;
};

// The folder named by QUORVANT_RESOURCES, else the program's folder or the one above it (the build tree).
wxString DrillPanel::GetResourceFile(const wxString& relative)
{
    wxString folder;
    // The variable is taken at its word, with no look for a bitmaps folder, so a wrong value gives
    // paths that do not exist.
    if (wxGetEnv("QUORVANT_RESOURCES", &folder) && !folder.empty())
        return folder + "/" + relative;
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    for (wxString dir : {program.GetPath(), program.GetPath() + "/.."}) {
        if (wxDirExists(dir + "/bitmaps"))
            return dir + "/" + relative;
    }
    // Neither folder held bitmaps, so this path may name nothing; LoadBitmap tests for the file
    // before it reads it.
    return program.GetPath() + "/" + relative;
}

namespace {

// Gives an invalid bitmap for a missing file, so whoever draws it has to test IsOk first.
wxBitmap LoadBitmap(const wxString& relative, wxBitmapType type)
{
    const wxString path = DrillPanel::GetResourceFile(relative);
    if (!wxFileExists(path))
        return wxBitmap();
    // Keeps a damaged image from raising log messages; logging comes back when the function
    // returns.
    wxLogNull quiet;
    return wxBitmap(path, type);
}

} // namespace

// The timer entry takes wxID_ANY, so it answers every timer owned by the panel, and a second one
// would reach OnTimer too.
wxBEGIN_EVENT_TABLE(DrillPanel, wxPanel)
    EVT_ERASE_BACKGROUND(DrillPanel::OnEraseBackground)
    EVT_LEFT_DOWN(DrillPanel::LeftMouseDown)
    EVT_LEFT_UP(DrillPanel::OnLeftMouseUp)
    EVT_MIDDLE_DOWN(DrillPanel::MiddleMouseDown)
    EVT_RIGHT_DOWN(DrillPanel::RightMouseDown)
    EVT_RIGHT_UP(DrillPanel::OnRightMouseUp)
    EVT_MOTION(DrillPanel::OnMouseMotion)
    EVT_LEAVE_WINDOW(DrillPanel::OnMouseLeave)
    EVT_MOUSEWHEEL(DrillPanel::OnMouseWheel)
    EVT_PAINT(DrillPanel::OnPaint)
    EVT_SET_FOCUS(DrillPanel::OnSetFocus)
    EVT_TIMER(wxID_ANY, DrillPanel::OnTimer)
    EVT_SIZE(DrillPanel::Reshape)
wxEND_EVENT_TABLE()

DrillPanel::DrillPanel(wxWindow* parent)
    : m_drawFunctions(std::make_unique<Groups>(true)), m_layoutTimer(this), m_inputWindow(MakeInputWindow()),
      m_input(std::make_unique<qvt::views::DrillPageInput>(*m_inputWindow))
{
    // Tells wxWidgets that the paint handler covers the whole background, so the window is not
    // erased first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS, "DrillPanel");
    ClearDrawFunctions();
    // A provisional size, so that the geometry holds a layout before the window has been given its
    // real one.
    ComputePageLayout(wxSize(800, 600));
    // The text boxes' controls are children of the page.
    Bind(wxEVT_TEXT, &DrillPanel::OnTextBoxText, this, DrillTextCtrlObj::kTextCtrlId);
    // The performer list gets only a raw pointer, so the link must stay alive until the destructor
    // has unregistered it.
    m_modelLink = std::make_unique<ModelLink>(*this);
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    performers->SetDrillPanel(this);
    performers->SetDrillPageLink(m_modelLink.get());
}

DrillPanel::~DrillPanel()
{
    m_layoutTimer.Stop();
    // The notes control is unbound here because an event from it after this point would call a
    // handler on a panel already being destroyed.
    if (m_notesCtrl)
        m_notesCtrl->Unbind(wxEVT_TEXT, &DrillPanel::OnNotesText, this);
    ClearDrawFunctions();
    // Asks HasInstance first, so that closing down does not create the performer list again just
    // to unregister from it.
    PerformerListSingleton* performers =
        PerformerListSingleton::HasInstance() ? PerformerListSingleton::GetInstance() : nullptr;
    // Another panel may have registered itself since; its entry is then left in place.
    if (performers && performers->GetDrillPanel() == this) {
        performers->SetDrillPanel(nullptr);
        performers->SetDrillPageLink(nullptr);
    }
}

void DrillPanel::prv_LoadPageBitmaps()
{
    if (m_pageBitmapsLoaded)
        return;
    // Set before the loading, so a missing picture is looked for once and not again at each call.
    m_pageBitmapsLoaded = true;
    m_deskTexture = LoadBitmap("bitmaps/Desk_Texture.jpg", wxBITMAP_TYPE_JPEG);
    m_logo = LoadBitmap("bitmaps/Quorvant.png", wxBITMAP_TYPE_PNG);
}

wxFont DrillPanel::prv_BaseFont() const
{
    if (qvt::misc::IsChineseInterface())
        return qvt::misc::MakeCjkPageFont(20);
    // Made once: a font of a pixel height is found by measuring it at one point size after another.
    static const wxFont base(wxFontInfo(wxSize(0, 20)).Family(wxFONTFAMILY_SWISS));
    return base;
}

namespace {

// Whether the subset's page view is still the one every subset starts with (nobody zoomed, panned or fitted it).
bool HasUnframedPageView(const Subset& subset)
{
    // Both comparisons are exact, and both must hold: a scale of 0.1 with a moved origin already
    // counts as framed.
    return subset.GetPrintUserScale() == std::make_pair(0.1, 0.1) && subset.GetPrintOrigin() == VECTOR2();
}

} // namespace

// ---- Page model -------------------------------------------------------------------------------------------------

namespace {

// A function-local static is built at its first use, so a source can be installed whatever the
// order in which other statics start.
std::function<PageSetupMm()>& PageSetupSource()
{
    static std::function<PageSetupMm()> source;
    return source;
}

}  // namespace

void DrillPanel::SetPageSetupSource(std::function<PageSetupMm()> source)
{
    PageSetupSource() = std::move(source);
}

// Asks the panel's own source first, then the one shared by all panels, then the print settings.
// The sizes stay upright and the orientation travels as a flag, so a caller that needs the turned
// sheet swaps the sides itself.
PageSetupMm DrillPanel::GetPageSetup() const
{
    if (m_pageSetup)
        return m_pageSetup();
    if (PageSetupSource())
        return PageSetupSource()();
    PageSetupMm setup;
    const wxPrintData& data = GlobalSettings::GetInstance()->GetPrintData();
    if (wxThePrintPaperDatabase) {
        if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())) {
            // The paper database counts in tenths of a millimetre: A4 is 2100 by 2970, which gives
            // 210 by 297. Paper it does not know leaves the default size of PageSetupMm.
            const wxSize tenths = paper->GetSize();
            setup.paperWidth = tenths.GetWidth() / 10.0;
            setup.paperHeight = tenths.GetHeight() / 10.0;
        }
    }
    setup.landscape = data.GetOrientation() == wxLANDSCAPE;
    return setup;
}

void DrillPanel::ComputePageLayout(const wxSize& size)
{
    // GetGeometry is called for more than its field: it also renews m_geometry before the layout
    // is computed.
    m_geometry.ComputePageLayout(size, GetPageSetup(), GetGeometry().GetField(), IsScreen());
}

// Each call rewrites the one m_geometry and returns a reference to it, so a kept reference sees
// later changes of subset or view. With no current subset the last view stays in place.
const DrillPageGeometry& DrillPanel::GetGeometry()
{
    const Gui* gui = Gui::GetInstance();
    PageFieldFrame field;
    field.halfWidth = gui->GetHalfSize().x;
    field.halfDepth = gui->GetHalfSize().y;
    field.majorDepthFeet = gui->GetGridDistanceBetweenMajorLines(1);
    field.canvasOrigin = gui->GetCanvasOrigin();
    m_geometry.SetField(field);
    if (const Subset* subset = prv_CurrentSubset()) {
        PageView view;
        view.sx = subset->GetPrintUserScale().first;
        view.sy = subset->GetPrintUserScale().second;
        view.origin = subset->GetPrintOrigin();
        // A page nobody has framed yet (every subset but a new drill's first, every set of a drill written without
        // a page view) shows the whole field in the middle of its area, on the screen and on paper: drawn at the
        // view it stores, the field ran off the area's right edge. What the subset stores is left alone.
        if (HasUnframedPageView(*subset)) {
            // The fitted scale is handed to the geometry before it is asked for the centred
            // origin, so that the origin is worked out with the new scale and not with the view of
            // an earlier call.
            view.sx = view.sy = FitScale();
            m_geometry.SetView(view);
            view.origin = m_geometry.GetCentredOrigin();
        }
        m_geometry.SetView(view);
    }
    return m_geometry;
}

double DrillPanel::FitScale()
{
    return Gui::GetInstance()->GetFieldType() == FIELD_CUSTOM ? 0.1 : 0.07;
}

DrillSet* DrillPanel::GetDrillSet() const
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // Null while the drill has no sets; the callers here test for it.
    return sets->GetNumberOfSets() > 0 ? sets->GetDrillSetAt(m_set) : nullptr;
}

Subset* DrillPanel::prv_CurrentSubset()
{
    DrillSet* set = GetDrillSet();
    return set ? set->GetSubset(-1) : nullptr;
}

// Stores the fitted view an unframed subset is shown at. Without this, a change of origin alone
// would make the subset count as framed, and a field shown at 0.07 would jump to its stored scale
// of 0.1.
void DrillPanel::prv_KeepShownView()
{
    Subset* subset = prv_CurrentSubset();
    if (!subset || !HasUnframedPageView(*subset))
        return;
    const PageView shown = GetGeometry().GetView();
    subset->SetPrintUserScale(shown.sx, shown.sy);
    subset->SetPrintOrigin(shown.origin);
}

void DrillPanel::CenterField()
{
    // Taken before the view is stored, then written over the origin that prv_KeepShownView saved;
    // the scale it saved remains.
    const VECTOR2 origin = GetGeometry().GetCentredOrigin();
    prv_KeepShownView();
    if (Subset* subset = prv_CurrentSubset())
        subset->SetPrintOrigin(origin);
    Refresh(true);
}

// Unlike CenterField this asks for no repaint, so the caller has to.
void DrillPanel::CentrePageOn(const VECTOR2& centre)
{
    const VECTOR2 origin = GetGeometry().CentrePageOn(centre);
    prv_KeepShownView();
    if (Subset* subset = prv_CurrentSubset())
        subset->SetPrintOrigin(origin);
}

wxRect DrillPanel::FieldRectToCanvasRect(float x1, float y1, float x2, float y2)
{
    return GetGeometry().FieldRectToCanvasRect(x1, y1, x2, y2);
}

wxRect DrillPanel::FieldRectToPanelRect(float x1, float y1, float x2, float y2)
{
    return GetGeometry().FieldRectToPanelRect(x1, y1, x2, y2);
}

// ---- Flags, lock icon, tools --------------------------------------------------------------------------------------

void DrillPanel::ToggleLock()
{
    m_locked = !m_locked;
    Refresh();
}

bool DrillPanel::IsPointInLockIcon(const wxPoint& point) const
{
    // The icon takes no hits while the panel draws for paper, whatever rectangle is left from the
    // screen.
    if (m_pdf || m_printing)
        return false;
    return m_lockIconRect.Contains(point);
}

wxRect DrillPanel::GetLockIconRefreshRect() const
{
    if (m_pdf || m_printing || m_lockIconRect.IsEmpty())
        return wxRect();
    // Works on a copy, since Inflate changes the rectangle it is called on. Ten pixels go on each
    // side: 24 wide becomes 44.
    return wxRect(m_lockIconRect).Inflate(10);
}

// ---- Draw functions -------------------------------------------------------------------------------------------------

void DrillPanel::AddDrawFunction(const std::string& name, std::function<void(DrillPanel&, wxDC&)> function)
{
    m_drawFunctions->AddObjectToGroup(std::make_shared<DrillPanelGOFunction>(std::move(function), name), kDrawGroup);
}

void DrillPanel::RemoveDrawFunction(const std::string& name)
{
    // The test also covers a missing group, so removing a name that was never added does nothing.
    if (HasDrawFunction(name))
        m_drawFunctions->RemoveFromGroup(name, kDrawGroup, true);
}

bool DrillPanel::HasDrawFunction(const std::string& name) const
{
    const Group* group = m_drawFunctions->GetGroup(kDrawGroup);
    return group && group->HasMember(name);
}

void DrillPanel::ClearDrawFunctions()
{
    if (m_drawFunctions->GetGroup(kDrawGroup))
        m_drawFunctions->DeleteGroup(kDrawGroup, true);
}

void DrillPanel::ShowSelectionSquare(bool show)
{
    // The presence of this draw function is the only record that the square is shown;
    // GetSelectionSquareRect relies on it. The lambda captures nothing and is handed the panel
    // when it draws.
    if (show)
        AddDrawFunction(kSelectionSquare, [](DrillPanel& panel, wxDC& dc) { panel.prv_DrawSelectionSquare(dc); });
    else
        RemoveDrawFunction(kSelectionSquare);
}

wxRect DrillPanel::GetSelectionSquareRect()
{
    if (m_printing || !HasDrawFunction(kSelectionSquare))
        return wxRect();
    const PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    const DrillPageGeometry& geometry = GetGeometry();
    // The square is drawn in canvas units under the field transform; the refresh needs page pixels.
    const VECTOR3 a = geometry.FieldToPanel(performers->GetMouseDownPoint());
    const VECTOR3 b = geometry.FieldToPanel(performers->GetMousePoint());
    const int grow = 12;
    // A drag may run in any direction, so the corners are sorted first. For x from 100 back to 40
    // the left is 28 and the right 112, the margin leaving room for the outline.
    const int left = static_cast<int>(std::min(a.x, b.x)) - grow;
    const int top = static_cast<int>(std::min(a.y, b.y)) - grow;
    const int right = static_cast<int>(std::max(a.x, b.x)) + grow;
    const int bottom = static_cast<int>(std::max(a.y, b.y)) + grow;
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// ---- Redraws and text-box controls ----------------------------------------------------------------------------------

void DrillPanel::RequestRedraw()
{
    // Refresh only marks the page as stale; Update then paints it before the call returns.
    Refresh(true);
    Update();
}

// Moves each text box to where its field rectangle now falls on the page, then paints once with
// the controls visible and hides them again. The boxes keep their positions in field units, so
// this has to run again after the view or the page layout changes.
void DrillPanel::LayoutTextBoxes()
{
    DrillSet* set = GetDrillSet();
    TextCtrlList* boxes = set ? set->GetTextCtrlList(-1) : nullptr;
    if (!boxes)
        return;
    for (DrillTextCtrlObj& box : *boxes) {
        const VECTOR2 a = box.GetWidgetExpand().GetMinCorner();
        const VECTOR2 b = box.GetWidgetExpand().GetMaxCorner();
        // The corners are passed with the larger field y first.
        const wxRect rect = FieldRectToPanelRect(a.x, b.y, b.x, a.y);
        box.SetRect(rect);
        // The font has a pixel height, which covers a different field length at each zoom, so it
        // is converted anew here.
        box.SetFontFieldSize(PanelToFieldLength(static_cast<float>(box.GetFont().GetPixelSize().GetHeight())));
        if (wxTextCtrl* control = box.GetTextCtrl()) {
            control->SetSize(rect);
            control->Show(true);
        }
    }
    Refresh(false);
    // Must come before the loop that hides the controls: a paint left for later would find them
    // hidden already.
    Update();
    for (DrillTextCtrlObj& box : *boxes)
        if (wxTextCtrl* control = box.GetTextCtrl())
            control->Show(false);
}

void DrillPanel::InvalidateFieldBitmap()
{
    // The flag and both bitmaps go together, so no picture of the old field can outlast the
    // others.
    m_fieldBitmapValid = false;
    m_fieldBitmap = wxBitmap();
    m_fieldGraphicsBitmap = wxGraphicsBitmap();
}
