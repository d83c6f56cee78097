#pragma once
// The field state: the one object that knows the field or floor a drill is designed on: its kind and size, the
// hash lines, the grid with its spacing, alignment and numbering, snapping, the three colour sets, the floor
// image, the bull pen behind the field, and the GL resources of the field. It is also the owner of the figure
// models (its base, ModelControl).
//
// Units: one field unit is 10 feet; the origin is the centre of the field, x runs along the sidelines (width),
// y from the front sideline to the back one (depth). Extents are held as half extents in field units, grid
// distances between major lines in feet, alignment offsets in field units.
//
// GL work (display lists, textures) runs only while a GL context is current; without one the rebuilds are
// skipped and the view rebuilds on its first draw, so the model works and is tested without a window.

#include "field/CanvasColourSet.h"
#include "field/EquipmentTexture.h"
#include "field/FieldBackdrop.h"
#include "figures/ModelControl.h"
#include "foundation/ToolIds.h"
#include "foundation/Vector.h"
#include "foundation/ViewCamera.h"
#include "performers/FigureMotion.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <memory>
#include <vector>

class BullPen;
namespace qvt::field {
class FigureBatch;
class MarkerAtlas;
class SpriteBatch;
struct SpriteState;
} // namespace qvt::field
namespace qvt::figures {
class PosedFigures;
} // namespace qvt::figures
class CanvasGridIterator;
class CanvasGridNumbering;
class GlobalSettings;
class PerformerMarker;
class PerformerServices;
class Selection;
class VenueProps;
class wxDC;
class wxWindow;

namespace qvt {
class FieldServices;
template <class Services>
class OwnedServices;
}

enum FieldType {
    FIELD_COLLEGE = 417,
    FIELD_HIGH_SCHOOL = 418,
    FIELD_CUSTOM = 419,
    FIELD_PERFECT_COLLEGE = 420,
    FIELD_PERFECT_HIGH_SCHOOL = 421,
    FIELD_390_BY_195 = 422,
    FIELD_PROFESSIONAL = 423
};

enum GuiColourType {
    COLOUR_MAJOR = 401,
    COLOUR_HASHES = 402,
    COLOUR_MINOR = 403,
    COLOUR_STEP = 404,
    COLOUR_ALL_LINES = 405,
    COLOUR_CANVAS = 409,
    COLOUR_PRINT_MAJOR = 411,
    COLOUR_PRINT_MINOR = 412,
    COLOUR_PRINT_STEP = 413,
    COLOUR_PRINT_FIELD_NUMBERS = 425
};

enum GridSnapType { SNAP_ONE_STEP = 413, SNAP_HALF_STEP = 414, SNAP_QUARTER_STEP = 415, SNAP_NONE = 416 };

enum GridAlignWidthType { ALIGN_WIDTH_LEFT = 0, ALIGN_WIDTH_CENTRE = 1, ALIGN_WIDTH_RIGHT = 2, ALIGN_WIDTH_CUSTOM = 3 };

enum GridAlignDepthType {
    ALIGN_DEPTH_FRONT_SIDELINE = 0,
    ALIGN_DEPTH_FRONT_HASH = 1,
    ALIGN_DEPTH_CENTRE = 2,
    ALIGN_DEPTH_BACK_HASH = 3,
    ALIGN_DEPTH_BACK_SIDELINE = 4,
    ALIGN_DEPTH_CUSTOM = 5
};

enum GridAxis { GRID_AXIS_WIDTH = 16, GRID_AXIS_DEPTH = 17 };

enum LightingType { LIGHTING_OFF = 0, LIGHTING_ON = 40 };

