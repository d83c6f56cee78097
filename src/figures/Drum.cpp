/*
 * Carries one drum's material and picture between a zip archive, memory and the figure's core
 * model. LoadDrum reads the material and then the texture that hangs on it; pictures set directly
 * get a plain white material if none exists yet. AddToFigure registers the material with the
 * figure, Unload takes it back, and SaveDrumToArchive writes the drum as a zip inside a larger
 * package. The material's id tells the states apart: below zero the drum is not on the figure, and
 * its destructor must release the textures itself.
 */
#include "figures/Drum.h"

#include "figures/EquipmentPackage.h"
#include "figures/MapTexture.h"
#include "foundation/ResourcePaths.h"
#include "foundation/ZipPackage.h"

#include <cal3d/coremodel.h>

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace qvt::figures;

namespace {

// Side in pixels to which SetTexture scales a picture. Pictures read from a package keep their own
// size.
constexpr int kDrumTextureSide = 512;
const char kDrumMaterialEntry[] = "Drum.xrf";
const char kDrumTextureEntry[] = "Texture.png";
// Only the name written into the tenor's second map; the picture itself is loaded from
// DrumTenorAlphaPath.
const char kDrumTenorAlphaMap[] = "TDrumAlpha.tga";

wxString DrumTenorAlphaPath()
{
    return qvt::ResourcePaths::GetPath("bitmaps/Equipment/TDrumAlpha.tga");
}

} // namespace

Drum::Drum(const wxString& typeName) : m_typeName(typeName) {}

Drum::~Drum()
{
    // On the figure, the material's textures go with the figure's core model.
    if (m_coreMaterial && m_coreMaterialId < 0)
        ReleaseMapTextures(*m_coreMaterial);
}

// Returns false in every case, so a caller can report and leave in one statement. The reason stays
// in m_loadError until the next LoadDrum clears it.
bool Drum::Fail(const wxString& why)
{
    m_loadError = why;
    wxLogError("%s", why);
    return false;
}

CalCoreMaterial& Drum::EnsureCoreMaterial()
{
    // Built only once: later calls return the same material, with whatever colours and maps it has
    // by then.
    if (!m_coreMaterial) {
        m_coreMaterial = new CalCoreMaterial();
        const CalCoreMaterial::Color white{255, 255, 255, 255};
        m_coreMaterial->setAmbientColor(white);
        m_coreMaterial->setDiffuseColor(white);
        m_coreMaterial->setSpecularColor(white);
        m_coreMaterial->setShininess(0.0f);
        // The tenor needs a second map because LoadTextureAlpha hangs its picture at index 1.
        m_mapCount = m_typeName == "Tenor" ? 2 : 1;
        m_coreMaterial->getVectorMap().resize(static_cast<size_t>(m_mapCount));
        m_coreMaterial->getVectorMap()[0].strFilename = kDrumTextureEntry;
        if (m_mapCount > 1)
            m_coreMaterial->getVectorMap()[1].strFilename = kDrumTenorAlphaMap;
    }
    return *m_coreMaterial;
}

// ---- Reading -------------------------------------------------------------------------------------------------

