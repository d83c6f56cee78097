/*
 * Loads, edits and saves a flag, kept as a zip package of a profile, two material documents and
 * PNG pictures. LoadFlag checks the entries first, gives back a former load, then applies them in
 * package order to the fields and materials and puts the cloth material into the figure's
 * upper-body model. On that material map 0 is the cloth picture and map 1 the shape. Edits change
 * the kept images and hang new textures from them, and SaveFlag writes from those images and the
 * fields. LoadProfile reads the profile alone. UnloadFlag works only while m_loaded says the cloth
 * is in a model.
 */
#include "figures/Flag.h"

#include "figures/EquipmentPackage.h"
#include "figures/MapTexture.h"
#include "figures/ModelGroup.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "foundation/ZipPackage.h"
#include "platform/RegularFile.h"

#include <cal3d/coremodel.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace qvt::figures;

namespace {

// Side in pixels of the square cloth texture. At scale 1 the picture fills it exactly.
constexpr int kClothSide = 512;
const char kFlagProfileEntry[] = "Flag.flg";
const char kFlagMaterialEntry[] = "Flag.xrf";
const char kPoleMaterialEntry[] = "Pole.xrf";
const char kFlagTextureEntry[] = "Texture.png";
const char kFlagShapeEntry[] = "Shape.png";
const char kFlagAlphaEntry[] = "Alpha.png";
const char kFlagBannerEntry[] = "Banner.png";
const char kFlagPoleFolder[] = "bitmaps/Equipment/";
const char kFlagPoleFile[] = "guardFlagPole_material.xrf";

bool IsFlagDocument(const wxString& name)
{
    return name == kFlagProfileEntry || name == kFlagMaterialEntry || name == kPoleMaterialEntry;
}

// Both names fill map 1 and m_shape, so in a package holding both the later entry wins. Saving
// writes kFlagShapeEntry.
bool IsFlagShape(const wxString& name)
{
    return name == kFlagShapeEntry || name == kFlagAlphaEntry;
}

// Everything except the exact texts "0" and "false" counts as on, so "no" and "False" do too.
bool IsFlagSwitchOn(const wxString& text)
{
    return text != "0" && text != "false";
}

} // namespace

Flag::Flag()
{
    Reset();
}

// A material with id -1 is what LoadFlag leaves when there was no figure to put it on; its
// textures have no other owner, so they are released here.
Flag::~Flag()
{
    // On the figure, the materials' textures go with the figure's core model.
    if (m_flagMaterial && m_flagMaterialId < 0)
        ReleaseMapTextures(*m_flagMaterial);
}

// Only drops references and restores defaults: it releases no texture and takes nothing out of the
// model, so UnloadFlag has to do both before calling it. The name, creator and file name stay,
// which lets ReloadFlag work after an unload.
void Flag::Reset()
{
    m_flagMaterialId = -1;
    m_poleMaterialId = -1;
    m_flagMaterial = nullptr;
    m_poleMaterial = nullptr;
    m_figureModel = nullptr;
    m_profileLoaded = false;
    m_loaded = false;
    m_editable = true;
    m_scaleX = 1.0f;
    m_scaleY = 1.0f;
    m_colour = wxColour(255, 255, 255, 255);
    m_poleColour = wxColour(255, 255, 255, 255);
    m_colourOverlay = false;
    m_opacity = 255;
}

// Returns false so that callers can report and leave in one statement. Inside LoadProfile, where
// logging is silenced, m_loadError alone carries the reason.
bool Flag::Fail(const wxString& why)
{
    m_loadError = why;
    // Passed through "%s" so that a percent sign in a file name is not taken as a format.
    wxLogError("%s", why);
    return false;
}