class Gui : public ModelControl {
public:
    // ---- Lifetime -------------------------------------------------------------------------------------------
    // The instance, constructed on the first call (construction does no GL work).
    static Gui* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    // Deletes the instance; the next GetInstance builds a new one.
    static void DestroyInstance();

    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // Puts the working defaults in place and, with a current GL context, creates the GL resources.
    void InitializeGL();
    // The goal posts of a football field, standing in the 3D view (none on a custom floor).
    void DrawGoalPosts();
    // What InitializeGL could not create for want of a context (the view was not on the screen yet, as under a
    // window manager that maps the frame late): the textures and the field and grid lists, made now when a
    // context is current. Nothing when they exist.
    void PrepareGL();
    // The textures that are made next leave out the slow ones until MakeDeferredTextures: the sky, the grass and
    // line images, the yard-number digits and the warm-up of the glyph markers; the scenery waits for them too.
    // The program's first frame comes sooner and shows the plain field in its colours with its lines and grid,
    // the next frame everything. The digit lists exist at once, so that the field list calls them. The highlight
    // shapes, the form dot and the marbles, which only performers, forms and tools show, wait as well, but are
    // made by their first draw where that comes sooner (a drill opened at start-up).
    void DeferSlowTextures() { m_deferSlowTextures = true; }
    bool HasDeferredTextures() const { return m_texturesDeferred; }
    // Makes what DeferSlowTextures left out, in the current context, and compiles the field with it.
    void MakeDeferredTextures();
    // Frees the fonts, lists and floor texture, drops the floor image and initialises again. The bull pen, the
    // grid numbering, the selection and the two alignment types keep their values.
    void Reset();

    // Recomputes the grid lines, then (with a GL context) rebuilds the grid display list.
    void CreateGrid();
    // Rebuilds the 3D field's display list (with a GL context).
    void CreateField();
    // While a hold stands, CreateGrid and CreateField only note that their display list is out of date; the end of
    // the last hold compiles each noted list once, from the state of that moment. For a run of changes that would
    // each compile both lists again (the defaults put in place at start-up, then the first display mode).
    class ListRebuildHold {
    public:
        explicit ListRebuildHold(Gui& gui);
        ~ListRebuildHold();
        ListRebuildHold(const ListRebuildHold&) = delete;
        ListRebuildHold& operator=(const ListRebuildHold&) = delete;

    private:
        Gui& m_gui;
    };
    // Reloads the six skybox faces for the current canvas kind (with a GL context).
    void CreateSkyboxTextures();
    // The skybox folder the field shows since its last rebuild: "PaperBox/", "IndoorBox/" or "GrassBox/"
    // (empty before the first).
    const wxString& GetSkyboxFolder() const { return m_skyboxFolder; }

    // ---- Field type and size --------------------------------------------------------------------------------
    int GetFieldType() const { return fieldType; }
    // The field type; reset also restores the standard grid and drops the canvas image (standard types).
    void SetFieldType(int code, bool reset);
    // "collegeFootball", ..., "custom" for 419, 422 and any other code.
    wxString GetFieldTypeName() const;
    // 419 for any name that is not one of the five standard names (case-sensitive).
    static int GetFieldTypeFromName(const wxString& name);
    // Width and depth in feet; -1 leaves an axis unchanged.
    void SetFieldSize(float widthFeet, float depthFeet);
    VECTOR2 GetHalfSize() const { return VECTOR2(halfSize[0], halfSize[1]); }
    float GetCanvasWidthFeet() const { return halfSize[0] * 20.0f; }
    float GetCanvasDepthFeet() const { return halfSize[1] * 20.0f; }
    float GetHashOffset() const { return hashOffset; }
    void SetHashOffset(float offset) { hashOffset = offset; }
    float GetFieldScale() const { return fieldScale; }
    int GetGridType() const { return gridType; }

    // ---- Grid -----------------------------------------------------------------------------------------------
    float GetGridAlignWidth() const { return gridAlignWidth; }
    float GetGridAlignDepth() const { return gridAlignDepth; }
    int GetGridAlignWidthType() const { return gridAlignWidthType; }
    int GetGridAlignDepthType() const { return gridAlignDepthType; }
    void SetGridAlignWidthType(int type, bool rebuild);
    void SetGridAlignDepthType(int type, bool rebuild);
    // Offset from the centre line in feet; the type becomes custom.
    void SetGridAlignWidthCustom(float feet, bool rebuild);
    void SetGridAlignDepthCustom(float feet, bool rebuild);
    void prv_CalculateGridAlignX();
    void prv_CalculateGridAlignY();

    // Index 0 width, 1 depth; feet.
    float GetGridDistanceBetweenMajorLines(int index) const { return gridDistanceBetweenMajorLines[index ? 1 : 0]; }
    int GetGridDivisionsBetweenMajorLines(int index) const { return gridDivisionsBetweenMajorLines[index ? 1 : 0]; }
    int GetWidthGridDivisions() const { return gridDivisionsBetweenMajorLines[0]; }
    int GetDepthGridDivisions() const { return gridDivisionsBetweenMajorLines[1]; }
    // axis 16 width, 17 depth; other codes change nothing. Each rebuilds grid and field.
    void SetGridDistanceBetweenMajorLines(float feet, int axis);
    void SetGridDistanceBetweenMajorLinesByDivisions(int count, int axis);
    void SerGridDivisionsBetweenMajorLines(int count, int axis);

