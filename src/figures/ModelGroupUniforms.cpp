// The uniforms of a figure: the profiles of its uniform folder, uniforms loaded into its core models as material
// sets, and uniforms put on its instances.

#include "figures/ModelGroup.h"

#include "figures/CalCoreModelLoader.h"
#include "figures/MaterialFile.h"
#include "foundation/AtomicSave.h"
#include "foundation/KeyValueLines.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "foundation/wxStringBoostSerialization.h"
#include "platform/FileRefusals.h"
#include "platform/RegularFile.h"

#include <cal3d/coremesh.h>
#include <cal3d/coremodel.h>
#include <cal3d/coresubmesh.h>
#include <cal3d/mesh.h>
#include <cal3d/model.h>
#include <cal3d/submesh.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <set>

using qvt::figures::CallyModel;

namespace {

// Reads "*.uni" files of key and value lines into two lists: profiles, which only describe a
// uniform, and loaded uniforms, whose materials are registered in the core models with the
// uniform's id as set number. A numeric key is a region, which is also the material thread, and
// this constant decides which body half it belongs to. GetUniformByName leads from a profile to a
// loaded uniform through LoadUniform and AddUniform. SetUniform then changes the instance's
// accessories and submesh materials, and DeleteUniform undoes both before it forgets the record.
constexpr int kLowerBodyThreads = 4000;

// Both ends count: 1800 and 2099 are equipment, 2100 is not. Equipment keeps its own materials, so
// releasing a uniform, wearing a set and detaching accessories all pass over these threads.
bool IsEquipmentThread(int thread)
{
    return thread >= 1800 && thread <= 2099;
}

// Uniform files are UTF-8 when written here, Windows-1252 when they come from older systems.
wxString UniformText(const std::string& bytes)
{
    const wxString utf8 = wxString::FromUTF8(bytes.c_str(), bytes.size());
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so an empty result from a
    // non-empty input means the older encoding. A lone byte 0xE9, for example, goes on to
    // FromArchiveBytes.
    if (!utf8.empty() || bytes.empty())
        return utf8;
    wxString text;
    qvt::FromArchiveBytes(bytes, text);
    return text;
}

// Uniform files are small: anything above this is no uniform.
constexpr std::size_t kMostUniformFileBytes = std::size_t(1) << 20;

// The whole uniform file as a stream of its bytes; false when it is no regular file or too large (a pipe put in
// the folder would otherwise hold the figure's making for good).
bool ReadUniformFile(const wxString& path, std::istringstream& in)
{
    std::string bytes;
    if (!qvt::platform::ReadRegularFile(path, kMostUniformFileBytes, bytes))
        return false;
    in.str(bytes);
    return true;
}

// The text fields both readers take alike; false for any other key.
bool SetTextField(Uniform& uniform, const std::string& key, const wxString& value)
{
    if (key == "Name")
        uniform.SetName(value);
    else if (key == "Creator")
        uniform.SetCreator(value);
    else if (key == "Logo")
        uniform.SetLogo(value);
    else if (key == "Preview")
        uniform.SetPreview(value);
    else
        return false;
    return true;
}

// The folder of a file with a trailing separator.
wxString FolderOf(const wxFileName& file)
{
    return file.GetPathWithSep();
}

} // namespace

wxString ModelGroup::GetUniformDirectory(bool withSeparator) const
{
    // The figure's name is appended directly, so the folder before it has to end in a separator.
    const wxString folder = qvt::misc::GetUniformsDir(true) + m_name;
    return withSeparator ? folder + wxFileName::GetPathSeparator() : folder;
}

// ---- Profiles -----------------------------------------------------------------------------------------------------

