#pragma once
// One prop: a box ("rectangularPrism"), a model from the program's "data/Pit/" folder, or a cutout (a thin box
// showing face images with their transparent parts cut away). Also the building block of the venue scenery.
//
// Box geometry: with size (sx, sy, sz) the box spans -sx..sx, -sy..sy and 0..2sz (it stands on the ground at its
// position), turned by its angle (degrees, counter-clockwise about the vertical).
//
// JSON (one element of "props"): "size" (size x 20, i.e. full width, depth and height in feet), "color",
//   "type", "modelName" (models only), "images" (other types: "front", "back", "top", "left", "right", "bottom"),
//   "isStandable", "angle", "position" (position x 10, z only when not 0).
// Archive (class version 4): size, colour (VECTOR3), type (int), model name (text), the six faces (PropTexture,
//   front to bottom), standable (bool), angle (float), position (VECTOR3), then the PropBase part.
//   Older versions: 0 scale of front, back, top (VECTOR2 x3), their enabled flags (bool x3), size (full height),
//   colour, their paths (text x3); 1 as 0, then type as a bool (true model) and the model name; 2 size, colour,
//   type as a bool, model name, faces front to right; 3 as 2 with type as an int. Versions 0 to 3 read as not
//   standable, angle 0, position (0, 0, 0).

#include "setdata/PropBase.h"
#include "setdata/PropTexture.h"

#include <wx/colour.h>

#include <array>
#include <functional>
#include <memory>

enum PropType : int {
    PROP_RECTANGULAR_PRISM = 0,
    PROP_MODEL = 1,
    PROP_CUTOUT = 2,
};

enum PropFace : int {
    PROP_FACE_FRONT = 0,
    PROP_FACE_BACK = 1,
    PROP_FACE_TOP = 2,
    PROP_FACE_LEFT = 3,
    PROP_FACE_RIGHT = 4,
    PROP_FACE_BOTTOM = 5,
    PROP_FACE_COUNT = 6,
};

// A loaded prop model: the figure-model code's core model and the instance that draws it.
class PropModel {
public:
    virtual ~PropModel() = default;
    // Draws the model's meshes with GL in the current matrix.
    virtual void Render() = 0;
    // Sets the diffuse, ambient and specular colour of every material (0..255 each).
    virtual void SetMaterialColour(unsigned char red, unsigned char green, unsigned char blue,
                                   unsigned char alpha) = 0;
};

// Reads a model configuration file into a model; null when it cannot be read.
using PropModelLoader = std::function<std::unique_ptr<PropModel>(const wxString& path)>;

class Prop : public PropBase {
public:
    Prop();
    // Copies everything but the model, then loads the copy's own model when it is a model prop. The faces share
    // their GL textures with the source.
    Prop(const Prop& other);
    // Copies size, colour, type and model name, applies the type with force (a model prop loads its model), then
    // copies the faces, the standable flag, the angle and the position.
    Prop& operator=(const Prop& other);
    ~Prop() override;

    void LoadJsonRapid(const rapidjson::Value& value) override;
    void Draw2D(wxDC& dc, bool plain, bool selected, float baseAngle, const wxPoint& canvasOffset) const override;
    void Draw(int pass, bool highlighted, const VECTOR3& highlightColour, float lineWidth) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    int GetKind() const override { return kSingle; }
    float GetStandHeightAt(const VECTOR2& point, const VECTOR2& origin, float baseAngle) const override;
    bool IsMulti() const override { return false; }
    bool IsStandable() const override { return m_standable; }
    void SetStandable(bool standable) override { m_standable = standable; }
    std::unique_ptr<PropBase> Clone() const override { return std::make_unique<Prop>(*this); }

    // The members of one prop object, in the order of the file.
    void EmitMembersJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;

    const VECTOR3& GetSize() const { return m_size; }
    void SetSize(const VECTOR3& size) { m_size = size; }
    const VECTOR3& GetColour() const { return m_colour; }
    void SetColour(const VECTOR3& colour) { m_colour = colour; }
    const VECTOR3& GetPosition() const { return m_position; }
    void SetPosition(const VECTOR3& position) { m_position = position; }
    float GetAngle() const { return m_angle; }
    void SetAngle(float angle) { m_angle = angle; }
    int GetType() const { return m_type; }
    const wxString& GetModelName() const { return m_modelName; }
    // Only stores the name.
    void SetModelName(const wxString& name) { m_modelName = name; }
    PropTexture& GetFace(int face) { return m_faces[face]; }
    const PropTexture& GetFace(int face) const { return m_faces[face]; }
    bool HasModel() const { return m_model != nullptr; }

    // Nothing when the type is the same and force is off. Leaving the model type releases the model; a box or a
    // cutout resets faces front to right (the bottom keeps its image); a model loads the model named.
    void SetType(int type, bool force = false);
    // name with folders is the file itself; a bare name is "data/Pit/" + name + ".cfg" beside the program. False
    // (and no model) when there is no such file or it cannot be read.
    bool LoadModel(const wxString& name);
    void ReleaseModel();

    // Reads an image into a face: the path, else the same file name in the Props content folder, else a file the
    // user locates. Mirror on the front face of a cutout also gives the back face the image mirrored left to
    // right. The face's enabled flag is not changed.
    bool LoadTexture(const wxString& path, int face, bool mirror);
    // LoadTexture for every face (mirrored when the back face has no path); a face that fails is reset, except
    // the back of a cutout that shows the mirrored front.
    void LoadAllTextures();
    // Resets faces front, back, top, left and right.
    void ResetFaces();
    // Makes the face's GL texture from its image when a GL context is current; otherwise the next draw does.
    void GenerateGLTexture(int face);
    // The face shows the image as it is: no path, scale (1, 1).
    void SetTextureImage(const wxImage& image, int face);
    // Model props with a model: every material white with this alpha (0..1).
    void SetModelAlpha(float alpha);

    wxColour GetWxColour() const;
    // "rectangularPrism", "model" or (any other type) "cutout".
    wxString GetTypeName() const;
    static wxString GetTypeName(int type);

    // Draws the twelve box edges: in colour when highlighted, else black and only for boxes.
    void DrawOutline(bool highlighted, const VECTOR3& colour, float width) const;

    // Installs another model loader (tests); returns the one it replaces. Without one the figure models load
    // them (PropFigureModel).
    static PropModelLoader SetModelLoader(PropModelLoader loader);
    // The folder of the prop models: "data/Pit" beside the program.
    static wxString GetModelFolder();

private:
    bool prv_LoadImage(const wxString& path, wxImage& image) const;
    // Keeps the face paths read from a file inside the content folders or beside the file being read.
    void RestrictFacePaths(const wxString& who);
    void CopyPlacementAndFaces(const Prop& other);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    VECTOR3 m_size{0.375f, 0.025f, 0.5f};
    VECTOR3 m_colour{1.0f, 1.0f, 0.0f};
    int m_type = PROP_RECTANGULAR_PRISM;
    wxString m_modelName = "Marimba";
    std::array<PropTexture, PROP_FACE_COUNT> m_faces;
    bool m_standable = true;
    float m_angle = 0.0f;
    VECTOR3 m_position;
    std::unique_ptr<PropModel> m_model;
};

BOOST_CLASS_VERSION(Prop, 4)
BOOST_CLASS_TRACKING(Prop, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(Prop)