    CanvasGridIterator* GetGridIteratorWidth() const { return gridIteratorWidth.get(); }
    CanvasGridIterator* GetGridIteratorDepth() const { return gridIteratorDepth.get(); }
    CanvasGridNumbering& GetGridNumbering() { return *gridNumbering; }
    const CanvasGridNumbering& GetGridNumbering() const { return *gridNumbering; }

    // ---- Snapping and positions -----------------------------------------------------------------------------
    int GetSnapType() const { return snapType; }
    // 413 to 416; other codes are ignored.
    void SetSnapType(int code);
    bool IsSnapToGrid() const { return snapToGrid; }
    void SetSnapToGrid(bool on) { snapToGrid = on; }
    // The position moved onto the grid (z = 0), or unchanged when snapping is off.
    VECTOR3 SnapToGrid(const VECTOR3& position) const;
    // Major distance / divisions of an axis (0 width, 1 depth) in feet; the major distance when 0 divisions.
    float GetGridMinorDistance(int axis) const;
    // The across-the-field text; the depth text is appended to depthText.
    wxString GetHumanReadablePosition(const VECTOR3& position, wxString& depthText, bool shortNames) const;

    // ---- Colours --------------------------------------------------------------------------------------------
    CanvasColourSet& GetPaperColours() { return paperColors; }
    CanvasColourSet& GetCanvasColours() { return canvasColors; }
    CanvasColourSet& GetPrintColours() { return printColors; }
    const CanvasColourSet& GetPaperColours() const { return paperColors; }
    const CanvasColourSet& GetCanvasColours() const { return canvasColors; }
    const CanvasColourSet& GetPrintColours() const { return printColors; }
    // The colour of a GuiColourType code (screen codes with alpha 255; print codes whole; an unknown print code
    // gives an invalid colour).
    wxColour GetColour(int code) const;
    // Screen codes become opaque; print codes keep the colour's alpha and do not rebuild.
    void SetColour(int code, const wxColour& colour);
    // Screen codes of the canvas set; rebuilds grid and field for every code.
    void SetColour(int code, const VECTOR4& colour);
    void ResetPaperColours();
    void ResetCanvasColours();
    void ResetPrintColours();

    // ---- Canvas files ---------------------------------------------------------------------------------------
    // The canvas file the field was last saved to, or "NONE".
    const wxString& GetCanvasFilePath() const { return canvasFilePath; }
    void SetCanvasFilePath(const wxString& path) { canvasFilePath = path; }
    bool LoadFieldFromDialog(wxWindow* parent);
    // Reads a canvas file. A file that cannot be found or read leaves the field as it was (reporting why).
    bool LoadField(const wxString& path, wxWindow* parent);
    // The save dialog, ".cnv" added unless the name ends exactly so (asking before that replaces a file), and
    // SaveField; false when the user cancelled or the file could not be written.
    bool SaveFieldFromDialog(wxWindow* parent);
    // The archive drill loader names the drill file before it reads a field record embedded in it, so that a
    // floor image beside the drill is found; empty when the record does not come from a drill.
    void SetDocumentPath(const wxString& drillPath) { m_documentPath = drillPath; }
    // Writes the canvas file through a temporary file beside it; false (with a message) when it could not be
    // written, the old file then being untouched.
    bool SaveField(const wxString& path);

    // ---- Floor image ----------------------------------------------------------------------------------------
    // Loads the floor image into the floor bitmap (and, with a GL context, the texture); leaves the
    // using-texture flag alone. False, keeping the old image, when it cannot be found or loaded.
    bool LoadFloorTexture(const wxString& path);
    void ClearFloorTexture();
    const wxString& GetFloorTexturePath() const { return floorTexturePath; }
    // Names the floor image without loading it: a show export points the field at the copy its archive carries
    // while the field is written.
    void SetFloorTexturePath(const wxString& path) { floorTexturePath = path; }
    const wxBitmap& GetFloorBitmap() const { return floorBitmap; }
    VECTOR2 GetFloorTextureExtent() const { return VECTOR2(floorTextureExtent[0], floorTextureExtent[1]); }
    bool IsUsingTexture() const { return isUsingTexture; }
    // Rebuilds the 3D field.
    void SetUsingTexture(bool on);

