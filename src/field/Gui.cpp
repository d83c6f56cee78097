// The field state: lifetime, initialisation, reset, rebuilds and colours.

#include "field/Gui.h"

#include "field/BullPen.h"
#include "field/CanvasGridIterator.h"
#include "field/CanvasGridNumbering.h"
#include "field/EquipmentTexture.h"
#include "field/FigureBatch.h"
#include "figures/PosedFigures.h"
#include "field/GuiPerformerServices.h"
#include "field/MarkerAtlas.h"
#include "field/ScreenScale.h"
#include "field/SpriteBatch.h"
#include "field/VenueProps.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FieldServices.h"
#include "foundation/GLContext.h"
#include "foundation/GlobalSettings.h"
#include "foundation/InstalledServices.h"
#include "foundation/ProgramServices.h"
#include "performers/PerformerMarker.h"

#include <wx/log.h>

#include <algorithm>
#include <utility>

#include <GL/gl.h>

Gui* Gui::s_instance = nullptr;
// Static, so shared by successive instances. InitializeGL and PrepareGL clear it just before the
// texture set-up, and without a GL context it stays true, which is how PrepareGL knows the
// textures are still owed.
bool Gui::s_loadTexturesOnce = true;
Gui::ActiveTextureFn Gui::glActiveTextureARB = nullptr;
Gui::ActiveTextureFn Gui::glClientActiveTextureARB = nullptr;

namespace {

// What the lower model asks of the field state.
class GuiFieldServices : public qvt::FieldServices {
public:
    explicit GuiFieldServices(Gui& gui) : m_gui(gui) {}

    void CreateSkyboxTextures() override { m_gui.CreateSkyboxTextures(); }
    void CreateField() override { m_gui.CreateField(); }
    void CreateGrid() override { m_gui.CreateGrid(); }
    VECTOR3 SnapToGrid(const VECTOR3& point) const override { return m_gui.SnapToGrid(point); }
    float GetGridMinorDistance(int axis) const override { return m_gui.GetGridMinorDistance(axis); }
    int GetEquipmentTextureId(const wxString& name) const override { return m_gui.GetEquipmentTextureId(name); }
    wxString GetEquipmentTextureName(int id) const override { return m_gui.GetEquipmentTextureName(id); }
    void DrawMarble(Marble colour, const VECTOR3& position) override
    {
        switch (colour) {
        case Marble::Blue: m_gui.DrawBlueMarble(position); break;
        case Marble::Green: m_gui.DrawGreenMarble(position); break;
        case Marble::Orange: m_gui.DrawOrangeMarble(position); break;
        case Marble::Red: m_gui.DrawRedMarble(position); break;
        case Marble::Yellow: m_gui.DrawYellowMarble(position); break;
        }
    }
    // The performers' shapes keep a least on-screen size in the top views.
    void DrawPerformerMarker(const wxString& name) override
    {
        Scaled(qvt::field::PerformerMarkerScale(), [&] { m_gui.DrawPerformerMarker(name, VECTOR3()); });
    }
    void DrawGLChars(const wxString& text) override
    {
        Scaled(qvt::field::LabelGlyphScale(), [&] { m_gui.DrawGLChars(text); });
    }
    void DrawLabelText(const wxString& text, const VECTOR4& colour) override
    {
        Scaled(qvt::field::LabelGlyphScale(), [&] { m_gui.DrawLabelText(text, colour); });
    }
    void DrawHighlightCircle() override
    {
        Scaled(qvt::field::PerformerMarkerScale(), [&] { m_gui.DrawHighlightCircle(); });
    }
    void DrawHighlightDiamond() override
    {
        Scaled(qvt::field::PerformerMarkerScale(), [&] { m_gui.DrawHighlightDiamond(); });
    }
    void DrawDot() override { m_gui.DrawDot(); }
    void DrawFocusMarker() override { m_gui.DrawHighlightTriangle(); }

private:
    template <typename Draw>
    static void Scaled(float factor, const Draw& draw)
    {
        // At factor 1 the matrix stack is left alone, which spares each marker and label a push
        // and a pop.
        if (factor == 1.0f) {
            draw();
            return;
        }
        glPushMatrix();
        // Scales about the current origin, so a marker grows around its own position. z keeps its
        // scale, so heights do not change.
        glScalef(factor, factor, 1.0f);
        draw();
        glPopMatrix();
    }

    Gui& m_gui;
};

VECTOR4 Grey(int level)
{
    const float v = static_cast<float>(level) / 255.0f;
    return VECTOR4(v, v, v, 1.0f);
}

} // namespace

Gui* GetGui()
{
    return Gui::GetInstance();
}

Gui* Gui::GetInstance()
{
    // The pointer is set only after the constructor returns. Nothing the constructor runs may call
    // GetGui or GetInstance: it would find null and start building another instance.
    if (!s_instance)
        s_instance = new Gui();
    return s_instance;
}