std::unique_ptr<Uniform> ModelGroup::LoadUniformProfile(const wxString& file) const
{
    std::istringstream in;
    if (!ReadUniformFile(file, in))
        return nullptr;
    const wxFileName path(file);
    auto profile = std::make_unique<Uniform>();
    profile->SetFileName(path.GetFullName());
    profile->SetFolder(path.GetPath());
    qvt::KeyValueReader reader(in, false);
    std::string keyText, valueText;
    for (;;) {
        const qvt::KeyValueReader::Step step = reader.Next(keyText, valueText);
        if (step == qvt::KeyValueReader::Step::End)
            break;
        // A malformed line rejects the whole profile, while a region line whose material file is
        // absent is merely skipped below.
        if (step == qvt::KeyValueReader::Step::Syntax)
            return nullptr;
        const wxString value = UniformText(valueText);
        if (keyText == "Directory") {
            profile->SetDirectory(value);
        } else if (!SetTextField(*profile, keyText, value)) {
            const wxString material = profile->GetMaterialFolder() + value;
            if (value.empty() || !wxFileExists(material))
                continue;
            UniformRegion& region = profile->GetRegion(static_cast<int>(std::strtol(keyText.c_str(), nullptr, 10)));
            // No core model is touched for a profile, so 0 goes where LoadUniform passes a real
            // material id. The file is read only for its maps; if that fails, the region still
            // keeps its material name.
            region.SetMaterial(value, 0, true);
            qvt::figures::MaterialData data;
            wxString why;
            if (qvt::figures::ReadMaterialFile(material, data, why))
                profile->SetRegionMaps(data.maps, region);
            else
                wxLogError("ModelGroup::LoadUniformProfile - Error Loading material document: %s (%s)", material, why);
        }
    }
    // The loop ends on End alone, so a failed read has to be asked for here, or a half-filled
    // profile would be listed.
    if (reader.ReadError())
        return nullptr;
    return profile;
}

void ModelGroup::LoadUniformProfiles()
{
    const wxString folder = GetUniformDirectory(true);
    // Cleared before the folder is checked, so a missing folder gives an empty list and not the
    // old one. Pointers got earlier from GetUniformProfile end here.
    ClearUniformProfiles();
    if (!wxDirExists(folder))
        return;
    wxArrayString files;
    {
        wxDir dir(folder);
        wxString name;
        // The exact extension test drops names the pattern may let through, such as "A.UNI" where
        // file matching ignores case.
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, "*.uni", wxDIR_FILES); more; more = dir.GetNext(&name))
            if (wxFileName(name).GetExt() == "uni")
                files.Add(name);
    }
    files.Sort();  // the listing's own order differs between systems; the first of two equal names keeps it
    for (const wxString& name : files) {
        std::unique_ptr<Uniform> profile = LoadUniformProfile(folder + name);
        if (!profile) {
            wxLogWarning("ModelGroup::LoadUniformProfiles uniform %s doesn't exist", name);
            continue;
        }
        // A name taken by an earlier file is listed with a number; the user's file is left as it is.
        const wxString taken = profile->GetName();
        if (GetUniformProfile(taken)) {
            wxString unique;
            // The empty start value forces a first round. With "Band" and "Band(1)" already
            // listed, another "Band" tries "Band(1)", finds it taken and becomes "Band(2)".
            for (int n = 1; unique.empty() || GetUniformProfile(unique); ++n)
                unique = taken + wxString::Format("(%d)", n);
            profile->SetName(unique);
            wxLogMessage("ModelGroup::LoadUniformProfiles: the uniform name '%s' of %s is taken; it is listed as '%s'",
                         taken, name, unique);
        }
        m_profiles.push_back(std::move(profile));
    }
}

bool ModelGroup::RenameUniformInFile(const wxString& path, const wxString& oldName, const wxString& newName)
{
    std::string bytes;
    if (!qvt::platform::ReadRegularFile(path, kMostUniformFileBytes, bytes))
        return false;
    wxString text = UniformText(bytes);
    // Replace returns the number of replacements, so the spelling without a space after "=" is
    // tried only when the first one found nothing. Either way the new line has the space.
    if (text.Replace("Name = " + oldName, "Name = " + newName) == 0 &&
        text.Replace("Name =" + oldName, "Name = " + newName) == 0)
        return false;
    // The whole text goes back as UTF-8 whatever it was read as, so one file never mixes two
    // encodings.
    return qvt::SaveBytesAtomically(path, std::string(text.utf8_str()));
}

Uniform* ModelGroup::GetUniformProfile(const wxString& name) const
{
    for (const std::unique_ptr<Uniform>& profile : m_profiles)
        if (profile->GetName() == name)
            return profile.get();
    return nullptr;
}