    // Loads the image file and sizes it for a texture; the used fraction goes to extent.
    bool LoadAndSizeTextureForGL(const wxString& path, wxImage& image, VECTOR2& extent);
    // Pads the image to power-of-two sides of at most 2048 (picture at the top left) or resamples an
    // oversized one to 2048 x 2048; the used fraction goes to fraction.
    static void SizeImageForTexture(wxImage& image, VECTOR2& fraction);

    // ---- JSON drill files -----------------------------------------------------------------------------------
    // The "canvas" object of a JSON drill; the floor image path is written relative to drillPath.
    void EmitJsonRapid(rapidjson::Value& value, const wxString& drillPath,
                       rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& value, const wxString& drillPath);

    // ---- 2D drawing (GuiDraw2D.cpp) ----------------------------------------------------------------------------
    // Paints the field onto a 2D device context in canvas units and stores the canvas origin; pdf is set when the
    // context writes a PDF page.
    void DrawField2D(wxDC& dc, bool pdf);
    // The 52 x 52 selection circle centred on a canvas point (made from the highlight circle at its first use).
    void DrawHighlightBitmap(wxDC& dc, const wxPoint& point) const;

    // ---- Equipment ------------------------------------------------------------------------------------------
    // The list is read from the equipment configuration on first use, with or without a view.
    std::vector<std::unique_ptr<EquipmentTexture>>& GetEquipmentTextures()
    {
        prv_LoadContent();
        return equipmentTextures;
    }
    EquipmentTexture* GetEquipmentTexture(int id) const;
    EquipmentTexture* GetEquipmentTextureByName(const wxString& name) const;
    wxString GetEquipmentTextureName(int id) const;
    // The material file of the equipment item of that name (the figures load it on the item's first use).
    wxString GetEquipmentMaterialPath(const wxString& item) const override;
    int GetEquipmentTextureId(const wxString& name) const;
    // Ids below 2000 for "James", above 2000 for "Sally", none for any other figure; a name once, under its first
    // id.
    std::vector<EquipmentTexture*> GetEquipmentTexturesForModel(const wxString& figureName) const;

    // ---- Other state ----------------------------------------------------------------------------------------
    int GetSelectionType() const { return selectionType; }
    void SetSelectionType(int code);
    // The rubber-band shape of the selection type, made by the tool framework (qvt::ProgramServices); null
    // without one.
    Selection* GetSelection() const { return selection.get(); }

    // The 3D canvas's camera (not owned; null until the canvas exists).
    ViewCamera* GetCamera() const { return camera; }
    void SetCamera(ViewCamera* c) { camera = c; }
    int GetLightingType() const { return lightingType; }
    void SetLightingType(int type) { lightingType = type; }
    int16_t GetMarbleVariant() const { return marbleVariant; }
    void SetMarbleVariant(int16_t variant) { marbleVariant = variant; }
    int GetLineWidth() const { return lineWidth; }
    void SetLineWidth(int width) { lineWidth = width; }
    // The field centre in canvas units, as the last 2D drawing left it.
    wxPoint GetCanvasOrigin() const { return wxPoint(canvasOrigin[0], canvasOrigin[1]); }
    void SetCanvasOrigin(int x, int y) { canvasOrigin[0] = x; canvasOrigin[1] = y; }
    // The 2D field's fonts (bold sans-serif, 80 and 28 pixels high); null before InitializeGL, which asks for them.
    // They are made at their first need: finding a size for a pixel height measures text, which the first paint of
    // the program does not wait for.
    const wxFont* GetFontLarge() const;
    const wxFont* GetFontSmall() const;
    // The bull pen; null after a canvas file that holds none.
    BullPen* GetBullPen() const { return bullPen.get(); }
    std::shared_ptr<BullPen> GetBullPenShared() const { return bullPen; }
    // After performers moved by hand: the bull pen drops its rows that hold nobody, closes up the rest and names
    // them again.
    void TidyBullPen();

    // GL names of the field's lists and textures (0 while they do not exist).
    unsigned int GetGridList() const { return gridList; }
    unsigned int GetFieldList() const { return fieldList; }
    unsigned int GetFloorTexture() const { return fieldTextures[kFloorTextureSlot]; }
    unsigned int GetSkyboxTexture(int face) const { return face >= 0 && face < 6 ? skyboxTextures[face] : 0; }