bool Drum::LoadDrum(const std::string& data, bool keepTexture)
{
    wxLogStatus("Drum::LoadDrum");
    m_loadError.clear();
    std::vector<qvt::ZipPackageEntry> entries;
    wxString refusal;
    if (!qvt::ZipPackageReader::ReadAll(data, entries, refusal))
        return Fail(wxString::Format("Cannot open Drum stream '%s'.", m_typeName) + " " + refusal);
    wxLogStatus("Drum::LoadDrum archive file opened.  nFiles: %i", static_cast<int>(entries.size()));
    // Entries are taken in archive order, so the material must come before the texture, the order
    // WriteDrumEntries keeps. Other names are passed over. An archive without a texture still
    // loads, but it does not set m_textureRead, which AddToFigure asks for.
    for (const qvt::ZipPackageEntry& entry : entries) {
        wxLogStatus("Drum::LoadDrum entry name: %s", entry.name);
        if (entry.name == kDrumMaterialEntry) {
            wxLogStatus("Drum::LoadDrum entry Drum.xrf loading Material");
            CalCoreMaterialPtr material = new CalCoreMaterial();
            wxXmlDocument document;
            if (ReadXmlDocument(entry.bytes, document))
                ParseXmlDocumentMaterial(document, *material);
            // The old material's textures are released while the drum still points to it; after
            // the assignment they could no longer be reached from here.
            if (m_coreMaterial)
                ReleaseMapTextures(*m_coreMaterial);
            m_coreMaterial = material;
        } else if (entry.name == kDrumTextureEntry) {
            if (!m_coreMaterial)
                return Fail(wxString::Format("Drum::LoadDrum the texture of %s comes before its material", m_typeName));
            if (!LoadTexture(entry.bytes, keepTexture))
                return Fail(wxString::Format("Drum::LoadDrum texture for %s would not load", m_typeName));
            // The alpha picture comes from the resource folder, not from the package, so a tenor
            // also fails to load when that file cannot be read.
            if (m_typeName == "Tenor" && !LoadTextureAlpha(DrumTenorAlphaPath()))
                return Fail("Drum::LoadDrum alpha texture would not load for Tenor");
        }
    }
    return true;
}

bool Drum::LoadTexture(const std::string& png, bool keepTexture)
{
    wxLogStatus("Drum::LoadTexture");
    wxImage image;
    if (!ReadPngPicture(png, image)) {
        wxLogError("Drum::LoadTexture texture did not open successfully");
        return false;
    }
    wxLogStatus("Drum::LoadTexture texture opened sucessfully");
    // Writing needs the kept picture: without it SaveDrumToArchive stores the material alone.
    if (keepTexture)
        m_texture = image;
    HangPictureTexture(EnsureCoreMaterial(), 0, image, false);
    // Set only by this overload. A picture that came in through SetTexture does not by itself let
    // AddToFigure register the material.
    m_textureRead = true;
    return true;
}

bool Drum::LoadTexture(const wxString& path)
{
    wxLogStatus("Drum::LoadTexture%s", path);
    wxImage image;
    if (!ReadPictureFile(path, image))
        return false;
    SetTexture(image.Copy());
    return true;
}

bool Drum::LoadTextureAlpha(const wxString& path)
{
    wxLogStatus("Drum::LoadTextureAlpha %s", path);
    wxImage image;
    if (!ReadPictureFile(path, image))
        return false;
    // Index 1 exists only in a material with two maps, which EnsureCoreMaterial makes just for the
    // tenor.
    HangPictureTexture(EnsureCoreMaterial(), 1, image, true);
    return true;
}

void Drum::SetTexture(const wxImage& image)
{
    // An invalid picture is ignored and the present one stays in place.
    if (!image.IsOk())
        return;
    // Both sides are forced to 512 whatever the shape, so a 1024 by 256 picture is halved in width
    // and doubled in height.
    m_texture = image.Scale(kDrumTextureSide, kDrumTextureSide, wxIMAGE_QUALITY_HIGH);
    HangPictureTexture(EnsureCoreMaterial(), 0, m_texture, false);
}

bool Drum::AddToFigure()
{
    // Nothing to add counts as success, and so does a drum already added, so repeated calls do not
    // register the material twice.
    if (!m_coreMaterial || !m_textureRead || m_coreMaterialId >= 0)
        return true;
    CalCoreModel* model = FigureUpperBody("James", true);
    if (!model) {
        wxLogError("Drum::LoadTexture modelGroup James doesn't exist");
        return false;
    }
    m_coreMaterialId = model->addCoreMaterial(m_coreMaterial.get());
    // The model is remembered so that Unload can tell whether the figure still holds the same one.
    m_figureModel = m_coreMaterialId >= 0 ? model : nullptr;
    return m_coreMaterialId >= 0;
}