// Scales the picture to 512 times each factor and lays it at the top left of the cloth, cutting
// what sticks out and padding what is missing. Factors 0.5 and 2 give 256 x 1024 pixels: the right
// half is padded and the lower half cut off. With 2 and 2, the top left quarter of a 1024 x 1024
// picture remains.
wxImage Flag::ClothTexture(const wxImage& picture, float scaleX, float scaleY, wxImageResizeQuality quality)
{
    // A new wxImage is black, so an unreadable picture gives a plain black cloth of the usual
    // size.
    if (!picture.IsOk())
        return wxImage(kClothSide, kClothSide);
    // At least a pixel, and no larger than the largest picture read: a damaged scale cannot ask for gigabytes.
    // Bounded before it becomes an int, which a huge scale (or one that is no number) would not fit.
    auto side = [](float scale) {
        const double pixels = 512.0 * scale;
        // Written as a negated comparison because one with NaN is false, which sends it to 1 pixel
        // along with zero and negative scales. A scale of 0.001 gives 0.512 and so 1 pixel as
        // well.
        if (!(pixels >= 1.0))
            return 1;
        return pixels < kMostPictureSide ? static_cast<int>(pixels) : kMostPictureSide;
    };
    wxImage cloth = picture.Scale(side(scaleX), side(scaleY), quality);
    // Cropping is enough only when both sides are large enough; if either is short, the Resize
    // below pads that side and crops the other.
    if (cloth.GetWidth() >= kClothSide && cloth.GetHeight() >= kClothSide)
        return cloth.GetSubImage(wxRect(0, 0, kClothSide, kClothSide));
    // Padded with the colour the toolkit's resize pads with (the mask's, else the first the picture does not
    // use), found without the toolkit's histogram, whose hash table of every colour took some 90 ms for a cloth
    // at each event of a scale slider's drag.
    unsigned char fill[3] = {0, 0, 0};
    if (cloth.HasMask()) {
        fill[0] = cloth.GetMaskRed();
        fill[1] = cloth.GetMaskGreen();
        fill[2] = cloth.GetMaskBlue();
    } else {
        FirstUnusedColour(cloth, fill);
    }
    cloth.Resize(wxSize(kClothSide, kClothSide), wxPoint(0, 0), fill[0], fill[1], fill[2]);
    return cloth;
}

// A picture that uses (1, 0, 0) but not (2, 0, 0) gives (2, 0, 0). If every candidate is used,
// colour is left untouched, so the caller must set it beforehand, as ClothTexture does with black.
void Flag::FirstUnusedColour(const wxImage& picture, unsigned char colour[3])
{
    // One flag for each 24-bit colour, about 2 MB since vector<bool> packs them as bits. The index
    // is red, green, blue from the high byte down: (1, 2, 3) is at 65536 + 512 + 3 = 66051.
    std::vector<bool> used(1u << 24);
    const unsigned char* data = picture.GetData();
    const std::size_t pixels = static_cast<std::size_t>(picture.GetWidth()) * picture.GetHeight();
    for (std::size_t i = 0; i < pixels; ++i, data += 3)
        used[(static_cast<std::size_t>(data[0]) << 16) | (static_cast<std::size_t>(data[1]) << 8) | data[2]] = true;
    // The toolkit's order: from (1, 0, 0) on, red fastest, each channel below 255.
    for (int b = 0; b < 255; ++b)
        for (int g = 0; g < 255; ++g)
            for (int r = (b == 0 && g == 0) ? 1 : 0; r < 255; ++r)
                if (!used[(static_cast<std::size_t>(r) << 16) | (static_cast<std::size_t>(g) << 8) |
                          static_cast<std::size_t>(b)]) {
                    colour[0] = static_cast<unsigned char>(r);
                    colour[1] = static_cast<unsigned char>(g);
                    colour[2] = static_cast<unsigned char>(b);
                    return;
                }
}

// Has no effect before LoadFlag has made the cloth material, or while that material has no map 0.
void Flag::HangCloth(const wxImage& cloth)
{
    if (m_flagMaterial)
        HangPictureTexture(*m_flagMaterial, 0, cloth, false);
}

// ---- Reading -------------------------------------------------------------------------------------------------