std::vector<wxString> ModelGroup::GetUniformNames() const
{
    std::vector<wxString> names;
    for (const std::unique_ptr<Uniform>& profile : m_profiles)
        names.push_back(profile->GetName());
    for (const std::unique_ptr<Uniform>& loaded : m_uniforms)
        if (std::find(names.begin(), names.end(), loaded->GetName()) == names.end())
            names.push_back(loaded->GetName());
    return names;
}

// ---- Loaded uniforms ----------------------------------------------------------------------------------------------

std::unique_ptr<Uniform> ModelGroup::LoadUniform(const wxString& file)
{
    wxFileName path(file);
    if (!path.FileExists()) {
        // A stock uniform the user's folder does not hold (yet, or any more) is read from the program's own.
        path = wxFileName(qvt::ResourcePaths::GetPath("Uniforms/" + m_name + "/" + path.GetFullName()));
        if (!path.FileExists())
            return nullptr;
    }
    // The uniform keeps this folder and finds its materials through it, so it must not depend on
    // the working directory.
    path.MakeAbsolute();
    const wxString full = path.GetFullPath();
    wxLogDebug("ModelGroup::LoadUniform: Reading configuration file=%s", full);
    std::istringstream in;
    if (!ReadUniformFile(full, in)) {
        wxLogError("ModelGroup::LoadUniform: Failed to open Uniform configuration file '%s'", full);
        return nullptr;
    }
    std::unique_ptr<Uniform> uniform;
    // A file that fails part way leaves none of its materials behind.
    auto drop = [&]() -> std::unique_ptr<Uniform> {
        // The uniform is still null before the first "Directory". This only unloads materials; the
        // record itself goes when the caller returns or assigns a new one.
        if (uniform && m_upper)
            ReleaseUniformMaterials(*m_upper, *uniform, true);
        if (uniform && m_lower)
            ReleaseUniformMaterials(*m_lower, *uniform, false);
        return nullptr;
    };
    qvt::KeyValueReader reader(in, false);
    std::string keyText, valueText;
    for (;;) {
        const qvt::KeyValueReader::Step step = reader.Next(keyText, valueText);
        if (step == qvt::KeyValueReader::Step::End)
            break;
        if (step == qvt::KeyValueReader::Step::Syntax) {
            wxLogError("ModelGroup::LoadUniform %s (%i): Invalid syntax.", path.GetFullName(), reader.LineNumber());
            return drop();
        }
        const wxString value = UniformText(valueText);
        if (keyText == "Directory") {
            drop();  // a second "Directory" starts the uniform again
            uniform = std::make_unique<Uniform>();
            // The id is also the material set number. Counting up before use makes the first id 1
            // and leaves set 0 to the figure's own materials. A failed load uses up its id: if 3
            // breaks off, the next uniform is 4.
            uniform->SetId(++m_uniformCounter);
            uniform->SetFolder(FolderOf(path));
            uniform->SetFileName(path.GetFullName());
            uniform->SetDirectory(value);
            continue;
        }
        if (!uniform)
            continue;  // nothing counts before the uniform's "Directory"
        if (keyText == "Editable") {
            // Only the exact text "false" changes the flag; any other value leaves it as the new
            // Uniform has it.
            if (value == "false")
                uniform->SetEditable(false);
        } else if (keyText == "Accessory") {
            uniform->AddAccessory(value);
        } else if (!SetTextField(*uniform, keyText, value)) {
            const wxString folder = uniform->GetMaterialFolder();
            // A region skipped here gets no entry in the set, so WearMaterialSet gives it the
            // figure's own material.
            if (value.empty() || !wxFileExists(folder + value))
                continue;
            const int region = static_cast<int>(std::strtol(keyText.c_str(), nullptr, 10));
            // Key "1200" goes to the upper model and "4000" to the lower. Material ids belong to
            // one core model, so the material must be loaded into the same model it is registered
            // in.
            CalCoreModel* model = region < kLowerBodyThreads ? m_upper.get() : m_lower.get();
            if (!model)
                continue;
            wxString why;
            const int material = LoadMaterialFile(*model, folder, value, &uniform->GetRegion(region), &why);
            // A refused material does not end the load. The -1 is registered for the region, and
            // WearMaterialSet takes that as a reason to fall back to set 0.
            if (material < 0)
                qvt::platform::TellRefusedFile(folder + value, why);
            // A region that is no thread of the core model registers nowhere (no instance can show it).
            model->setCoreMaterialId(region, uniform->GetId(), material);
            uniform->SetRegionMaterial(region, value, material, true);
        }
    }
    if (reader.ReadError()) {
        wxLogError("ModelGroup::LoadUniform: Error while reading from the uniform configuration file '%s'",
                   path.GetFullName());
        wxLogError(in.fail() ? "ModelGroup::LoadUniform: rdstate: failbit"
                   : in.eof() ? "ModelGroup::LoadUniform: rdstate: eofbit"
                              : "ModelGroup::LoadUniform: rdstate: badbit");
        return drop();
    }
    // Null when the file had no "Directory" line, since only that line makes a uniform.
    return uniform;
}