bool Drum::ParseXmlDocumentMaterial(const wxXmlDocument& document, CalCoreMaterial& material)
{
    const wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != "MATERIAL")
        return false;
    for (const wxXmlAttribute* attribute = root->GetAttributes(); attribute; attribute = attribute->GetNext()) {
        if (attribute->GetName() != "NUMMAPS")
            continue;
        long count = 0;
        // On a drum other than the tenor, "3" becomes 1 and "-2" becomes 0; text that is not a
        // number leaves the count as it was. The tenor gets 2 whatever is written.
        if (attribute->GetValue().ToLong(&count, 10))
            m_mapCount = static_cast<int>(std::clamp(count, 0L, 1L));  // only the tenor has a second map
        if (m_typeName == "Tenor")
            m_mapCount = 2;
    }
    // The children come after the attributes because a MAP element sizes the map list by
    // m_mapCount.
    ReadXmlNodeMaterial(root->GetChildren(), material);
    return true;
}

void Drum::ReadXmlNodeMaterial(const wxXmlNode* first, CalCoreMaterial& material)
{
    wxLogStatus("Drum::ReadXmlNodeMaterial starting");
    for (const wxXmlNode* node = first; node; node = node->GetNext()) {
        const wxXmlNode* child = node->GetChildren();
        const wxString text = FirstChildText(*node);
        wxLogStatus("Drum::ReadXmlNodeMaterial name: %s, content: %s", child ? child->GetName() : wxString(), text);
        const wxString& name = node->GetName();
        if (name == "AMBIENT" || name == "DIFFUSE" || name == "SPECULAR") {
            ParseColourString(text, name, material);
        } else if (name == "SHININESS") {
            double shininess = 0.0;
            // Text that is not a number leaves the material's shininess unchanged.
            if (ReadDecimal(text, shininess))
                material.setShininess(static_cast<float>(shininess));
        } else if (name == "MAP") {
            // Textures are released before the resize, which could drop maps that still hold one.
            // Each MAP element writes index 0, so with several of them the last name stands.
            ReleaseMapTextures(material);
            std::vector<CalCoreMaterial::Map>& maps = material.getVectorMap();
            maps.resize(static_cast<size_t>(m_mapCount));
            if (m_mapCount > 0)
                maps[0].strFilename = std::string(text.utf8_str());
            if (m_mapCount > 1)
                maps[1].strFilename = kDrumTenorAlphaMap;
        } else if (child && child->GetChildren()) {
            // An unknown element whose first child has children of its own is taken as a wrapper,
            // and its contents are read as if they stood here. An element holding only text is
            // skipped, because a text node has no children.
            ReadXmlNodeMaterial(child, material);
        }
    }
}

void Drum::ParseColourString(const wxString& text, const wxString& label, CalCoreMaterial& material)
{
    wxLogWarning("Drum::ParseColourString");
    wxLogWarning("Drum::ParseColourString Colour: %s, label: %s", text, label);
    const CalCoreMaterial::Color colour = ParseColourText(text);
    wxLogMessage("Drum::ParseColourString Colour after being Parsed: (%li, %li, %li, %li)", long(colour.red),
                 long(colour.green), long(colour.blue), long(colour.alpha));
    if (label == "AMBIENT")
        material.setAmbientColor(colour);
    else if (label == "DIFFUSE")
        material.setDiffuseColor(colour);
    else if (label == "SPECULAR")
        material.setSpecularColor(colour);
    else
        wxLogWarning("Drum::ParseColourString Unknown label type: %s", label);
}

// ---- Writing -------------------------------------------------------------------------------------------------

wxString Drum::GetColourString(const wxString& label) const
{
    wxLogStatus("Drum::GetColourString %s", label);
    // Opaque white, the colour EnsureCoreMaterial also starts with, stands in when there is no
    // material or the label is unknown.
    CalCoreMaterial::Color colour{255, 255, 255, 255};
    if (m_coreMaterial) {
        if (label == "AMBIENT")
            colour = m_coreMaterial->getAmbientColor();
        else if (label == "DIFFUSE")
            colour = m_coreMaterial->getDiffuseColor();
        else if (label == "SPECULAR")
            colour = m_coreMaterial->getSpecularColor();
    }
    return ColourText(colour);
}