void Gui::DestroyInstance()
{
    // During the destructor the pointer still names the object being destroyed, so a GetGui call
    // made then gets that object, not a new one.
    delete s_instance;
    s_instance = nullptr;
}

Gui::Gui()
    : bullPen(std::make_shared<BullPen>()), globalSettings(GlobalSettings::GetInstance())
{
    wxLogStatus("Gui::Gui()");
    selection = qvt::GetProgramServices().CreateSelection(selectionType);
    // Depth is passed 0 and width 1, the reverse of the grid distance and division arrays, where
    // index 0 is the width.
    gridIteratorDepth = std::make_unique<CanvasGridIterator>(*this, 0);
    gridIteratorWidth = std::make_unique<CanvasGridIterator>(*this, 1);
    gridNumbering = std::make_unique<CanvasGridNumbering>();
    m_fieldServices =
        std::make_unique<qvt::OwnedServices<qvt::FieldServices>>(std::make_unique<GuiFieldServices>(*this));
    // The lambda reads the member at each call. The camera is still null here, and SetCamera can
    // change it at any time, so a copy of the pointer would go stale.
    venueProps = std::make_unique<VenueProps>(globalSettings, [this]() -> const ViewCamera* { return camera; });
    qvt::field::InstallGuiPerformerServices();
}

Gui::~Gui()
{
    wxLogStatus("Gui::~Gui()");
    // Withdrawn first, so that the lower model cannot reach this object through the services while
    // its members are being taken down.
    m_fieldServices.reset();
    prv_ReleaseGL();
    equipmentTextures.clear();
    fontLarge.reset();
    fontSmall.reset();
    selection.reset();
    mapPerformerMarkers.clear();
    venueProps.reset();
}

void Gui::InitializeGL()
{
    prv_BackdropChanged();
    prv_FetchEntryPoints();
    canvasFilePath = "NONE";
    fontLarge.reset();
    fontSmall.reset();
    // The fonts were dropped just above. From here on the getters may make them, each at its first
    // use.
    m_fontsAsked = true;
    // Half extents in field units: 18 * 20 = 360 ft wide and 8 * 20 = 160 ft deep.
    halfSize[0] = 18.0f;
    halfSize[1] = 8.0f;
    fieldScale = 1.0f;
    gridType = 600;
    prv_LoadContent();
    // Textures load once per instance, and only where there is a context to hold them.
    if (s_loadTexturesOnce && qvt::gl::HasCurrentContext()) {
        s_loadTexturesOnce = false;
        prv_SetUpTextures();
    }
    gridDistanceBetweenMajorLines[0] = gridDistanceBetweenMajorLines[1] = 7.5f;
    gridDivisionsBetweenMajorLines[0] = gridDivisionsBetweenMajorLines[1] = 4;
    SetFieldType(FIELD_COLLEGE, true);
    snapType = SNAP_ONE_STEP;
    snapToGrid = true;
    prv_GenerateLists();
    ResetPrintColours();
    // This reset and the paper one each end in CreateGrid and CreateField. With the list names in
    // place and a context current, each compiles both lists again, unless a ListRebuildHold
    // gathers the requests into one compile.
    ResetCanvasColours();
    ResetPaperColours();
    lineWidth = 12;
    lightingType = LIGHTING_ON;
}

void Gui::PrepareGL()
{
    // Safe to call before every draw: it returns at once without a context, or when the textures
    // are loaded and the field list exists. Either one missing is enough to go on.
    if (!prv_CanBuildGL() || (!s_loadTexturesOnce && fieldList != 0))
        return;
    if (s_loadTexturesOnce) {
        s_loadTexturesOnce = false;
        prv_SetUpTextures();
    }
    // The lists must have names before the two calls below, which compile a list only when its
    // name is not 0.
    prv_GenerateLists();
    CreateGrid();
    CreateField();
}

const wxFont* Gui::GetFontLarge() const
{
    // Made inside a const getter, hence the mutable member. InitializeGL and Reset destroy the
    // font, so a caller must not keep the pointer across them.
    if (!fontLarge && m_fontsAsked)
        fontLarge = std::make_unique<wxFont>(wxFontInfo(wxSize(0, 80)).Family(wxFONTFAMILY_SWISS).Bold());
    return fontLarge.get();
}

const wxFont* Gui::GetFontSmall() const
{
    if (!fontSmall && m_fontsAsked)
        fontSmall = std::make_unique<wxFont>(wxFontInfo(wxSize(0, 28)).Family(wxFONTFAMILY_SWISS).Bold());
    return fontSmall.get();
}