    // ---- Textures and GL resources (GuiTextures.cpp, GuiFieldTextures.cpp) --------------------------------------
    // Slots of the field textures.
    enum FieldTextureSlot {
        TEXTURE_GRASS_LINES = 0,
        TEXTURE_GRASS_SURFACE = 1,
        TEXTURE_PAPER_SURFACE = 2,
        TEXTURE_PAPER_LINES = 3,
        TEXTURE_GRASS_SHADING = 4,
        TEXTURE_PAPER_SHADING = 5,
        TEXTURE_CLOUDS = 6,
        TEXTURE_FLOOR = 7
    };
    // Loads an image of that type into a new RGB texture (clamped, nearest filtering).
    bool CreateRGBGLTexture(unsigned int& texture, const wxString& path, wxBitmapType type);
    // Loads the image into `image`, makes an alpha texture of it and a list drawing it as a quad of that
    // half size (field units). The circle also gives the drill page's 52 x 52 red selection circle.
    bool CreateSelectionTexture(wxImage& image, const wxString& path, unsigned int& texture, unsigned int& list,
                                float halfSize);
    bool CreateDotTexture();
    // One marble: an RGBA texture and the list of its quad.
    bool CreateMarbleTexture(const wxString& path, unsigned int& texture, unsigned int& list, float halfSize);
    // The seven grass, paper, shading and cloud textures (every mip level from its own file).
    void CreateGrassTextures();
    // The twelve yard-number digit textures, compiled into the lists that prv_ReserveFieldNumberLists named.
    void CreateFieldNumbersTextures();
    unsigned int GetFieldTexture(FieldTextureSlot slot) const { return fieldTextures[slot]; }
    unsigned int GetFieldNumberList(bool dark, int digit) const { return fieldNumberLists[dark ? 1 : 0][digit]; }

    // ---- The 3D field (GuiFieldDraw.cpp) -------------------------------------------------------------------
    // The sky box (perspective view) or the ground image over the whole window (other views). The argument is
    // not read.
    void DrawSkybox(int unused = 0);
    // The field list, then the bull pen.
    void DrawField3D();
    // The sky box and the field as DrawSkybox and DrawField3D draw them; a frame of the same camera and field as
    // the last copies the last one's pixels back (see FieldBackdrop). With scenery, the scenery that
    // DrawVenueProps would draw goes into the kept pixels too where their depth can be kept: true when it did,
    // and the caller then leaves DrawVenueProps out.
    bool DrawBackdrop3D(bool scenery = false);
    void DrawGridList();
    // A form dot at the current origin.
    void DrawDot();
    // One marble at the current origin, turned to the camera; the caller has translated to the position.
    void DrawMarble(const VECTOR3& position, unsigned int texture, float halfSize);
    void DrawBlueMarble(const VECTOR3& position);
    void DrawGreenMarble(const VECTOR3& position);
    void DrawOrangeMarble(const VECTOR3& position);
    void DrawRedMarble(const VECTOR3& position);
    void DrawYellowMarble(const VECTOR3& position);
    // Lifts the drawing above the field and, in the perspective view, turns it to face the camera.
    void BeginMarble(const VECTOR3& position);
    void EndMarble();
    // The marble's lift above the field for the camera's view, field units.
    float GetMarbleLift() const;
    // The highlight shapes under performers, at the current origin, depth test off.
    void DrawHighlightCircle();
    void DrawHighlightDiamond();
    void DrawHighlightTriangle();
    // The equipment entry's list, in opaque black with the alpha test; nothing for an unknown id.
    void DrawEquipmentTexture(int equipmentId);
    // The venue around the field when the current view shows scenery.
    void DrawVenueProps(int renderMode);
    // The room the model editors show their figure in.
    void DrawEditorBackdrop();

