#pragma once
// One drum of a drum set ("Snare", "Tenor", "Bass" or "Cymbals"): the Cal3D core material that colours and
// textures it on the drum-line figure "James", and, for the editor, a kept copy of its texture picture.
//
// A drum's own archive is the content of the drum-set package's entry type name + ".zip", a zip of its own:
//   "Drum.xrf"     the material document (below), first
//   "Texture.png"  the kept texture picture; absent when the drum keeps none
// Entries are found by exact name in stored order; others are skipped.
//
// "Drum.xrf", the program's own reduced form of Cal3D's XML material (no header; Cal3D never reads it):
//   <?xml version="1" encoding="UTF-8"?>
//   <MATERIAL VERSION="1000" NUMMAPS="1">
//     <AMBIENT>r g b a</AMBIENT> <DIFFUSE>...</DIFFUSE> <SPECULAR>...</SPECULAR>
//     <SHININESS>0.000000</SHININESS> <MAP>Texture.png</MAP>
//   </MATERIAL>
// Read, the elements are found by name at any depth; NUMMAPS gives the map count (the tenor always takes 2, its
// second map, "TDrumAlpha.tga", made from the red channel of the resource "bitmaps/Equipment/TDrumAlpha.tga").
//
// Reading is staged: LoadDrum reads the archive, its material and its texture without touching the figure, and
// fails for an archive that is damaged, holds its texture before its material, or whose texture is no picture;
// AddToFigure then puts a drum whose texture was read on the figure. Map user data are MapTexture records.

#include <cal3d/corematerial.h>

#include <wx/image.h>
#include <wx/string.h>

#include <memory>
#include <string>

class CalCoreModel;
class wxXmlDocument;
class wxXmlNode;

namespace qvt {
class ZipPackageWriter;
}

class Drum {
public:
    explicit Drum(const wxString& typeName);
    // Does not take the material off the figure (the drum set's unload does); a material on no figure gives back
    // its textures.
    ~Drum();
    Drum(const Drum&) = delete;
    Drum& operator=(const Drum&) = delete;

    const wxString& GetTypeName() const { return m_typeName; }
    bool IsType(const wxString& typeName) const { return typeName == m_typeName; }
    int GetCoreMaterialId() const { return m_coreMaterialId; }
    CalCoreMaterial* GetCoreMaterial() const { return m_coreMaterial.get(); }
    int GetMapCount() const { return m_mapCount; }
    wxImage GetTexture() const { return m_texture; }
    // Why the last LoadDrum failed.
    const wxString& GetLoadError() const { return m_loadError; }

    // Reads the drum's archive (the package entry's data); nothing goes on the figure.
    bool LoadDrum(const std::string& data, bool keepTexture);
    // The archive's "Texture.png" on map 0 (and the tenor's alpha on map 1); false when it is no picture.
    bool LoadTexture(const std::string& png, bool keepTexture);
    // An image file becomes the texture (SetTexture); false when it does not exist or read.
    bool LoadTexture(const wxString& path);
    bool LoadTextureAlpha(const wxString& path);
    // The picture becomes the kept texture, rescaled to 512 x 512, and the texture of map 0.
    void SetTexture(const wxImage& image);
    // Adds the material to the upper body of "James" when its texture was read; false when there is no such
    // figure. A drum already on the figure stays where it is.
    bool AddToFigure();

    bool ParseXmlDocumentMaterial(const wxXmlDocument& document, CalCoreMaterial& material);
    void ReadXmlNodeMaterial(const wxXmlNode* first, CalCoreMaterial& material);
    void ParseColourString(const wxString& text, const wxString& label, CalCoreMaterial& material);
    wxString GetColourString(const wxString& label) const;
    std::unique_ptr<wxXmlDocument> GetXmlDocumentMaterial() const;

    // Writes the drum's archive as the package entry type name + ".zip"; false when any write failed.
    bool SaveDrumToArchive(qvt::ZipPackageWriter& package);
    bool WriteDrumEntries(qvt::ZipPackageWriter& archive);
    bool WriteTextureEntry(qvt::ZipPackageWriter& archive);

    // Takes the material off the figure (when it is there), drops the kept picture and resets the drum.
    bool Unload();
    void Reset();

private:
    // A drum without a material (a new drum, or one whose archive held none) gets a white one with its maps, so
    // that a texture has a map to hang on and a document can be written.
    CalCoreMaterial& EnsureCoreMaterial();
    bool Fail(const wxString& why);

    wxString m_typeName;
    int m_coreMaterialId = -1;
    CalCoreMaterialPtr m_coreMaterial;
    int m_mapCount = 0;
    wxImage m_texture;
    bool m_textureRead = false;   // the archive's texture was read: the material may go on the figure
    CalCoreModel* m_figureModel = nullptr;  // the core model holding the material under its id
    wxString m_loadError;
};
