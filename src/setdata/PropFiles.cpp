// The JSON and archive forms of a single prop.

#include "setdata/Prop.h"

#include "foundation/Misc.h"
#include "foundation/wxStringBoostSerialization.h"
#include "setdata/PropArchive.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace {

// Indexed by face number, so the order has to follow the face constants. The same strings are the
// JSON keys for writing and reading; changing one makes that face unreadable in existing files.
const char* const kFaceNames[PROP_FACE_COUNT] = {"front", "back", "top", "left", "right", "bottom"};

// Gives null for a missing key, so callers can test and use the value in one condition. The
// argument must already be known to be a JSON object.
const rapidjson::Value* FindMember(const rapidjson::Value& object, const char* key)
{
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// A model name stored with folders keeps only its bare file name without extension: models are looked for in the
// program's model folder by name.
wxString BareModelName(const wxString& name, const char* who)
{
    wxString native = name;
    // Has to come before the search, which looks only for the platform's own separator.
    qvt::misc::FixPathSeparators(native);
    if (native.Find(wxFileName::GetPathSeparator()) == wxNOT_FOUND)
        return name;
    // GetName drops both folder and extension, so "models/Bench.cfg" becomes "Bench". A name
    // without any separator has already been returned unchanged, extension included.
    const wxString bare = wxFileName(native).GetName();
    wxLogWarning("%s - refused the model path '%s': models are read from the program's model folder; '%s' is used "
                 "instead",
                 who, name, bare);
    return bare;
}

}  // namespace

void Prop::EmitMembersJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    // JSON sizes are 20 times the stored ones: 0.5 is written as 10, and LoadJsonRapid divides by
    // 20 again.
    rapidjson::Value size;
    (m_size * 20.0f).EmitJsonRapid(size, allocator, true);
    object.AddMember("size", size, allocator);
    rapidjson::Value colour;
    m_colour.EmitJsonRapid(colour, allocator, true);
    object.AddMember("color", colour, allocator);
    const std::string typeName = GetTypeName().utf8_string();
    // The allocator copy is needed because typeName is a local string that ends before the
    // document does.
    object.AddMember("type", rapidjson::Value(typeName.c_str(), allocator), allocator);
    // A model is described by its name and any other type by its face images; the two members
    // never appear together.
    if (m_type == PROP_MODEL) {
        const std::string modelName = m_modelName.utf8_string();
        object.AddMember("modelName",
                         rapidjson::Value(modelName.data(), static_cast<rapidjson::SizeType>(modelName.size()),
                                          allocator),
                         allocator);
    } else {
        rapidjson::Value images(rapidjson::kObjectType);
        for (int face = 0; face < PROP_FACE_COUNT; ++face) {
            rapidjson::Value faceObject(rapidjson::kObjectType);
            m_faces[face].EmitJsonRapid(faceObject, allocator);
            // The key is referenced without a copy, which works because the names are string
            // literals. AddMember moves faceObject away, hence a fresh one for each face.
            images.AddMember(rapidjson::StringRef(kFaceNames[face]), faceObject, allocator);
        }
        object.AddMember("images", images, allocator);
    }
    object.AddMember("isStandable", m_standable, allocator);
    object.AddMember("angle", static_cast<double>(m_angle), allocator);
    // Positions use a factor of 10, not the 20 of the size: 1.5 is written as 15.
    rapidjson::Value position;
    (m_position * 10.0f).EmitJsonRapid(position, allocator, false);
    object.AddMember("position", position, allocator);
}

void Prop::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    // A single prop is wrapped in a one-element "props" array, the same shape PropMulti writes for
    // its parts.
    rapidjson::Value props(rapidjson::kArrayType);
    rapidjson::Value element(rapidjson::kObjectType);
    EmitMembersJsonRapid(element, allocator);
    props.PushBack(element, allocator);
    object.AddMember("props", props, allocator);
}

void Prop::LoadJsonRapid(const rapidjson::Value& object)
{
    if (!object.IsObject())
        return;

    VECTOR3 size;
    if (const rapidjson::Value* value = FindMember(object, "size"))
        size.ImportJsonRapid(*value);
    // Assigned even when "size" is absent, unlike the colour, flag, angle and position below,
    // which then keep their present values.
    m_size = size / 20.0f;

    // A missing, non-text or unknown type name counts as a cutout.
    int type = PROP_CUTOUT;
    if (const rapidjson::Value* value = FindMember(object, "type"); value && value->IsString()) {
        const std::string name(value->GetString(), value->GetStringLength());
        if (name == "rectangularPrism")
            type = PROP_RECTANGULAR_PRISM;
        else if (name == "model")
            type = PROP_MODEL;
    }

    if (type != PROP_MODEL) {
        // The model is released while m_type still says model, before the face images take over.
        if (m_type == PROP_MODEL)
            ReleaseModel();
        m_type = type;
        if (const rapidjson::Value* images = FindMember(object, "images"); images && images->IsObject()) {
            for (int face = 0; face < PROP_FACE_COUNT; ++face) {
                const rapidjson::Value* faceObject = FindMember(*images, kFaceNames[face]);
                // A face that is absent or not an object is skipped and keeps its present path and
                // enabled flag.
                if (faceObject && faceObject->IsObject())
                    m_faces[face].ImportJsonRapid(*faceObject);
            }
        }
        // Runs after the paths are read and before the textures are loaded, so that loading works
        // from the restricted paths.
        RestrictFacePaths("Prop::LoadJsonRapid");
        LoadAllTextures();
    } else if (const rapidjson::Value* value = FindMember(object, "modelName"); value && value->IsString()) {
        // The name is stored before SetType below applies the model type, the same order
        // PropSet::MakeModelProp uses.
        m_modelName = BareModelName(wxString::FromUTF8(value->GetString(), value->GetStringLength()),
                                    "Prop::LoadJsonRapid");
    }
    SetType(type, false);

    if (const rapidjson::Value* value = FindMember(object, "color"))
        m_colour.ImportJsonRapid(*value);
    if (const rapidjson::Value* value = FindMember(object, "isStandable"); value && value->IsBool())
        SetStandable(value->GetBool());
    if (const rapidjson::Value* value = FindMember(object, "angle"); value && value->IsNumber())
        m_angle = static_cast<float>(value->GetDouble());
    if (const rapidjson::Value* value = FindMember(object, "position")) {
        VECTOR3 position;
        position.ImportJsonRapid(*value);
        m_position = position / 10.0f;
    }
}