    // ---- Equipment, markers and marker text (GuiMarkers.cpp) ---------------------------------------------------
    // Reads "bitmaps/Equipment/Equipment.cfg" into the equipment list.
    void CreateEquipmentTextures();
    // Every "*.png" below "bitmaps/Markers/" and the user's PerformerMarkers folder gets an entry (not loaded).
    void RegisterPerformerMarkers();
    // The loaded marker of that name, loading it on first use; null when it cannot be had.
    PerformerMarker* FindPerformerMarker(const wxString& name);
    // Loads the marker from the marker folders, a later folder replacing an earlier one; false when none has it.
    bool LoadPerformerMarker(const wxString& name);
    // The marker in a performer's colour for the drill page (the first marker when the name is unknown).
    wxBitmap CreatePerformerMarkerBitmap(const wxString& name, const wxColour& colour);
    // The glyph marker of a character: its stock glyph, or one drawn the first time the character is written
    // when it has none ("*" standing for a control character); and the file name of a stock glyph ("A.png",
    // "aa.png", "pnd.png", ...), "ast.png" for a character without one.
    PerformerMarker* FindCharMarker(wxUniChar character);
    static wxString GetCharMarkerName(wxUniChar character);
    // A text centred at the current GL origin, written with glyph markers.
    void DrawGLChars(const wxString& text);
    // A performer's label: the text centred at the current GL origin in the colour, on a rounded plate of the
    // opposite shade, so that a label of any colour reads on any field.
    void DrawLabelText(const wxString& text, const VECTOR4& colour);
    // A marker at the current GL origin (the position is not read).
    void DrawPerformerMarker(const wxString& name, const VECTOR3& position);
    // The marker model of the figures at the current GL origin.
    void DrawMarkerModel(const VECTOR3& position);
    // From the begin to the flush, markers and glyph text drawn in the render mode are gathered and drawn
    // together at the flush, each as it would have been drawn at its call (see SpriteBatch), and so are the
    // figures' body halves (figures/PosedFigures.h). A current context is the caller's.
    void BeginSpriteBatch();
    void FlushSpriteBatch();
    const std::map<wxString, std::unique_ptr<PerformerMarker>>& GetPerformerMarkers() const
    {
        return mapPerformerMarkers;
    }
    // The folders markers are looked for in, in order.
    static std::vector<wxString> GetMarkerFolders();

    // ---- Figures (GuiFigures.cpp) ----------------------------------------------------------------------------
    void SetCurrentModelEquipment(const wxString& figureName, int instanceIndex, int equipmentId);
    void SetCurrentModelEquipmentTexture(const wxString& figureName, int instanceIndex, const wxString& textureName);
    void SetAnimationTimeFactor(float factor);
    // Only while animation is switched on: part 912 the upper body, 913 the lower body, 15 both.
    void UpdateCurrentModelAnimation(float seconds, int part);
    // The upper body for 912, the lower body otherwise, lit by the lighting switch, with the alpha test.
    void RenderCurrentModel(int part);
    // The root-bone translations of the current instance's lower and upper body; false without an instance.
    bool GetCurrentBodyRoots(VECTOR3& lower, VECTOR3& upper) const;
    // The simple figure: the marker model with its first material in the colour (ambient 0.8 of it). Between
    // BeginSpriteBatch and FlushSpriteBatch, one drawn shorter than the figures' detail size takes the marker's
    // low-poly form and is gathered, drawn at the flush with the pass's others.
    void DrawMarkerModelInColour(const wxColour& colour);

    VenueProps& GetVenueProps() { return *venueProps; }

    // The multitexture entry points fetched by InitializeGL (null until a GL context has been initialised).
    using ActiveTextureFn = void (*)(unsigned int);
    static ActiveTextureFn glActiveTextureARB;
    static ActiveTextureFn glClientActiveTextureARB;

    class CanvasRecord;

private:
    Gui();
    ~Gui() override;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // Puts what a canvas record holds into the field state, in the order the file holds it.
    void prv_ApplyCanvasRecord(CanvasRecord& record, const wxString& referenceFile);
    // Loads a floor image named by a document (drill or canvas file), refusing a path outside the document's
    // folder and the content folders.
    bool prv_LoadFloorTextureFromDocument(const wxString& path, const wxString& referenceFile, const char* who);
    // The file itself, else the same name in the Canvases folder, else the user's choice; empty when none.
    static wxString prv_FindFile(wxString path);

    void prv_DrawFloorPicture2D(wxDC& dc, double W, double H, double Md);
    void prv_DrawGrid2D(wxDC& dc, double W, double H, double Mw, double Md, double mw);
    void prv_DrawMarkings2D(wxDC& dc, double W, double H, double Md, bool lower);
    void prv_DrawYardNumbers2D(wxDC& dc, double W, double H, double Md, bool lower);
    void prv_DrawFrontBack2D(wxDC& dc, double H, double Md, bool lower);