void Gui::Reset()
{
    prv_DeleteLists();
    fontLarge.reset();
    fontSmall.reset();
    // Turned off until InitializeGL, called at the end, sets it again; a getter called in between
    // returns null.
    m_fontsAsked = false;
    ClearFloorTexture();
    floorBitmap = wxNullBitmap;
    floorTexturePath.clear();
    isUsingTexture = false;
    // The extent is the used fraction of the texture, so 1 stands for the whole of it.
    floorTextureExtent[0] = floorTextureExtent[1] = 1.0f;
    InitializeGL();
}

void Gui::CreateGrid()
{
    // The lines are recomputed at once, even under a hold or without a context; only the display
    // list waits.
    gridIteratorDepth->Calculate();
    gridIteratorWidth->Calculate();
    if (m_listHolds > 0)
        m_gridListStale = true;
    else if (prv_CanBuildGL() && gridList != 0)
        prv_CompileGridList();
    // Counted up on every call, even when the list was only noted as stale, so that a kept picture
    // of the old grid is not taken for the present one.
    prv_BackdropChanged();
}

void Gui::CreateField()
{
    if (m_listHolds > 0)
        m_fieldListStale = true;
    else if (prv_CanBuildGL() && fieldList != 0)
        prv_CompileFieldList();
    prv_BackdropChanged();
}

Gui::ListRebuildHold::ListRebuildHold(Gui& gui)
    : m_gui(gui)
{
    // Holds are counted, so they nest: with two standing, the end of the inner one brings the
    // count to 1 and compiles nothing, and the end of the outer one compiles. A hold refers to the
    // Gui in its destructor and must not outlive it.
    ++m_gui.m_listHolds;
}

Gui::ListRebuildHold::~ListRebuildHold()
{
    if (--m_gui.m_listHolds > 0)
        return;
    // Both notes are taken and cleared before the context is checked, so without a context the
    // requests are dropped, not carried to a later hold. PrepareGL compiles both lists itself when
    // the field list does not exist yet.
    const bool grid = std::exchange(m_gui.m_gridListStale, false);
    const bool field = std::exchange(m_gui.m_fieldListStale, false);
    if (!m_gui.prv_CanBuildGL())
        return;
    if (grid && m_gui.gridList != 0)
        m_gui.prv_CompileGridList();
    if (field && m_gui.fieldList != 0)
        m_gui.prv_CompileFieldList();
}

bool Gui::prv_CanBuildGL() const
{
    return qvt::gl::HasCurrentContext();
}

void Gui::SetUsingTexture(bool on)
{
    // Set before the rebuild, so that the field list is compiled from the new value.
    isUsingTexture = on;
    CreateField();
}

// ---- Colours ----------------------------------------------------------------------------------------------

wxColour Gui::GetColour(int code) const
{
    // Splits the screen codes (401 to 409) from the print codes (411 and up). COLOUR_ALL_LINES
    // names no single colour and takes the default branch, like an unknown code below 410.
    if (code < 410) {
        VECTOR4 colour;
        switch (code) {
        case COLOUR_MAJOR: colour = canvasColors.majorColor; break;
        case COLOUR_HASHES: colour = canvasColors.hashColor; break;
        case COLOUR_MINOR: colour = canvasColors.minorColor; break;
        case COLOUR_STEP: colour = canvasColors.stepColor; break;
        case COLOUR_CANVAS: colour = canvasColors.canvasColor; break;
        default: break;
        }
        const wxColour rgba = colour.GetWxColour();
        return wxColour(rgba.Red(), rgba.Green(), rgba.Blue(), wxALPHA_OPAQUE);
    }
    switch (code) {
    case COLOUR_PRINT_MAJOR: return printColors.majorColor.GetWxColour();
    case COLOUR_PRINT_MINOR: return printColors.minorColor.GetWxColour();
    case COLOUR_PRINT_STEP: return printColors.stepColor.GetWxColour();
    case COLOUR_PRINT_FIELD_NUMBERS: return printColors.fieldNumbersColor.GetWxColour();
    default: return wxColour();
    }
}

void Gui::SetColour(int code, const wxColour& colour)
{
    switch (code) {
    case COLOUR_MAJOR:
    case COLOUR_HASHES:
    case COLOUR_MINOR:
    case COLOUR_STEP:
    case COLOUR_ALL_LINES:
    case COLOUR_CANVAS:
        // The screen codes go through the VECTOR4 overload, which also rebuilds grid and field.
        // The bytes become fractions, 128 giving about 0.502, and the colour's own alpha is
        // replaced by 1.
        SetColour(code, VECTOR4(colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f));
        break;
    case COLOUR_PRINT_MAJOR: printColors.majorColor.SetFromWxColour(colour); break;
    case COLOUR_PRINT_MINOR: printColors.minorColor.SetFromWxColour(colour); break;
    case COLOUR_PRINT_STEP: printColors.stepColor.SetFromWxColour(colour); break;
    case COLOUR_PRINT_FIELD_NUMBERS: printColors.fieldNumbersColor.SetFromWxColour(colour); break;
    default: break;
    }
}