void ModelGroup::LoadDefaultUniform()
{
    const wxString file = GetUniformDirectory(true) + "Quorvant.uni";
    std::unique_ptr<Uniform> uniform = LoadUniform(file);
    if (!uniform) {
        wxLogError("ModelGroup::LoadDefaultUniform, Bad Uniform! '%s'", file);
        return;
    }
    // The default id changes only once the uniform is really among the loaded ones; on a new
    // figure it otherwise stays -1.
    if (const Uniform* added = AddUniform(std::move(uniform)))
        m_defaultUniformId = added->GetId();
}

Uniform* ModelGroup::AddUniform(std::unique_ptr<Uniform> uniform)
{
    if (!uniform || GetUniformIndexById(uniform->GetId()) != -1)
        return nullptr;
    m_uniforms.push_back(std::move(uniform));
    // The vector holds owning pointers, so this address stays good while the list grows. It ends
    // when DeleteUniform erases the record.
    return m_uniforms.back().get();
}

Uniform* ModelGroup::GetUniformByName(const wxString& name)
{
    // Loaded uniforms are searched first because every load takes a new id and registers its
    // materials again; without this, each call by name would add another copy.
    for (const std::unique_ptr<Uniform>& uniform : m_uniforms)
        if (uniform->GetName() == name)
            return uniform.get();
    for (const std::unique_ptr<Uniform>& profile : m_profiles) {
        if (profile->GetName() != name)
            continue;
        std::unique_ptr<Uniform> uniform = LoadUniform(profile->GetFilePath().GetFullPath());
        // A profile whose file no longer loads does not end the search.
        if (!uniform)
            continue;
        // A profile renamed in the list keeps its listed name once loaded.
        uniform->SetName(name);
        return AddUniform(std::move(uniform));
    }
    return nullptr;
}

Uniform* ModelGroup::GetUniformByFileName(const wxString& fileName)
{
    for (const std::unique_ptr<Uniform>& profile : m_profiles)
        if (profile->GetFileName() == fileName)
            return GetUniformByName(profile->GetName());
    return nullptr;
}

Uniform* ModelGroup::GetUniformById(int id) const
{
    const int index = GetUniformIndexById(id);
    return index < 0 ? nullptr : m_uniforms[static_cast<std::size_t>(index)].get();
}

int ModelGroup::GetUniformIndexById(int id) const
{
    // The result is a position in the list and shifts when an earlier uniform is deleted, so
    // callers should hold on to the id instead.
    for (std::size_t i = 0; i < m_uniforms.size(); ++i)
        if (m_uniforms[i]->GetId() == id)
            return static_cast<int>(i);
    return -1;
}

int ModelGroup::GetUniformIdByName(const wxString& name) const
{
    // Only loaded uniforms are searched; a name that has just a profile gives -1.
    for (const std::unique_ptr<Uniform>& uniform : m_uniforms)
        if (uniform->GetName() == name)
            return uniform->GetId();
    return -1;
}

bool ModelGroup::IsUniformLoaded(const wxString& name) const
{
    return GetUniformIdByName(name) != -1;
}