    bool prv_CanBuildGL() const;
    void prv_LoadContent();
    void prv_CreateHighlighters();
    void prv_CreateMarbles();
    // The highlight shapes, the form dot and the marbles, in the current context, unless they are made.
    void prv_MakeMarkerTextures();
    // The marble texture of a colour (0 blue, 1 green, 2 orange, 3 red, 4 yellow) in the current variant.
    unsigned int prv_MarbleTexture(int colour);
    void prv_LoadGlyphMarkers();
    // The marker centred at (cx, cy) of the current GL origin, scaled: gathered while a batch is open, else drawn.
    // Gathered with the state given, or the GL state as it stands when none is.
    void prv_DrawMarker(PerformerMarker& marker, float cx, float cy, float scale,
                        const qvt::field::SpriteState* state = nullptr);
    // The glyphs of the characters that have one, each with its centre on the line, the text centred at 0.
    std::vector<std::pair<PerformerMarker*, float>> prv_LayOutGlyphs(const wxString& text);
    bool prv_IsBatching() const;
    // Draws the far figures gathered so far, in the marker's far form as it stands this pass.
    void prv_FlushFigureBatch();
    void prv_ForgetMarkerLookups();
    // The glyph drawn for a character without a stock glyph, made on its first use; null when it has none.
    PerformerMarker* prv_MakeGlyph(wxUniChar character);
    void prv_CompileSurfacePass(int pass, const CanvasColourSet& colours, unsigned int surface, unsigned int shading);
    void prv_CompileMarkings(const CanvasColourSet& colours, unsigned int linesTexture, unsigned int digitLists[6]);
    void prv_DrawGridMarkers(float position, bool widthAxis, const wxString& text, float offset);
    wxString prv_ChooseSkyboxFolder() const;
    void prv_FetchEntryPoints();
    void prv_GenerateLists();
    void prv_DeleteLists();
    void prv_SetUpTextures();
    // Names the twelve yard-number lists (a list not yet compiled draws nothing).
    void prv_ReserveFieldNumberLists();
    void prv_CompileGridList();
    // Makes the glyphs of the custom floor's grid markers before the grid list compiles: GL makes no texture
    // while a list compiles, so a glyph first made then would draw nothing in the list and be built later, in
    // the middle of the labels' gathered drawing, which it spoils for the rest of the run (a drill with a custom
    // floor opened at start-up, before the glyphs' warm-up, showed dark label plates and a white arena).
    void prv_MakeGridMarkerGlyphs();
    void prv_CompileFieldList();
    // The field is drawn with its surface and line images: they are switched on and made.
    bool prv_FieldTextured() const;
    void prv_ReleaseGL();
    // The kept backdrop no longer matches: a display list or texture of the field or the sky box was made again.
    void prv_BackdropChanged() { ++m_backdropRevision; }

    static Gui* s_instance;
    static bool s_loadTexturesOnce;