void Gui::SetColour(int code, const VECTOR4& colour)
{
    switch (code) {
    case COLOUR_MAJOR: canvasColors.majorColor = colour; break;
    case COLOUR_HASHES: canvasColors.hashColor = colour; break;
    case COLOUR_MINOR: canvasColors.minorColor = colour; break;
    case COLOUR_STEP: canvasColors.stepColor = colour; break;
    case COLOUR_ALL_LINES:
        canvasColors.majorColor = canvasColors.hashColor = canvasColors.minorColor = canvasColors.stepColor = colour;
        break;
    case COLOUR_CANVAS: canvasColors.canvasColor = colour; break;
    default: break;
    }
    // Reached for unhandled codes too: a print code given to this overload changes no colour but
    // still rebuilds both.
    CreateGrid();
    CreateField();
}

void Gui::ResetPaperColours()
{
    paperColors.canvasColor.Set(1.0f, 0.957f, 0.902f, 1.0f);
    paperColors.hashColor.Set(0.544f, 0.564f, 0.611f, 1.0f);
    paperColors.majorColor.Set(0.594f, 0.614f, 0.661f, 1.0f);
    paperColors.minorColor.Set(0.65f, 0.65f, 0.792f, 1.0f);
    paperColors.stepColor.Set(0.65f, 0.65f, 0.792f, 1.0f);
    CreateGrid();
    CreateField();
}

void Gui::ResetCanvasColours()
{
    canvasColors.canvasColor.Set(0.45f, 0.5f, 0.12f, 1.0f);
    canvasColors.hashColor.Set(1.0f, 1.0f, 1.0f, 1.0f);
    canvasColors.majorColor.Set(1.0f, 1.0f, 1.0f, 1.0f);
    canvasColors.minorColor.Set(0.055f, 0.29f, 0.043f, 1.0f);
    canvasColors.stepColor.Set(0.176f, 0.36f, 0.094f, 1.0f);
    CreateGrid();
    CreateField();
}

void Gui::ResetPrintColours()
{
    // Greys from byte levels, 140 becoming about 0.549. No rebuild follows, just as when SetColour
    // changes a print colour.
    printColors.fieldNumbersColor = Grey(140);
    printColors.majorColor = Grey(110);
    printColors.minorColor = Grey(140);
    printColors.stepColor = Grey(170);
}

// ---- Equipment --------------------------------------------------------------------------------------------

EquipmentTexture* Gui::GetEquipmentTexture(int id) const
{
    // Searches the list as it stands, without reading the configuration; until prv_LoadContent has
    // run it finds nothing. When two entries share an id the first wins. The list keeps ownership
    // of the entry returned.
    for (const auto& entry : equipmentTextures)
        if (entry->id == id)
            return entry.get();
    return nullptr;
}

EquipmentTexture* Gui::GetEquipmentTextureByName(const wxString& name) const
{
    for (const auto& entry : equipmentTextures)
        if (entry->name == name)
            return entry.get();
    return nullptr;
}

wxString Gui::GetEquipmentMaterialPath(const wxString& item) const
{
    const EquipmentTexture* entry = GetEquipmentTextureByName(item);
    return entry ? entry->materialPath : wxString();
}

wxString Gui::GetEquipmentTextureName(int id) const
{
    const EquipmentTexture* entry = GetEquipmentTexture(id);
    return entry ? entry->name : wxString("None");
}

int Gui::GetEquipmentTextureId(const wxString& name) const
{
    const EquipmentTexture* entry = GetEquipmentTextureByName(name);
    // An unknown name gives 0, so 0 serves as the id for no equipment, as long as no entry uses
    // it.
    return entry ? entry->id : 0;
}

std::vector<EquipmentTexture*> Gui::GetEquipmentTexturesForModel(const wxString& figureName) const
{
    std::vector<EquipmentTexture*> list;
    const bool james = figureName == "James";
    const bool sally = figureName == "Sally";
    for (const auto& entry : equipmentTextures) {
        // A kind listed under a second id (the presets' flag line) is offered once, under its first.
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&entry](const EquipmentTexture* kind) { return kind->name == entry->name; });
        // Id 2000 itself belongs to neither figure. The name check looks only at entries already
        // accepted, so an entry of the same name in the other figure's range does not hide this
        // one.
        if (!listed && ((james && entry->id < 2000) || (sally && entry->id > 2000)))
            list.push_back(entry.get());
    }
    return list;
}

void Gui::TidyBullPen()
{
    if (!bullPen)
        return;
    // The order matters: the empty rows go first so that the layout can close their gaps, and the
    // names are given last, to the rows that remain.
    bullPen->prv_RemoveEmptyForms();
    bullPen->prv_LayoutForms();
    bullPen->prv_RenameForms();
}