void ModelGroup::ReleaseUniformMaterials(CalCoreModel& model, const Uniform& uniform, bool upperBody)
{
    // Several regions can share one material, and this set keeps it from being unloaded twice.
    std::set<int> released;
    for (const auto& [thread, region] : uniform.GetRegions()) {
        // Each call handles one body half, because the same material id can mean different
        // materials in the two core models.
        if ((thread < kLowerBodyThreads) != upperBody || IsEquipmentThread(thread))
            continue;
        const int material = region.GetMaterialId();
        if (material < 0 || released.count(material))
            continue;
        // Kept while another loaded uniform holds it, and always when it is the figure's own.
        int holders = 0;
        for (const std::unique_ptr<Uniform>& other : m_uniforms)
            if (other.get() != &uniform && other->GetRegionMaterialId(thread) == material)
                ++holders;
        // If uniforms 2 and 3 both hold material 57 on a thread, deleting 2 finds one holder and
        // leaves it; deleting 3 later finds none and unloads it.
        if (holders > 0 || model.getCoreMaterialId(thread, 0) == material)
            continue;
        if (CalCoreMaterial* core = model.getCoreMaterial(material)) {
            // The textures are reached through the material, so they are let go before it is
            // unloaded.
            qvt::figures::ReleaseMapTextures(*core);
            model.unloadCoreMaterial(material);
        }
        model.setCoreMaterialId(thread, uniform.GetId(), -1);
        released.insert(material);
    }
}

bool ModelGroup::DeleteUniform(int id)
{
    const int index = GetUniformIndexById(id);
    if (index < 0) {
        wxLogError("ModelGroup::DeleteUniform: Uniform with id %d doesn't exist.", id);
        return false;
    }
    // This refers to a record inside m_uniforms and is used for both halves, so the erase has to
    // stay at the end.
    const Uniform& uniform = *m_uniforms[static_cast<std::size_t>(index)];
    if (m_upper)
        ReleaseUniformMaterials(*m_upper, uniform, true);
    if (m_lower)
        ReleaseUniformMaterials(*m_lower, uniform, false);
    // Nobody keeps wearing materials that are gone.
    for (const std::unique_ptr<ModelSetInstance>& instance : m_instances) {
        // Slots of released instances are null and stay in the list.
        if (!instance || instance->uniformId != id)
            continue;
        instance->uniformId = -1;
        const int current = m_currentInstance;
        // The loop variable refers to the vector's own element, so its distance from the start is
        // its index: the third slot gives 2. The caller's current index is put back after the
        // change.
        m_currentInstance = static_cast<int>(&instance - m_instances.data());
        DetachAccessories(m_currentInstance);
        WearMaterialSet(*instance, 0);
        m_currentInstance = current;
    }
    m_uniforms.erase(m_uniforms.begin() + index);
    return true;
}

void ModelGroup::ExportUniform(const wxString& target, int id) const
{
    const Uniform* uniform = GetUniformById(id);
    if (!uniform) {
        wxLogError("ModelGroup::ExportUniform uniform with id %i doesn't exist", id);
        return;
    }
    uniform->ExportUniform(target, m_name);
}

// ---- Uniforms on instances ----------------------------------------------------------------------------------------

void ModelGroup::SetUniformByName(int index, const wxString& name)
{
    // Looks among loaded uniforms only, so a caller starting from a profile has to go through
    // GetUniformByName first.
    const int id = GetUniformIdByName(name);
    if (id == -1) {
        wxLogError("ModelGroup::SetUniformByName: Uniform %s doesn't exist for %s", name, m_name);
        return;
    }
    SetUniformById(index, id);
}

void ModelGroup::SetUniformById(int index, int id)
{
    // An unknown id changes nothing, not even the current instance.
    if (const Uniform* uniform = GetUniformById(id))
        SetUniform(index, *uniform);
}

void ModelGroup::SetUniform(int index, const Uniform& uniform)
{
    // AttachAccessory and SetEquipment work on the current instance, so the index is set before
    // anything else. It stays set afterwards, also when the uniform is already worn.
    m_currentInstance = index;
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance || instance->uniformId == uniform.GetId())
        return;
    instance->uniformId = uniform.GetId();
    // The order matters: old accessories go, new ones are attached, and only then are materials
    // set, since WearMaterialSet reaches attached meshes alone. Both accessory steps can clear the
    // carrying note, so the equipment is set again last.
    DetachAccessories(index);
    for (const wxString& accessory : uniform.GetAccessories())
        AttachAccessory(accessory);
    WearMaterialSet(*instance, uniform.GetId());
    SetEquipment(instance->equipment);
}