    std::shared_ptr<BullPen> bullPen;
    FieldBackdrop m_backdrop;
    std::uint64_t m_backdropRevision = 0;
    GlobalSettings* globalSettings = nullptr;
    ViewCamera* camera = nullptr;
    wxString canvasFilePath = "NONE";
    int selectionType = SELECTION_RECT;
    std::shared_ptr<Selection> selection;
    float fieldScale = 1.0f;
    float halfSize[2] = {0.0f, 0.0f};
    float hashOffset = 0.0f;
    int canvasOrigin[2] = {0, 0};
    int snapType = SNAP_ONE_STEP;
    bool snapToGrid = true;
    float gridAlignWidth = 0.0f;
    int gridAlignWidthType = ALIGN_WIDTH_CENTRE;
    float gridAlignDepth = 0.0f;
    int gridAlignDepthType = ALIGN_DEPTH_FRONT_SIDELINE;
    int gridDivisionsBetweenMajorLines[2] = {4, 4};
    float gridDistanceBetweenMajorLines[2] = {7.5f, 7.5f};
    std::unique_ptr<CanvasGridIterator> gridIteratorDepth;
    std::unique_ptr<CanvasGridIterator> gridIteratorWidth;
    std::unique_ptr<CanvasGridNumbering> gridNumbering;
    CanvasColourSet paperColors;
    CanvasColourSet canvasColors;
    CanvasColourSet printColors;
    int lineWidth = 12;
    int gridType = 600;
    int fieldType = FIELD_COLLEGE;
    mutable std::unique_ptr<wxFont> fontLarge;
    mutable std::unique_ptr<wxFont> fontSmall;
    bool m_fontsAsked = false;  // by InitializeGL; made by the getters
    unsigned int gridList = 0;
    unsigned int fieldList = 0;
    unsigned int fieldNumberTextures[2][6] = {};
    unsigned int fieldNumberLists[2][6] = {};
    unsigned int fieldTextures[8] = {};  // grass, paper and cloud textures; the last slot the floor texture
    std::vector<std::unique_ptr<EquipmentTexture>> equipmentTextures;
    unsigned int skyboxTextures[6] = {};
    std::unique_ptr<VenueProps> venueProps;
    mutable wxBitmap selectionCircleBitmap;
    mutable bool m_selectionCircleMade = false;
    unsigned int circleHighlighterTexture = 0;
    unsigned int circleHighlighterList = 0;
    wxImage squareHighlighterImage;
    unsigned int squareHighlighterTexture = 0;
    unsigned int squareHighlighterList = 0;
    wxImage triangleHighlighterImage;
    unsigned int triangleHighlighterTexture = 0;
    unsigned int triangleHighlighterList = 0;
    std::map<wxString, std::unique_ptr<PerformerMarker>> mapPerformerMarkers;
    // Names no marker folder holds, so that drawing does not search the folders again on every frame; forgotten
    // when the markers are registered anew.
    std::set<wxString> m_missingMarkers;
    // Names and characters already looked up, so that drawing does not check and convert the same names on
    // every frame; forgotten whenever the markers change.
    std::map<wxString, PerformerMarker*> m_markerLookup;
    std::map<wxUniChar, PerformerMarker*> m_glyphLookup;
    // Each marker tinted once per colour: the performers of a section share one bitmap, which a printed page
    // then holds once rather than once per performer; forgotten with the look-ups.
    std::map<std::pair<const PerformerMarker*, std::uint32_t>, wxBitmap> m_tintedMarkers;
    // The glyphs drawn for characters without a stock glyph; they do not change with the marker folders.
    std::map<wxUniChar, std::unique_ptr<PerformerMarker>> m_madeGlyphs;
    std::unique_ptr<qvt::field::MarkerAtlas> m_markerAtlas;
    std::unique_ptr<qvt::field::SpriteBatch> m_spriteBatch;
    // The label plates of the pass, drawn before the sprites.
    std::unique_ptr<qvt::field::SpriteBatch> m_plateBatch;
    // The far simple figures of a pass, gathered like the sprites and drawn before them, and how tall the pass
    // draws things (read at its start, the model-view left out).
    std::unique_ptr<qvt::field::FigureBatch> m_figureBatch;
    qvt::performers::FigureDetail m_batchDetail;
    // The figures drawn in detail in a pass, gathered look by look and drawn first at the flush.
    std::unique_ptr<qvt::figures::PosedFigures> m_posedFigures;
    bool m_batching = false;
    // Whether the far figures' batch holds the marker's far form of this pass (read at its first flush).
    bool m_figureFormRead = false;
    wxImage dotImage;
    unsigned int dotTexture = 0;
    unsigned int dotList = 0;
    // Per colour (0 blue, 1 green, 2 orange, 3 red, 4 yellow): slots 0-2 textures (Solid, T1, T2), 3-5 their lists.
    unsigned int marbleTextures[5][6] = {};
    bool m_markerTexturesMade = false;  // the highlight shapes, the form dot and the marbles
    int16_t marbleVariant = 1;
    wxBitmap floorBitmap;
    wxString floorTexturePath;
    bool isUsingTexture = false;
    float floorTextureExtent[2] = {1.0f, 1.0f};
    int lightingType = LIGHTING_ON;

    bool m_contentLoaded = false;  // the equipment list and the marker names, read once per instance
    int m_listHolds = 0;           // ListRebuildHold instances standing
    bool m_gridListStale = false;  // asked for under a hold, compiled when the last hold ends
    bool m_fieldListStale = false;
    bool m_deferSlowTextures = false;    // asked for by DeferSlowTextures, taken by the next texture set-up
    bool m_texturesDeferred = false;     // the slow textures are not yet made (the yard-number lists are named)
    // What the lower model asks of the field state reaches this instance while it lives.
    std::unique_ptr<qvt::OwnedServices<qvt::FieldServices>> m_fieldServices;
    wxString m_skyboxFolder;
    wxString m_documentPath;

    static constexpr int kFloorTextureSlot = TEXTURE_FLOOR;
};

BOOST_CLASS_VERSION(Gui, 11)

// The same as Gui::GetInstance().
Gui* GetGui();