bool Flag::LoadFlag(const wxFileName& fileName, bool keepImages)
{
    m_loadError.clear();
    const wxString fullName = fileName.GetFullName();
    std::vector<qvt::ZipPackageEntry> entries;
    wxString refusal;
    bool opened = false;
    // The opened flag separates a file that could not be opened from one whose content was
    // refused, so that the user gets the matching message.
    if (!qvt::ReadZipPackageFile(fileName.GetFullPath(), entries, refusal, &opened)) {
        if (!opened)
            return Fail(wxString::Format(_("Cannot open file '%s'."), fullName));
        return Fail(wxString::Format(_("The flag \"%s\" cannot be read."), fullName) + "\n" + refusal);
    }

    // Everything is read and checked first, so that a package refused part way leaves nothing behind.
    std::map<wxString, wxXmlDocument> documents;
    // Pictures are kept by entry name, so the second pass finds them decoded and cannot fail on a
    // damaged one.
    std::map<wxString, wxImage> pictures;
    for (const qvt::ZipPackageEntry& entry : entries) {
        if (IsFlagDocument(entry.name)) {
            wxXmlDocument& document = documents[entry.name];
            if (!ReadXmlDocument(entry.bytes, document))
                document = wxXmlDocument();  // ignored, as a document that does not parse is
            if (entry.name != kFlagProfileEntry && document.GetRoot()) {
                CalCoreMaterialPtr scratch = new CalCoreMaterial();
                Flag probe;
                // A trial run on a throwaway flag and material, so neither this flag's colours nor
                // its materials change. The parser returns false both for a foreign root and for a
                // MAP with nothing after it; checking the root's name singles out the second case,
                // which alone refuses the package.
                if (!probe.ParseXmlDocumentMaterial(document, kPoleMaterial, *scratch) &&
                    document.GetRoot()->GetName() == "MATERIAL")
                    return Fail(wxString::Format(_("The flag \"%s\" cannot be read: its \"%s\" ends on a MAP."),
                                                 fullName, entry.name));
            }
        } else if (entry.name == kFlagTextureEntry || IsFlagShape(entry.name)) {
            if (!ReadPngPicture(entry.bytes, pictures[entry.name]))
                return Fail(wxString::Format(_("The flag \"%s\" cannot be read: its picture \"%s\" is damaged."),
                                             fullName, entry.name));
        } else if (entry.name == kFlagBannerEntry && keepImages) {
            // The result is ignored because a damaged banner does not refuse the package; the
            // second pass takes the banner only if it is valid.
            ReadPngPicture(entry.bytes, pictures[entry.name]);
        }
    }

    if (m_loaded)
        UnloadFlag();  // a flag loaded again gives back the materials of its former load
    CalCoreModel* model = FigureUpperBody("Sally", true);
    CalCoreMaterialPtr flagMaterial = new CalCoreMaterial();
    // Set before the entries are applied, because HangCloth works on m_flagMaterial.
    m_flagMaterial = flagMaterial;
    // Loaded before the entries, so that the colours of the package's pole document land on the
    // figure's pole material.
    if (model)
        LoadPoleMaterial(*model);
    // The order of entries matters. The profile's scale reaches the cloth only if it comes before
    // the texture, and the pictures can be hung only after the MAP element of the cloth document
    // has given the material its two maps. SaveFlag writes the entries in such an order.
    for (const qvt::ZipPackageEntry& entry : entries) {
        if (entry.name == kFlagProfileEntry) {
            ParseXmlDocumentFlag(documents[entry.name]);
        } else if (entry.name == kFlagMaterialEntry) {
            ParseXmlDocumentMaterial(documents[entry.name], kFlagMaterial, *flagMaterial);
        } else if (entry.name == kPoleMaterialEntry) {
            // Without a pole on the figure the document still gives the pole colour.
            CalCoreMaterialPtr scratch = new CalCoreMaterial();
            ParseXmlDocumentMaterial(documents[entry.name], kPoleMaterial, m_poleMaterial ? *m_poleMaterial : *scratch);
        } else if (entry.name == kFlagTextureEntry) {
            const wxImage& picture = pictures[entry.name];
            if (keepImages)
                m_texture = picture;
            // The cloth is made from the picture at its own size, and m_texture keeps that
            // unscaled picture, so later scale changes do not add up losses.
            const wxImage cloth = ClothTexture(picture, m_scaleX, m_scaleY, wxIMAGE_QUALITY_HIGH);
            wxLogStatus("Flag texture opened sucessfully");
            wxLogStatus("Loaded image Size: (%d, %d)", cloth.GetWidth(), cloth.GetHeight());
            HangCloth(cloth);
        } else if (IsFlagShape(entry.name)) {
            const wxImage& picture = pictures[entry.name];
            if (keepImages)
                m_shape = picture;
            HangPictureTexture(*flagMaterial, 1, picture, true);
            wxLogStatus("Flag shape image opened sucessfully");
            wxLogStatus("Loaded shape image Size: (%d, %d)", picture.GetWidth(), picture.GetHeight());
        } else if (entry.name == kFlagBannerEntry && keepImages && pictures[entry.name].IsOk()) {
            m_banner = pictures[entry.name];
        }
    }

    if (model) {
        // The cloth joins the model last, with its colours and maps already set. The model is
        // remembered as well, because the id means something only in that model.
        m_flagMaterialId = model->addCoreMaterial(flagMaterial.get());
        m_figureModel = model;
        m_fileName = fileName;
        m_loaded = m_flagMaterialId >= 0;
    } else {
        // The call still returns true: the fields are filled and the images kept, but the flag
        // does not count as loaded, so UnloadFlag does nothing.
        m_loaded = false;
    }
    // Stands in for a package without a usable banner; skipped when images are not kept, as
    // nothing would use it.
    if (keepImages && !m_banner.IsOk())
        LoadBannerFromFile(qvt::ResourcePaths::GetPath("bitmaps/Equipment/Banner.jpg"));
    return true;
}

