#include "figures/Uniform.h"

#include "foundation/ArchiveFiles.h"
#include "foundation/AtomicSave.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <functional>

namespace {

wxString WithSeparator(const wxString& folder)
{
    if (folder.empty() || folder.EndsWith("/") || folder.EndsWith(wxFileName::GetPathSeparator()))
        return folder;
    return folder + wxFileName::GetPathSeparator();
}

} // namespace

void UniformRegion::SetMaterial(const wxString& file, int materialId, bool asDefault)
{
    m_materialFile = file;
    m_materialId = materialId;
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
    return m_regions[regionId];
}

bool Uniform::HasRegionMaterial(int regionId) const
{
    return GetRegionMaterialId(regionId) != -1;
}

int Uniform::GetRegionMaterialId(int regionId) const
{
    const auto it = m_regions.find(regionId);
    return it == m_regions.end() ? -1 : it->second.GetMaterialId();
}

void Uniform::SetRegionMaterial(int regionId, const wxString& file, int materialId, bool asDefault)
{
    GetRegion(regionId).SetMaterial(file, materialId, asDefault);
}

void Uniform::SetRegionMaps(const std::vector<std::string>& maps, UniformRegion& region) const
{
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
    const wxString root = "Uniforms/" + figureName + "/";
    const wxString materials = root + m_directory + (m_directory.EndsWith("/") ? "" : "/");
    const wxString folder = GetMaterialFolder();
    auto write = [&](wxOutputStream& out) {
        wxZipOutputStream zip(out);
        qvt::misc::WrittenNames written;
        auto add = [&](const wxString& source, const wxString& entry, const char* missing) {
            if (!wxFileExists(source)) {
                wxLogError(missing, source);
                return;
            }
            qvt::misc::AddFileToArchive(zip, source, entry, written);
        };
        add(GetFilePath().GetFullPath(), root + m_fileName, "Uniform::ExportUniform: material file '%s' doesn't exist");
        if (!m_logo.empty())
            add(folder + m_logo, materials + m_logo, "Uniform::ExportUniform: logo banner file '%s' doesn't exist");
        if (!m_preview.empty())
            add(folder + m_preview, materials + m_preview, "Uniform::ExportUniform: Preview file '%s' doesn't exist");
        for (const auto& [id, region] : m_regions) {
            if (region.GetMaterialFile().empty())
                continue;
            add(folder + region.GetMaterialFile(), materials + region.GetMaterialFile(),
                "Uniform::ExportUniform: material file '%s' doesn't exist");
            for (const wxFileName* map : {&region.GetColourMapFile(), &region.GetAlphaMapFile()})
                if (map->IsOk() && map->FileExists())
                    qvt::misc::AddFileToArchive(zip, map->GetFullPath(), materials + map->GetFullName(), written);
        }
        return zip.Close();
    };
    wxString error;
    if (!qvt::SaveStreamAtomically(target, write, &error)) {
        wxLogError("Uniform::ExportUniform: Couldn't open %s for writing: %d", target + " (" + error + ")", 0);
        return false;
    }
    return true;
}
