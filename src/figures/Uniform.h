#pragma once
// A uniform: the material a figure wears on each body region, and the accessory meshes it adds. On the figure's
// two Cal3D core models a loaded uniform is one material set: region id = material thread, uniform id = set id
// (ModelGroup hands the ids out, 1 and up per figure). A profile is the same record read for listing only: its
// materials are not in the core models (material id 0) and it has no id.
//
// Uniform file ".uni" (key = value lines, foundation/KeyValueLines.h; a last line without a line feed is not
// read; text in UTF-8, or Windows-1252 when the bytes are no UTF-8):
//   Directory = Quorvant/          first key: the material folder, relative to the file's folder
//   Name = Quorvant                Creator, Logo, Preview (images in the material folder) likewise
//   Editable = false               only "false" makes the uniform read-only
//   Accessory = Shako_mesh.xmf     the Mesh of an accessory part worn with it, any number
//   100 = Jacket_material.xrf      any other key: a region id (a leading decimal integer) and its material file
// A region line whose material file is not in the material folder is skipped.
//
// Material files (".xrf", or ".crf" in Cal3D's binary form) are read by the program's own reader
// (figures/MaterialFile.h); their "MAP" elements name the colour map (the first) and alpha maps (the others) in the
// material folder.

#include <wx/filename.h>
#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

class UniformRegion {
public:
    void SetColourMapFile(const wxFileName& file) { m_colourMapFile = file; }
    void SetAlphaMapFile(const wxFileName& file) { m_alphaMapFile = file; }
    const wxFileName& GetColourMapFile() const { return m_colourMapFile; }
    const wxFileName& GetAlphaMapFile() const { return m_alphaMapFile; }

    // The material in use; with asDefault also the one the region goes back to.
    void SetMaterial(const wxString& file, int materialId, bool asDefault);
    const wxString& GetMaterialFile() const { return m_materialFile; }
    int GetMaterialId() const { return m_materialId; }
    const wxString& GetDefaultMaterialFile() const { return m_defaultMaterialFile; }
    int GetDefaultMaterialId() const { return m_defaultMaterialId; }

private:
    wxFileName m_colourMapFile;
    wxFileName m_alphaMapFile;
    wxString m_defaultMaterialFile;
    int m_defaultMaterialId = -1;
    wxString m_materialFile;
    int m_materialId = -1;
};

class Uniform {
public:
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetCreator() const { return m_creator; }
    void SetCreator(const wxString& creator) { m_creator = creator; }
    const wxString& GetDirectory() const { return m_directory; }
    void SetDirectory(const wxString& directory) { m_directory = directory; }
    const wxString& GetFolder() const { return m_folder; }
    void SetFolder(const wxString& folder) { m_folder = folder; }
    const wxString& GetFileName() const { return m_fileName; }
    void SetFileName(const wxString& fileName) { m_fileName = fileName; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    const wxString& GetLogo() const { return m_logo; }
    void SetLogo(const wxString& logo) { m_logo = logo; }
    const wxString& GetPreview() const { return m_preview; }
    void SetPreview(const wxString& preview) { m_preview = preview; }
    void AddAccessory(const wxString& mesh) { m_accessories.push_back(mesh); }
    const std::vector<wxString>& GetAccessories() const { return m_accessories; }
    std::map<int, UniformRegion>& GetRegions() { return m_regions; }
    const std::map<int, UniformRegion>& GetRegions() const { return m_regions; }

    // The uniform file: folder and file name.
    wxFileName GetFilePath() const;
    // The folder of the material files: folder + directory, with a trailing separator.
    wxString GetMaterialFolder() const;
    // The record of the region, made empty when there is none.
    UniformRegion& GetRegion(int regionId);
    // The region has a record with a material (an id other than -1).
    bool HasRegionMaterial(int regionId) const;
    // The region's material id; -1 without a record.
    int GetRegionMaterialId(int regionId) const;
    void SetRegionMaterial(int regionId, const wxString& file, int materialId, bool asDefault);

    // The map files a material names (figures/MaterialFile.h), relative to the material folder: the first is the
    // region's colour map, the last of the others its alpha map.
    void SetRegionMaps(const std::vector<std::string>& maps, UniformRegion& region) const;

    // Writes the uniform package: a zip holding "Uniforms/<figure>/" + the uniform file, its logo, preview and
    // material files with their maps under the material folder's name. False when the target was not written.
    bool ExportUniform(const wxString& target, const wxString& figureName) const;

private:
    bool m_editable = true;
    wxString m_name;
    wxString m_creator;
    wxString m_directory;
    wxString m_folder;
    wxString m_fileName;
    int m_id = -1;
    std::vector<wxString> m_accessories;
    std::map<int, UniformRegion> m_regions;
    wxString m_logo;
    wxString m_preview;
};