// A failed load leaves a negative id and a null material, and the callers handle both.
void Flag::LoadPoleMaterial(CalCoreModel& model)
{
    m_poleMaterialId = ModelGroup::LoadMaterialFile(model, kFlagPoleFolder, kFlagPoleFile);
    m_poleMaterial = m_poleMaterialId >= 0 ? model.getCoreMaterial(m_poleMaterialId) : nullptr;
}

// Passes keepImages as false, so the pictures become textures without being stored in m_texture or
// m_shape.
bool Flag::ReloadFlag()
{
    if (!m_fileName.FileExists())
        return false;
    return LoadFlag(m_fileName, false);
}

// Walks the archive only as far as the profile and decodes no picture, so it suits listing flags.
// It returns true even when the profile is absent or does not parse; m_profileLoaded tells whether
// one was read.
bool Flag::LoadProfile(const wxFileName& fileName)
{
    m_loadError.clear();
    wxLogNull quiet;
    const bool regular = qvt::platform::IsRegularFile(fileName.GetFullPath());  // a pipe would hold the read
    wxFileInputStream file(regular ? fileName.GetFullPath() : wxString());
    if (!regular || !file.IsOk())
        return Fail(wxString::Format(_("Cannot open file '%s'."), fileName.GetFullName()));
    qvt::ZipPackageReader reader(file);
    wxString name;
    while (reader.Next(name)) {
        if (name != kFlagProfileEntry)
            continue;
        std::string bytes;
        // A failed read falls through to the refusal check after the loop, which reports it under
        // this entry's name.
        if (!reader.Read(bytes))
            break;
        wxXmlDocument document;
        if (ReadXmlDocument(bytes, document))
            ParseXmlDocumentFlag(document);
        break;
    }
    if (!reader.GetRefusal().empty())
        return Fail(wxString::Format(_("Cannot read archive entry '%s'."), name) + " " + reader.GetRefusal());
    // Set only on success, so a failed call keeps the former file name.
    m_fileName = fileName;
    return true;
}

// Gives false for a document without a FLAG root and then changes nothing. An attribute that is
// absent leaves the name or creator as it was.
bool Flag::ParseXmlDocumentFlag(const wxXmlDocument& document)
{
    const wxXmlNode* root = document.IsOk() ? document.GetRoot() : nullptr;
    if (!root || root->GetName() != "FLAG")
        return false;
    for (const wxXmlAttribute* attribute = root->GetAttributes(); attribute; attribute = attribute->GetNext()) {
        if (attribute->GetName() == "NAME")
            m_name = attribute->GetValue();
        else if (attribute->GetName() == "CREATOR")
            m_creator = attribute->GetValue();
    }
    // Starts at the root itself: FLAG is none of the known names, so the walk goes down into its
    // children.
    ReadXmlNodeFlag(root);
    m_profileLoaded = true;
    return true;
}

