#pragma once
// A flag of the colour-guard figure "Sally": a cloth with a picture, a cut-out shape and a tint, on a pole. Known
// as a profile (name, creator, editable, scale, colour overlay: "Flag.flg" alone), loaded (a flag material and a
// pole material in the upper body of "Sally"), or edited through its setters and saved as a package.
//
// Package ".flag" (a zip, entries at its root, in this order; readers take them in stored order by exact name):
//   "Flag.flg"     <FLAG NAME="..." CREATOR="..."><SCALEX>1.000000</SCALEX><SCALEY>..</SCALEY>
//                  <COLOUR_OVERLAY>0|1</COLOUR_OVERLAY></FLAG>   (EDITABLE "0"/"false" read, never written)
//   "Flag.xrf"     <MATERIAL VERSION="1000" NUMMAPS="2"> AMBIENT, DIFFUSE, SPECULAR (one colour text: the flag
//                  colour when overlaid, else white, and the opacity), SHININESS, MAP "Texture.png",
//                  MAP_ALPHA "Shape.png" </MATERIAL>
//   "Pole.xrf"     the same with NUMMAPS "1", the pole colour and alpha 255, no maps
//   "Texture.png", "Shape.png" (read also as "Alpha.png"), "Banner.png"
// Documents are UTF-8, indented by two; numbers in the C locale. The scale read from "Flag.flg" applies to the
// cloth only when it comes before "Texture.png", and the textures hang on the flag material only when "Flag.xrf"
// comes before them. A MAP names map 0 and the element after it map 1.
//
// The cloth texture is always 512 x 512: the picture scaled by the scale and cut or filled at its top-left corner.
// A full load reads and checks the whole package before anything changes: a package that is damaged or cut short,
// whose pictures do not read, or whose material document ends on its MAP is refused with the reason
// (GetLoadError), and the figure keeps nothing of it. A flag loaded again first gives back its former materials.
// Saves write the whole package beside the target and put it in place only when every entry was written.

#include <cal3d/corematerial.h>

#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/tracker.h>

#include <memory>

class CalCoreModel;
class wxXmlDocument;
class wxXmlNode;

class Flag : public wxTrackable {
public:
    enum Which { kFlagMaterial = 0, kPoleMaterial = 1 };

    Flag();
    // Does not take the materials off the figure (UnloadFlag does).
    ~Flag();
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

    bool LoadFlag(const wxFileName& fileName, bool keepImages);
    // The full load of the stored file name without keeping images; false when no file is there.
    bool ReloadFlag();
    bool LoadProfile(const wxFileName& fileName);
    bool SaveFlag(const wxFileName& fileName);
    // Into the Flags content folder as name + ".flag"; a name that is no plain file name is refused.
    bool SaveFlagToFlagsFolder();
    bool UnloadFlag();
    void Reset();

    void SetScale(float scaleX, float scaleY);
    void SetScaleX(float scaleX) { SetScale(scaleX, m_scaleY); }
    void SetScaleY(float scaleY) { SetScale(m_scaleX, scaleY); }
    void GetScale(float& scaleX, float& scaleY) const
    {
        scaleX = m_scaleX;
        scaleY = m_scaleY;
    }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }

    void SetTexture(const wxImage& image);
    void SetShape(const wxImage& image);
    void SetBanner(const wxImage& image) { m_banner = image; }
    bool LoadTextureFromFile(const wxString& path);
    bool LoadShapeFromFile(const wxString& path);
    bool LoadBannerFromFile(const wxString& path);
    void ClearTexture();

    void SetColour(const wxColour& colour) { m_colour = colour; }
    void SetPoleColour(const wxColour& colour) { m_poleColour = colour; }
    void SetColourOverlay(bool overlay) { m_colourOverlay = overlay; }
    void SetOpacity(unsigned char opacity) { m_opacity = opacity; }
    void SetName(const wxString& name) { m_name = name; }
    void SetCreator(const wxString& creator) { m_creator = creator; }
    void SetEditable(bool editable) { m_editable = editable; }
    void SetFileName(const wxFileName& fileName) { m_fileName = fileName; }

    wxString GetName() const { return m_name; }
    wxString GetCreator() const { return m_creator; }
    wxFileName GetFileName() const { return m_fileName; }
    wxColour GetColour() const { return m_colour; }
    wxColour GetPoleColour() const { return m_poleColour; }
    wxImage GetTexture() const { return m_texture; }
    wxImage GetShape() const { return m_shape; }
    wxImage GetBanner() const { return m_banner; }
    unsigned char GetOpacity() const { return m_opacity; }
    bool IsColourOverlay() const { return m_colourOverlay; }
    bool IsEditable() const { return m_editable; }
    bool IsLoaded() const { return m_loaded; }
    bool IsProfileLoaded() const { return m_profileLoaded; }
    int GetFlagMaterialId() const { return m_flagMaterialId; }
    int GetPoleMaterialId() const { return m_poleMaterialId; }
    CalCoreMaterial* GetFlagCoreMaterial() const { return m_flagMaterial.get(); }
    CalCoreMaterial* GetPoleCoreMaterial() const { return m_poleMaterial.get(); }
    // Why the last read or save failed, in words for the user.
    const wxString& GetLoadError() const { return m_loadError; }

    bool ParseXmlDocumentFlag(const wxXmlDocument& document);
    // False for a document that is no material, or whose MAP has no element after it (nothing is changed then).
    bool ParseXmlDocumentMaterial(const wxXmlDocument& document, Which which, CalCoreMaterial& material);
    void ParseColourString(const wxString& text, const wxString& name, Which which, CalCoreMaterial& material);
    wxString GetColourString(Which which) const;
    std::unique_ptr<wxXmlDocument> GetXmlDocumentFlag() const;
    std::unique_ptr<wxXmlDocument> GetXmlDocumentMaterial(Which which) const;

    // The 512 x 512 cloth of a picture at a scale.
    static wxImage ClothTexture(const wxImage& picture, float scaleX, float scaleY, wxImageResizeQuality quality);
    // The first colour, from (1, 0, 0) on, that the picture does not use (black when it uses every one).
    static void FirstUnusedColour(const wxImage& picture, unsigned char colour[3]);

private:
    bool Fail(const wxString& why);
    // "The flag \"name\"", for messages.
    wxString What() const;
    void ReadXmlNodeFlag(const wxXmlNode* first);
    // False when a MAP has no element after it.
    bool ReadXmlNodeMaterial(const wxXmlNode* first, Which which, CalCoreMaterial& material);
    void LoadPoleMaterial(CalCoreModel& model);
    void HangCloth(const wxImage& cloth);

    wxString m_name;
    wxString m_creator;
    int m_flagMaterialId = -1;
    int m_poleMaterialId = -1;
    CalCoreMaterialPtr m_flagMaterial;
    CalCoreMaterialPtr m_poleMaterial;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    wxColour m_colour{255, 255, 255, 255};
    wxColour m_poleColour{255, 255, 255, 255};
    bool m_colourOverlay = false;
    unsigned char m_opacity = 255;
    wxFileName m_fileName;
    wxImage m_texture;
    wxImage m_shape;
    wxImage m_banner;
    bool m_profileLoaded = false;
    bool m_loaded = false;
    bool m_editable = true;
    CalCoreModel* m_figureModel = nullptr;  // the core model holding both materials under their ids
    wxString m_loadError;
};