// Writes the layout that load reads as version 4. Fields carry no names in the archive, so the
// order here and there must match exactly, and a new field needs a new version branch in load.
template <class Archive>
void Prop::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << m_size;
    ar << m_colour;
    ar << m_type;
    ar << m_modelName;
    for (const PropTexture& face : m_faces)
        ar << face;
    ar << m_standable;
    ar << m_angle;
    ar << m_position;
    ar << boost::serialization::base_object<PropBase>(*this);
}

template <class Archive>
void Prop::load(Archive& ar, const unsigned int version)
{

    // The faces are read aside: applying the type below resets the faces, and what was read must survive it.
    std::array<PropTexture, PROP_FACE_COUNT> faces = m_faces;
    // Stays 0 for versions 0 and 1, whose face data goes into the three old arrays instead.
    int facesRead = 0;
    VECTOR2 oldScales[3];
    bool oldEnabled[3] = {false, false, false};
    wxString oldPaths[3];
    int type = PROP_RECTANGULAR_PRISM;

    // The two oldest versions store three faces as separate groups: all scales, then all enabled
    // flags, then, after size and colour, all paths. Version 1 adds the model flag and name at the
    // end.
    if (version <= 1) {
        for (VECTOR2& scale : oldScales)
            ar >> scale;
        for (bool& enabled : oldEnabled)
            ar >> enabled;
        ar >> m_size;
        ar >> m_colour;
        for (wxString& path : oldPaths)
            ar >> path;
        if (version == 1) {
            bool isModel = false;
            ar >> isModel;
            type = isModel ? PROP_MODEL : PROP_RECTANGULAR_PRISM;
            ar >> m_modelName;
        }
    } else {
        ar >> m_size;
        ar >> m_colour;
        // Version 2 has only a model flag where later versions store the type number itself, so it
        // cannot tell a cutout from a prism and yields a prism.
        if (version == 2) {
            bool isModel = false;
            ar >> isModel;
            type = isModel ? PROP_MODEL : PROP_RECTANGULAR_PRISM;
        } else {
            ar >> type;
        }
        ar >> m_modelName;
        // Versions 2 and 3 end with the right face; the + 1 turns that last index into a count.
        // Version 4 stores every face.
        facesRead = version == 4 ? PROP_FACE_COUNT : PROP_FACE_RIGHT + 1;
        for (int face = 0; face < facesRead; ++face)
            ar >> faces[face];
        if (version == 4) {
            ar >> m_standable;
            ar >> m_angle;
            ar >> m_position;
            ar >> boost::serialization::base_object<PropBase>(*this);
        }
    }

    m_modelName = BareModelName(m_modelName, "Prop::load");
    if (version == 0) {
        type = PROP_RECTANGULAR_PRISM;
        m_size.z /= 2.0f;  // that version stored the full height
    }
    // Comes after the model name is known and before any face is filled in, since it resets the
    // faces.
    SetType(type, true);

    if (version <= 1) {
        for (int face = 0; face < 3; ++face) {
            m_faces[face].enabled = oldEnabled[face];
            m_faces[face].scale = oldScales[face];
            m_faces[face].path = oldPaths[face];
        }
        RestrictFacePaths("Prop::load");
        for (int face = 0; face < 3; ++face) {
            // A face whose image cannot be loaded is emptied and switched off, so it does not
            // claim a texture it lacks.
            if (!LoadTexture(m_faces[face].path, face, true)) {
                m_faces[face].path.clear();
                m_faces[face].enabled = false;
            }
        }
    } else {
        // Faces past facesRead keep the state SetType left them in.
        for (int face = 0; face < facesRead; ++face)
            m_faces[face] = faces[face];
        RestrictFacePaths("Prop::load");
        LoadAllTextures();
    }

    // These versions hold none of the three values, so they are set here; otherwise a reused
    // object would keep its previous placement.
    if (version <= 3) {
        m_standable = false;
        m_angle = 0.0f;
        m_position = VECTOR3();
    }
}

template <class Archive>
void Prop::serialize(Archive& ar, const unsigned int version)
{
    // Sends the call to save or load according to the archive's direction.
    boost::serialization::split_member(ar, *this, version);
}

QVT_PROP_ARCHIVE(Prop)