// Goes through the siblings and descends into an element of another name when its first child has
// children of its own. Only that first child decides, so the position of elements counts. For FLAG
// holding SCALEX with a text, SCALEX has a child and the walk continues there.
void Flag::ReadXmlNodeFlag(const wxXmlNode* first)
{
    for (const wxXmlNode* node = first; node; node = node->GetNext()) {
        const wxString& name = node->GetName();
        const wxXmlNode* child = node->GetChildren();
        const wxString text = FirstChildText(*node);
        double value = 0.0;
        if (name == "SCALEX") {
            // A text that is not a number leaves the scale as it was.
            if (ReadDecimal(text, value))
                SetScaleX(static_cast<float>(value));
        } else if (name == "SCALEY") {
            if (ReadDecimal(text, value))
                SetScaleY(static_cast<float>(value));
        } else if (name == "COLOUR_OVERLAY") {
            m_colourOverlay = IsFlagSwitchOn(text);
        } else if (name == "EDITABLE") {
            m_editable = IsFlagSwitchOn(text);
        } else if (child && child->GetChildren()) {
            ReadXmlNodeFlag(child);
        }
    }
}

// False has two meanings, a root that is not MATERIAL or a MAP without a following element;
// LoadFlag tells them apart by the root's name.
bool Flag::ParseXmlDocumentMaterial(const wxXmlDocument& document, Which which, CalCoreMaterial& material)
{
    const wxXmlNode* root = document.IsOk() ? document.GetRoot() : nullptr;
    if (!root || root->GetName() != "MATERIAL")
        return false;
    return ReadXmlNodeMaterial(root, which, material);
}

// Walks like ReadXmlNodeFlag, but a false from any depth ends the whole walk. Colours read before
// that point stay set, which is why LoadFlag tries the document on a scratch material first.
bool Flag::ReadXmlNodeMaterial(const wxXmlNode* first, Which which, CalCoreMaterial& material)
{
    for (const wxXmlNode* node = first; node; node = node->GetNext()) {
        const wxString& name = node->GetName();
        const wxXmlNode* child = node->GetChildren();
        const wxString text = FirstChildText(*node);
        if (name == "AMBIENT" || name == "DIFFUSE" || name == "SPECULAR") {
            ParseColourString(text, name, which, material);
        } else if (name == "SHININESS") {
            double shininess = 0.0;
            if (ReadDecimal(text, shininess))
                material.setShininess(static_cast<float>(shininess));
        } else if (name == "MAP") {
            const wxXmlNode* alpha = node->GetNext();
            if (!alpha)
                return false;  // map 1 is named by the element after MAP: a document ending on MAP is damaged
            // Released before the maps are replaced, because assign discards the user data through
            // which the old textures are reached.
            ReleaseMapTextures(material);
            std::vector<CalCoreMaterial::Map>& maps = material.getVectorMap();
            // Two maps whatever the document's NUMMAPS says, so that indices 0 and 1 exist when
            // the pictures are hung.
            maps.assign(2, CalCoreMaterial::Map{});
            maps[0].strFilename = std::string(text.utf8_str());
            maps[1].strFilename = std::string(FirstChildText(*alpha).utf8_str());
            // Steps onto the alpha element, so that the loop goes on with the one after it. Its
            // own name is never checked.
            node = alpha;
        } else if (child && child->GetChildren()) {
            if (!ReadXmlNodeMaterial(child, which, material))
                return false;
        }
    }
    return true;
}

// All three colours go to the material, but only DIFFUSE reaches the fields. For the cloth, "10 20
// 30 128" gives the colour (10, 20, 30) and opacity 128; for the pole the fourth number is not
// kept in a field.
void Flag::ParseColourString(const wxString& text, const wxString& name, Which which, CalCoreMaterial& material)
{
    const CalCoreMaterial::Color colour = ParseColourText(text);
    if (name == "AMBIENT") {
        material.setAmbientColor(colour);
    } else if (name == "SPECULAR") {
        material.setSpecularColor(colour);
    } else if (name == "DIFFUSE") {
        material.setDiffuseColor(colour);
        if (which == kFlagMaterial) {
            m_colour = wxColour(colour.red, colour.green, colour.blue, 255);
            m_opacity = colour.alpha;
        } else {
            m_poleColour = wxColour(colour.red, colour.green, colour.blue, 255);
        }
    }
}

// ---- Writing -------------------------------------------------------------------------------------------------