std::unique_ptr<wxXmlDocument> Drum::GetXmlDocumentMaterial() const
{
    wxLogStatus("Drum::GetXmlDocumentMaterial");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "MATERIAL");
    root->AddAttribute("VERSION", "1000");
    // One map is written even for the tenor, since its alpha picture is not stored in the package.
    // Reading it back sets the tenor's count to 2 again.
    root->AddAttribute("NUMMAPS", "1");
    const float shininess = m_coreMaterial ? m_coreMaterial->getShininess() : 0.0f;
    wxXmlNode* children[] = {MakeTextElement("AMBIENT", GetColourString("AMBIENT")),
                             MakeTextElement("DIFFUSE", GetColourString("DIFFUSE")),
                             MakeTextElement("SPECULAR", GetColourString("SPECULAR")),
                             MakeTextElement("SHININESS", DecimalText(shininess)),
                             MakeTextElement("MAP", kDrumTextureEntry)};
    // AddChild appends, so the array's order is the order in the file, and it hands each node over
    // to the root, which deletes it.
    for (wxXmlNode* child : children)
        root->AddChild(child);
    auto document = std::make_unique<wxXmlDocument>();
    StartXmlDocument(*document, root);
    return document;
}

bool Drum::WriteDrumEntries(qvt::ZipPackageWriter& archive)
{
    std::string material;
    // The material goes in first, because LoadDrum refuses a texture that comes before it.
    const bool written = WriteXmlDocument(*GetXmlDocumentMaterial(), material) && archive.Add(kDrumMaterialEntry, material);
    // The texture is written before the earlier result is looked at, so it is tried even when the
    // material failed.
    return WriteTextureEntry(archive) && written;
}

bool Drum::WriteTextureEntry(qvt::ZipPackageWriter& archive)
{
    // No picture is a failure here, which is why SaveDrumToArchive checks for one before it takes
    // this path.
    if (!m_texture.IsOk())
        return false;
    std::string png;
    return WritePngPicture(m_texture, png) && archive.Add(kDrumTextureEntry, png);
}

bool Drum::SaveDrumToArchive(qvt::ZipPackageWriter& package)
{
    qvt::ZipPackageWriter archive;
    bool entries = true;
    if (m_texture.IsOk()) {
        entries = WriteDrumEntries(archive);
    } else {
        // A drum that keeps no picture is written with its material alone, and that is no failure.
        std::string material;
        entries = WriteXmlDocument(*GetXmlDocumentMaterial(), material) && archive.Add(kDrumMaterialEntry, material);
    }
    std::string bytes;
    // The inner archive is finished even when an entry failed, but it goes into the package, for
    // example as "Tenor.zip", only if everything before succeeded.
    const bool closed = archive.Finish(bytes);
    return entries && closed && package.Add(m_typeName + ".zip", bytes);
}

// ---- Unloading -----------------------------------------------------------------------------------------------

bool Drum::Unload()
{
    if (m_coreMaterialId >= 0) {
        // Only the very core model the material went into, should the figure still hold it.
        CalCoreModel* model = FigureUpperBody("James", false);
        RemoveFigureMaterial(model == m_figureModel ? model : nullptr, m_coreMaterialId, m_coreMaterial.get());
    }
    // The textures go after the material has been taken off the figure and before Reset drops the
    // pointer to it.
    if (m_coreMaterial)
        ReleaseMapTextures(*m_coreMaterial);
    m_texture = wxImage();
    Reset();
    return true;
}

void Drum::Reset()
{
    // Releases no textures itself, so the caller must have done that first. The type name is kept,
    // so the same drum can be loaded again.
    m_coreMaterialId = -1;
    m_coreMaterial = nullptr;
    m_mapCount = 0;
    m_textureRead = false;
    m_figureModel = nullptr;
}