void ModelGroup::WearMaterialSet(ModelSetInstance& instance, int set)
{
    for (CallyModel* half : {instance.upper.get(), instance.lower.get()}) {
        CalModel* model = half ? half->GetCalModel() : nullptr;
        if (!model)
            continue;
        CalCoreModel* core = model->getCoreModel();
        for (CalMesh* mesh : model->getVectorMesh())
            for (CalSubmesh* submesh : mesh->getVectorSubmesh()) {
                const int thread = submesh->getCoreSubmesh()->getCoreMaterialThreadId();
                if (IsEquipmentThread(thread))
                    continue;
                int material = core->getCoreMaterialId(thread, set);
                // Two cases fall back to set 0: the set has no material for this thread, or the id
                // it names is no longer in the core model.
                if (material < 0 || !core->getCoreMaterial(material))
                    material = core->getCoreMaterialId(thread, 0);
                submesh->setCoreMaterialId(material);
            }
    }
}

void ModelGroup::DetachAccessories(int index)
{
    ModelSetInstance* instance = GetModelSetInstance(index);
    CalModel* model = instance && instance->upper ? instance->upper->GetCalModel() : nullptr;
    if (!model || !m_upper)
        return;
    // With this cleared, CarryStands returns false, so a record of the earlier dressing is not
    // relied on after the meshes change.
    instance->carrying = false;
    // A copy, because detachMesh changes the model's own list during the loop.
    std::vector<CalMesh*> meshes = model->getVectorMesh();
    // Runs from the back and stops before index 0, which holds the body: four meshes give 3, 2, 1.
    // An empty list or a single mesh gives no round.
    for (std::size_t i = meshes.size(); i-- > 1;) {
        CalCoreMesh* core = meshes[i]->getCoreMesh();
        // A mesh without submeshes has no thread to ask for, so it is passed over before the first
        // submesh is read.
        if (!core || core->getCoreSubmeshCount() == 0 ||
            IsEquipmentThread(core->getCoreSubmesh(0)->getCoreMaterialThreadId()))
            continue;
        // detachMesh wants the core mesh id, not the position in the attached list, so the id is
        // found by comparing pointers.
        for (int id = 0; id < m_upper->getCoreMeshCount(); ++id)
            if (m_upper->getCoreMesh(id) == core)
                model->detachMesh(id);
    }
}

void ModelGroup::AttachAccessory(const wxString& meshName)
{
    // A mesh name the parts table does not know is passed over without a message.
    if (const UniformPart* part = GetUniformPartByMesh(meshName))
        AttachUniformPart(*part);
}

void ModelGroup::AttachUniformPart(const UniformPart& part)
{
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    // Only upper-body parts can be attached here, while DetachUniformPart below serves both
    // halves. A negative meshIndex names no core mesh.
    if (part.id >= kLowerBodyThreads || !instance || !instance->upper || part.meshIndex < 0)
        return;
    CalModel* model = instance->upper->GetCalModel();
    instance->carrying = false;
    if (!model || !model->attachMesh(part.meshIndex))
        return;
    // The mesh starts with the part's own material set. Within SetUniform, WearMaterialSet then
    // replaces it with the uniform's.
    if (CalMesh* mesh = model->getMesh(part.meshIndex))
        mesh->setMaterialSet(part.materialSet);
}

bool ModelGroup::DetachUniformPart(const UniformPart& part)
{
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance)
        return false;
    // The part's id picks the half by the same limit as the threads, since meshIndex counts within
    // one core model.
    CallyModel* half = part.id >= kLowerBodyThreads ? instance->lower.get() : instance->upper.get();
    CalModel* model = half ? half->GetCalModel() : nullptr;
    instance->carrying = false;
    // False when the half has no model or Cal3D detached nothing; the carrying note is cleared in
    // either case.
    return model && model->detachMesh(part.meshIndex);
}