wxString Flag::GetColourString(Which which) const
{
    if (which == kPoleMaterial)
        return ColourText({m_poleColour.Red(), m_poleColour.Green(), m_poleColour.Blue(), 255});
    if (m_colourOverlay)
        return ColourText({m_colour.Red(), m_colour.Green(), m_colour.Blue(), m_opacity});
    // Without the overlay the cloth is written as white with its opacity, so the chosen colour is
    // not stored and a later load gives white.
    return ColourText({255, 255, 255, m_opacity});
}

std::unique_ptr<wxXmlDocument> Flag::GetXmlDocumentFlag() const
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "FLAG");
    root->AddAttribute("NAME", m_name);
    root->AddAttribute("CREATOR", m_creator);
    // ReadXmlNodeFlag goes below FLAG only if the first element has a child, which the text of
    // SCALEX provides.
    root->AddChild(MakeTextElement("SCALEX", DecimalText(m_scaleX)));
    root->AddChild(MakeTextElement("SCALEY", DecimalText(m_scaleY)));
    root->AddChild(MakeTextElement("COLOUR_OVERLAY", wxString::Format("%d", m_colourOverlay ? 1 : 0)));
    auto document = std::make_unique<wxXmlDocument>();
    // The document takes over root here and deletes it along with itself.
    StartXmlDocument(*document, root);
    return document;
}

std::unique_ptr<wxXmlDocument> Flag::GetXmlDocumentMaterial(Which which) const
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "MATERIAL");
    root->AddAttribute("VERSION", "1000");
    root->AddAttribute("NUMMAPS", which == kFlagMaterial ? "2" : "1");
    const wxString colour = GetColourString(which);
    // One colour serves all three elements; on reading, DIFFUSE is the one that restores the
    // fields.
    for (const char* element : {"AMBIENT", "DIFFUSE", "SPECULAR"})
        root->AddChild(MakeTextElement(element, colour));
    const CalCoreMaterial* material = which == kFlagMaterial ? m_flagMaterial.get() : m_poleMaterial.get();
    // The getter is called through a non-const pointer, hence the cast; nothing is changed.
    // Without a material, as when there is no pole, 0 is written.
    const float shininess = material ? const_cast<CalCoreMaterial*>(material)->getShininess() : 0.0f;
    root->AddChild(MakeTextElement("SHININESS", DecimalText(shininess)));
    if (which == kFlagMaterial) {
        // MAP_ALPHA must follow MAP directly, because the reader takes the next element as the
        // name of map 1.
        root->AddChild(MakeTextElement("MAP", kFlagTextureEntry));
        root->AddChild(MakeTextElement("MAP_ALPHA", kFlagShapeEntry));
    }
    auto document = std::make_unique<wxXmlDocument>();
    StartXmlDocument(*document, root);
    return document;
}

// Everything is built in memory, and the file is touched only by SavePackage at the end. It needs
// the images kept by LoadFlag or set by editing, and refuses to save when the texture, shape or
// banner is missing.
bool Flag::SaveFlag(const wxFileName& fileName)
{
    m_loadError.clear();
    qvt::ZipPackageWriter package;
    bool written = true;
    auto addDocument = [&](const char* entry, const wxXmlDocument& document) {
        std::string bytes;
        // The old value stands last, so every entry is still tried after a failure, while one
        // failure keeps written false for good.
        written = WriteXmlDocument(document, bytes) && package.Add(entry, bytes) && written;
    };
    // Documents go before pictures because LoadFlag applies entries in package order.
    addDocument(kFlagProfileEntry, *GetXmlDocumentFlag());
    addDocument(kFlagMaterialEntry, *GetXmlDocumentMaterial(kFlagMaterial));
    addDocument(kPoleMaterialEntry, *GetXmlDocumentMaterial(kPoleMaterial));
    wxString missing;
    auto addPicture = [&](const char* entry, const wxImage& image) {
        std::string bytes;
        // Collects all the missing names, so that the user sees them in one message, such as
        // "Shape.png, Banner.png".
        if (!image.IsOk())
            missing += missing.empty() ? wxString(entry) : ", " + wxString(entry);
        written = WritePngPicture(image, bytes) && package.Add(entry, bytes) && written;
    };
    addPicture(kFlagTextureEntry, m_texture);
    addPicture(kFlagShapeEntry, m_shape);
    addPicture(kFlagBannerEntry, m_banner);
    if (!missing.empty())
        return Fail(wxString::Format(_("%s was not saved: it has no %s."), What(), missing));
    wxString error;
    if (!SavePackage(package, written, fileName.GetFullPath(), What(), error))
        return Fail(error);
    // Changed only after a successful save, so ReloadFlag then reads the file just written.
    m_fileName = fileName;
    return true;
}

