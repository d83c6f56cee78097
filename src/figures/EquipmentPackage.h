#pragma once
// What the drum-set and flag packages share: their pictures (PNG in memory, image files chosen by the user), their
// XML documents, the colour text of their material documents, the GL textures made from their pictures, and the
// figure that carries their materials.

#include "foundation/ImageFile.h"

#include <cal3d/corematerial.h>

#include <wx/image.h>
#include <wx/string.h>

#include <string>

class CalCoreModel;
class ModelGroup;
class wxXmlDocument;

namespace qvt {
class ZipPackageWriter;
}
class wxXmlNode;

namespace qvt::figures {

// Pictures larger than this on either side are refused before they are decoded.
constexpr int kMostPictureSide = kMostImageSide;

// A PNG held in memory; false (and an empty image) when it is no PNG, or its header names a size above the limit.
bool ReadPngPicture(const std::string& bytes, wxImage& image);
// The image as PNG; false when it is empty or cannot be written.
bool WritePngPicture(const wxImage& image, std::string& bytes);
// An image file: read as TGA when its extension is exactly "tga", else by its content (ReadUserImage). False when
// the file does not exist or does not read.
bool ReadPictureFile(const wxString& path, wxImage& image);

// A UTF-8 XML document held in memory; false when it does not parse or is nested too deep (nothing is logged;
// foundation/XmlDocument.h).
bool ReadXmlDocument(const std::string& bytes, wxXmlDocument& document);
// The document with an indentation of two spaces per level.
bool WriteXmlDocument(const wxXmlDocument& document, std::string& bytes);
// A new document of version "1", encoding "UTF-8", with that root.
void StartXmlDocument(wxXmlDocument& document, wxXmlNode* root);
// An element holding one text node with the value.
wxXmlNode* MakeTextElement(const wxString& name, const wxString& value);
// The content of the node's first child: its text; empty when it has none.
wxString FirstChildText(const wxXmlNode& node);

// Colour text: "red green blue alpha", each 0 to 255. Read, each part is the text up to the next blank (the last
// part everything after the third blank), taken as a base-10 integer from its leading number (0 without one), of
// which only the low 8 bits count.
CalCoreMaterial::Color ParseColourText(const wxString& text);
wxString ColourText(const CalCoreMaterial::Color& colour);
// A number in the C locale, six decimals ("%f").
wxString DecimalText(double value);
// The whole text as a decimal number in the C locale; false when it is not one.
bool ReadDecimal(const wxString& text, double& value);

// GL textures of a picture, made with a GL context current: RGB at the picture's own size, or one alpha byte per
// pixel from its red channel. Repeat wrapping, linear filters, no mipmaps, unpack alignment 1. Name -1 makes a
// new texture name; otherwise that texture is filled again.
unsigned int MakeRgbTexture(const wxImage& image, int name = -1);
unsigned int MakeAlphaTexture(const wxImage& image, int name = -1);
// Hangs a texture of the picture (colour, or alpha from its red channel) on a map of the material, releasing the
// one it replaces; made now with a GL context, else at the first draw. Nothing when the material lacks the map.
void HangPictureTexture(CalCoreMaterial& material, int map, const wxImage& picture, bool alpha);

// The file name (without folder) a package of that name is saved under: the name with the extension, when it is a
// plain file name (not empty, no separator, not "." or ".."); empty otherwise.
wxString PackageFileName(const wxString& name, const wxString& extension);
// Where a package of that name goes in a content folder (made when missing); empty, with the reason in error, for
// a name that is no plain file name. `what` names the package in the reason ("The flag \"Silk\"").
wxString PackagePathIn(const wxString& folder, const wxString& name, const wxString& extension, const wxString& what,
                       wxString& error);
// Closes the package and puts it in place at path by one atomic save, when every entry was written; false with the
// reason in error otherwise, and the file at path is as it was.
bool SavePackage(qvt::ZipPackageWriter& package, bool written, const wxString& path, const wxString& what,
                 wxString& error);

// The upper-body core model of the named figure, from the figure owner (loading the figure first when asked);
// null (the caller logs why) when there is no owner, the figure is not there or has no upper body.
CalCoreModel* FigureUpperBody(const wxString& figureName, bool load);

// Takes the material out of the core model when the model still holds it under that id, releasing its textures.
void RemoveFigureMaterial(CalCoreModel* model, int id, CalCoreMaterial* material);

}  // namespace qvt::figures
