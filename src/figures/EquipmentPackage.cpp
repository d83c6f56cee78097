/*
 * Carries equipment packages between storage and the figure: bytes become pictures and XML
 * documents and back, text becomes colours and numbers and back, and pictures become GL textures
 * on cal3d materials. On loading, a caller decodes an entry and hangs its picture on a material
 * map, which stores a function that makes the texture later. On saving, it gets a path, fills a
 * package writer and passes both on to be finished and stored in one step. Results live in the
 * objects passed in, so nothing is remembered here between calls.
 */
#include "figures/EquipmentPackage.h"

#include "figures/MapTexture.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "foundation/AtomicSave.h"
#include "foundation/GLTexture.h"
#include "foundation/ImageFile.h"
#include "foundation/XmlDocument.h"
#include "foundation/ZipPackage.h"
#include "platform/RegularFile.h"

#include <cal3d/coremodel.h>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <GL/gl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace qvt::figures {

namespace {

// Out-of-range numbers wrap instead of being clamped: 256 gives 0, 300 gives 44 and -1 gives 255.
int ReadColourPart(const wxString& part)
{
    // strtol takes leading blanks, a sign and the leading digits; a part without digits gives 0.
    const long value = std::strtol(part.utf8_str().data(), nullptr, 10);
    // Converted to unsigned before the mask, so that a negative number has a defined bit pattern.
    return static_cast<int>(static_cast<unsigned long>(value) & 0xffu);
}

// wxImage stores three bytes per pixel with red first, so pixel 2 takes its alpha from rgb[6]. The
// image must be valid, which UploadPicture checks before it calls.
std::vector<unsigned char> RedChannelBytes(const wxImage& image)
{
    const int width = image.GetWidth(), height = image.GetHeight();
    // Widened before the multiplication, so that the product is not computed in int.
    std::vector<unsigned char> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    const unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = rgb[i * 3];
    return alpha;
}

// An invalid image gives 0 without touching GL, even when a texture name was passed. Refilling an
// existing name keeps the name itself, so whoever holds it draws the new picture.
unsigned int UploadPicture(const wxImage& image, int name, bool alpha)
{
    if (!image.IsOk())
        return 0;
    unsigned int texture = name == -1 ? 0u : static_cast<unsigned int>(name);
    if (name == -1) {
        glGenTextures(1, &texture);
        wxLogDebug("glGenTextures %d", static_cast<int>(texture));
    }
    // Must come before glTexImage2D, which fills the bound texture and reads rows under the
    // current pixel-store settings. The rows are packed tightly: three RGB pixels take 9 bytes,
    // not 12.
    gl::SetUpTexture(texture, gl::TextureWrap::Repeat, gl::TextureFilter::Linear);
    if (alpha) {
        // The buffer may go at the end of this block, because glTexImage2D copies the pixels
        // before it returns.
        const std::vector<unsigned char> bytes = RedChannelBytes(image);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.GetWidth(), image.GetHeight(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     bytes.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image.GetData());
    }
    return texture;
}

}  // namespace

bool ReadPngPicture(const std::string& bytes, wxImage& image)
{
    return DecodeImage(bytes, wxBITMAP_TYPE_PNG, image);
}

bool WritePngPicture(const wxImage& image, std::string& bytes)
{
    // Emptied first, so that a failed call leaves no earlier content with the caller.
    bytes.clear();
    if (!image.IsOk())
        return false;
    wxLogNull quiet;
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, wxBITMAP_TYPE_PNG))
        return false;
    bytes.resize(static_cast<size_t>(out.GetSize()));
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return !bytes.empty();
}

bool ReadPictureFile(const wxString& path, wxImage& image)
{
    return ReadUserImage(path, image);
}

bool ReadXmlDocument(const std::string& bytes, wxXmlDocument& document)
{
    return LoadXmlDocument(bytes, document);
}

bool WriteXmlDocument(const wxXmlDocument& document, std::string& bytes)
{
    // Silences the toolkit's messages until the function returns; the caller learns of a failure
    // from the result alone.
    wxLogNull quiet;
    wxMemoryOutputStream out;
    if (!document.Save(out, 2))
        return false;
    bytes.resize(static_cast<size_t>(out.GetSize()));
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return !bytes.empty();
}

// The document takes ownership of root, so the caller must not delete it afterwards.
void StartXmlDocument(wxXmlDocument& document, wxXmlNode* root)
{
    document.SetVersion("1");
    document.SetFileEncoding("UTF-8");
    document.SetRoot(root);
}

// The new element belongs to the caller until it is added to a parent node, which then deletes it
// together with its text node.
wxXmlNode* MakeTextElement(const wxString& name, const wxString& value)
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), value));
    return element;
}