// The file is named after m_name, not after the file the flag came from, so a renamed flag is
// saved beside its old package.
bool Flag::SaveFlagToFlagsFolder()
{
    wxString error;
    const wxString path = PackagePathIn(qvt::misc::GetFlagsDir(false), m_name, "flag", What(), error);
    return path.empty() ? Fail(error) : SaveFlag(wxFileName(path));
}

wxString Flag::What() const
{
    return wxString::Format(_("The flag \"%s\""), m_name);
}

// ---- Editing -------------------------------------------------------------------------------------------------

void Flag::SetScale(float scaleX, float scaleY)
{
    // Zero, negative and NaN factors all fail the comparison and become 1.
    m_scaleX = scaleX > 0.0f ? scaleX : 1.0f;
    m_scaleY = scaleY > 0.0f ? scaleY : 1.0f;
    // Works from the unscaled m_texture each time. Without a kept texture or a loaded flag only
    // the factors change. The normal quality is quicker than the high one LoadFlag uses, which
    // matters while a slider is dragged.
    if (m_loaded && m_texture.IsOk())
        HangCloth(ClothTexture(m_texture, m_scaleX, m_scaleY, wxIMAGE_QUALITY_NORMAL));
}

void Flag::SetTexture(const wxImage& image)
{
    if (!image.IsOk())
        return;
    m_texture = image.Scale(kClothSide, kClothSide, wxIMAGE_QUALITY_HIGH);
    // Scale 1 fits the picture just fitted to the cloth, and the call also hangs it, so no
    // separate HangCloth is needed.
    SetScale(1.0f, 1.0f);
}

void Flag::SetShape(const wxImage& image)
{
    m_shape = image;
    // Needs only the cloth material, not a figure. The shape is hung at its own size; the scale
    // factors do not apply to it.
    if (m_flagMaterial && image.IsOk())
        HangPictureTexture(*m_flagMaterial, 1, image, true);
}

void Flag::ClearTexture()
{
    // SetRGB needs an image to paint on, so an empty texture is first given one of the cloth's
    // size.
    if (!m_texture.IsOk())
        m_texture = wxImage(kClothSide, kClothSide);
    m_texture.SetRGB(wxRect(0, 0, m_texture.GetWidth(), m_texture.GetHeight()), 255, 255, 255);
    SetScale(1.0f, 1.0f);
}

bool Flag::LoadTextureFromFile(const wxString& path)
{
    wxImage image;
    // Returning here keeps the current texture when the file cannot be read.
    if (!ReadPictureFile(path, image))
        return false;
    SetTexture(image);
    return true;
}

bool Flag::LoadShapeFromFile(const wxString& path)
{
    wxImage image;
    if (!ReadPictureFile(path, image))
        return false;
    SetShape(image);
    return true;
}

bool Flag::LoadBannerFromFile(const wxString& path)
{
    wxImage image;
    if (!ReadPictureFile(path, image))
        return false;
    // Brought to a fixed 512 x 256 and only stored: the banner is saved with the package but hung
    // on no material.
    m_banner = image.Scale(512, 256, wxIMAGE_QUALITY_HIGH);
    return true;
}

// ---- Unloading -----------------------------------------------------------------------------------------------

bool Flag::UnloadFlag()
{
    if (!m_loaded)
        return false;
    if (m_flagMaterialId >= 0) {
        // Asks without loading. If the figure is gone the model is null, and the calls below still
        // release the textures.
        CalCoreModel* model = FigureUpperBody("Sally", false);
        if (model != m_figureModel)
            model = nullptr;  // not the figure the materials went into
        RemoveFigureMaterial(model, m_flagMaterialId, m_flagMaterial.get());
        RemoveFigureMaterial(model, m_poleMaterialId, m_poleMaterial.get());
    }
    m_texture = wxImage();
    // Comes last, because the calls above need the ids, materials and model that it clears.
    Reset();
    return true;
}
