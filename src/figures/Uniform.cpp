/*
 * Keeps a uniform's materials by region id, builds the paths of its files, and packs those files
 * into a zip. Folder and directory are joined as text, with separators added where they lack one.
 * Map paths are resolved when they are set, so folder and directory must be in place before
 * SetRegionMaps. The export checks the names first and then writes the archive through a callback;
 * a file that is missing or unfit is logged and left out without failing the export.
 */
#include "figures/Uniform.h"

#include "figures/UniformFile.h"
#include "foundation/ArchiveFiles.h"
#include "foundation/AtomicSave.h"
#include "platform/RegularFile.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <functional>

namespace {

// An empty folder stays empty: a separator added to it would turn a relative path into one from
// the root.
wxString WithSeparator(const wxString& folder)
{
    if (folder.empty() || folder.EndsWith("/") || folder.EndsWith(wxFileName::GetPathSeparator()))
        return folder;
    return folder + wxFileName::GetPathSeparator();
}

// A regular file itself in the folder: no link (to anywhere), no pipe, no device.
bool IsPlainFileIn(const wxString& folder, const wxString& name)
{
    struct stat status {};
    // lstat looks at the name itself, so a link to a regular file is reported as a link and
    // refused.
    return lstat((folder + name).fn_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool SameFolder(const wxString& a, const wxString& b)
{
    // Without the closing separator wxFileName would take the last folder for a file name and
    // GetPath would drop it. The comparison is of normalised text: "/u/x/../Q" equals "/u/Q/", but
    // links are not resolved.
    wxFileName first(WithSeparator(a)), second(WithSeparator(b));
    first.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    second.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return first.GetPath() == second.GetPath();
}

} // namespace

using qvt::figures::IsPlainFileName;
using qvt::figures::IsPlainFolderName;

void UniformRegion::SetMaterial(const wxString& file, int materialId, bool asDefault)
{
    m_materialFile = file;
    m_materialId = materialId;
    // Without asDefault the default pair stays as it was, so the region can still go back to it.
    if (asDefault) {
        m_defaultMaterialFile = file;
        m_defaultMaterialId = materialId;
    }
}

wxFileName Uniform::GetFilePath() const
{
    return wxFileName(WithSeparator(m_folder), m_fileName);
}

wxString Uniform::GetMaterialFolder() const
{
    return WithSeparator(WithSeparator(m_folder) + m_directory);
}

UniformRegion& Uniform::GetRegion(int regionId)
{
    // A record made here has material id -1 and no file, so HasRegionMaterial stays false for it
    // and the export passes it over.
    return m_regions[regionId];
}

bool Uniform::HasRegionMaterial(int regionId) const
{
    return GetRegionMaterialId(regionId) != -1;
}

int Uniform::GetRegionMaterialId(int regionId) const
{
    // Looked up with find, since a mere question must not add a record.
    const auto it = m_regions.find(regionId);
    return it == m_regions.end() ? -1 : it->second.GetMaterialId();
}

void Uniform::SetRegionMaterial(int regionId, const wxString& file, int materialId, bool asDefault)
{
    GetRegion(regionId).SetMaterial(file, materialId, asDefault);
}

void Uniform::SetRegionMaps(const std::vector<std::string>& maps, UniformRegion& region) const
{
    // Each further map overwrites the alpha map: of a, b and c, a becomes the colour map and c the
    // alpha map. An empty list leaves the region's maps unchanged.
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const wxFileName file(GetMaterialFolder() + wxString::FromUTF8(maps[i].c_str()));
        if (i == 0)
            region.SetColourMapFile(file);
        else
            region.SetAlphaMapFile(file);
    }
}

bool Uniform::ExportUniform(const wxString& target, const wxString& figureName) const
{
    // Only files of the uniform's own folder are packed, under plain names: a uniform file from elsewhere may
    // name anything on the disk in its Directory, Logo or materials.
    if (!IsPlainFileName(m_fileName) || !IsPlainFileName(figureName) || !IsPlainFolderName(m_directory)) {
        wxLogError("Uniform::ExportUniform: the uniform '%s' names files outside its folder; it is not exported",
                   m_name);
        return false;
    }
    if (qvt::platform::IsSymbolicLink(target)) {
        wxLogError("Uniform::ExportUniform: %s is a symbolic link; nothing is written through it", target);
        return false;
    }
    const wxString root = "Uniforms/" + figureName + "/";
    wxString directory = m_directory;
    // Drops the closing separator so that the entry folder does not get two: "Q/" gives
    // "Uniforms/F/Q/" for a figure F.
    if (directory.EndsWith("/") || directory.EndsWith("\\"))
        directory.RemoveLast();
    const wxString materials = root + directory + "/";
    const wxString folder = GetMaterialFolder();
    auto write = [&](wxOutputStream& out) {
        wxZipOutputStream zip(out);
        // One record serves the whole archive, as several regions may name the same material or
        // map.
        qvt::misc::WrittenNames written;
        auto add = [&](const wxString& sourceFolder, const wxString& name, const wxString& entryFolder,
                       const char* missing) {
            const wxString source = sourceFolder + name;
            // The name is tested before the disk is asked, so a name with a path in it never
            // reaches lstat.
            if (!IsPlainFileName(name) || !IsPlainFileIn(sourceFolder, name)) {
                wxLogError(missing, source);
                return;
            }
            qvt::misc::AddFileToArchive(zip, source, entryFolder + name, written);
        };
        add(WithSeparator(m_folder), m_fileName, root, "Uniform::ExportUniform: uniform file '%s' doesn't exist");
        if (!m_logo.empty())
            add(folder, m_logo, materials, "Uniform::ExportUniform: logo banner file '%s' doesn't exist");
        if (!m_preview.empty())
            add(folder, m_preview, materials, "Uniform::ExportUniform: Preview file '%s' doesn't exist");
        for (const auto& [id, region] : m_regions) {
            if (region.GetMaterialFile().empty())
                continue;
            add(folder, region.GetMaterialFile(), materials,
                "Uniform::ExportUniform: material file '%s' doesn't exist");
            // Only the map's bare name is passed on and looked for in the material folder, so a
            // map from another folder must be passed over here, or a different file of the same
            // name could be packed. Such a map is left out without a message.
            for (const wxFileName* map : {&region.GetColourMapFile(), &region.GetAlphaMapFile()})
                if (map->IsOk() && map->FileExists() && SameFolder(map->GetPathWithSep(), folder))
                    add(folder, map->GetFullName(), materials, "Uniform::ExportUniform: map file '%s' is not packed");
        }
        // Closing writes the zip's central directory, so a failure at that late point still
        // reaches the caller through this result.
        return zip.Close();
    };
    wxString error;
    if (!qvt::SaveStreamAtomically(target, write, &error)) {
        wxLogError("Uniform::ExportUniform: Couldn't open %s for writing: %d", target + " (" + error + ")", 0);
        return false;
    }
    return true;
}