wxString FirstChildText(const wxXmlNode& node)
{
    const wxXmlNode* child = node.GetChildren();
    return child ? child->GetContent() : wxString();
}

// Missing parts count as 0, so "255" alone gives red 255 and alpha 0. Each blank ends a part, so
// two blanks in a row make an empty one: "10" and "20 30" with two blanks between them read as 10,
// 0, 20, 30.
CalCoreMaterial::Color ParseColourText(const wxString& text)
{
    wxString rest = text;
    wxString parts[4];
    for (int i = 0; i < 3; ++i) {
        parts[i] = rest.BeforeFirst(' ');
        rest = rest.Find(' ') == wxNOT_FOUND ? wxString() : rest.AfterFirst(' ');
    }
    parts[3] = rest;
    return {static_cast<unsigned char>(ReadColourPart(parts[0])), static_cast<unsigned char>(ReadColourPart(parts[1])),
            static_cast<unsigned char>(ReadColourPart(parts[2])), static_cast<unsigned char>(ReadColourPart(parts[3]))};
}

wxString ColourText(const CalCoreMaterial::Color& colour)
{
    return wxString::Format("%d %d %d %d", colour.red, colour.green, colour.blue, colour.alpha);
}

wxString DecimalText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return wxString::FromAscii(text);
}

bool ReadDecimal(const wxString& text, double& value)
{
    return text.ToCDouble(&value);
}

unsigned int MakeRgbTexture(const wxImage& image, int name)
{
    return UploadPicture(image, name, false);
}

unsigned int MakeAlphaTexture(const wxImage& image, int name)
{
    return UploadPicture(image, name, true);
}

void HangPictureTexture(CalCoreMaterial& material, int map, const wxImage& picture, bool alpha)
{
    if (map < 0 || map >= material.getMapCount())
        return;
    // Released before the new user data is set, which overwrites the only pointer this map has to
    // the old texture.
    ReleaseMapTexture(material, map);
    // The upload may run long after this call, so the function owns a deep copy of the pixels. The
    // shared pointer lets copies of the function use one image.
    auto image = std::make_shared<const wxImage>(picture.Copy());
    auto make = [image, alpha] { return alpha ? MakeAlphaTexture(*image) : MakeRgbTexture(*image); };
    material.setMapUserData(map, NewPictureMapTexture(make, alpha));
}

// "Silk" with "flag" gives "Silk.flag". Both kinds of slash are refused on every system, and so is
// a zero character, at which C functions would cut the path short.
wxString PackageFileName(const wxString& name, const wxString& extension)
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != wxString::npos ||
        name.find(wxUniChar(0)) != wxString::npos)
        return wxString();
    return name + "." + extension;
}

wxString PackagePathIn(const wxString& folder, const wxString& name, const wxString& extension, const wxString& what,
                       wxString& error)
{
    const wxString file = PackageFileName(name, extension);
    if (file.empty()) {
        error = wxString::Format(_("%s was not saved: its name cannot be a file name."), what);
        return wxString();
    }
    // Done only once the name is accepted, so a refused name creates no folder.
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return wxFileName(folder, file).GetFullPath();
}

bool SavePackage(qvt::ZipPackageWriter& package, bool written, const wxString& path, const wxString& what,
                 wxString& error)
{
    std::string bytes;
    // Finish stands first in the condition, so the package is closed even when an earlier entry
    // had already failed.
    if (!package.Finish(bytes) || !written) {
        error = wxString::Format(_("%s could not be written."), what);
        return false;
    }
    wxString why;
    if (!qvt::SaveBytesAtomically(path, bytes, &why)) {
        error = wxString::Format(_("%s was not saved to \"%s\": %s"), what, path, why);
        return false;
    }
    return true;
}

// With load false the figure is asked for only if the owner already has it, so taking equipment
// off does not bring in a figure just for that.
CalCoreModel* FigureUpperBody(const wxString& figureName, bool load)
{
    ModelControl* owner = ModelControl::GetFigureOwner();
    if (!owner || (!load && !owner->HasModelGroup(figureName)))
        return nullptr;
    ModelGroup* figure = owner->GetModelGroup(figureName);
    return figure ? figure->GetUpperBodyCoreModel() : nullptr;
}

// The textures are released even when the model is null or the id no longer fits. The caller must
// keep its own reference to the material during the call, since the comparison below needs a live
// pointer.
void RemoveFigureMaterial(CalCoreModel* model, int id, CalCoreMaterial* material)
{
    if (material)
        ReleaseMapTextures(*material);
    // The id names this material only while the model still holds it: a model made since (a new figure owner)
    // may hold another material under the same id.
    if (model && id >= 0 && id < model->getCoreMaterialCount() && model->getCoreMaterial(id) == material)
        model->unloadCoreMaterial(id);
}

}  // namespace qvt::figures
