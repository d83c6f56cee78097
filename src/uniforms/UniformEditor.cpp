/*
 * Puts a uniform on one instance of a figure, edits its colours, images and accessories as steps
 * of a history, and reads and writes its files. SetFigure picks the instance and ShowUniform puts
 * a uniform on it; the edits then act on the current part of the uniform shown. Each edit stages
 * its old and new values first and then applies the new ones, images through LoadTexture and
 * accessories through Wear. Overlay colours stay on the parts until Dress lays them over the
 * materials for drawing or WriteUniform stores them. The list of hung accessories decides what is
 * editable and which accessories are saved. Saving and deleting clear the history, because its
 * steps belong to the uniform that was shown.
 */
#include "uniforms/UniformEditor.h"

#include "edits/EditCommit.h"
#include "edits/EditorEdits.h"
#include "edits/History.h"
#include "figures/CallyModel.h"
#include "figures/MapTexture.h"
#include "figures/MaterialFile.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "figures/ModelSetInstance.h"
#include "figures/Uniform.h"
#include "figures/UniformFile.h"
#include "figures/UniformPart.h"
#include "foundation/AtomicSave.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <cal3d/coremodel.h>
#include <cal3d/mesh.h>
#include <cal3d/model.h>
#include <cal3d/submesh.h>

#include <boost/filesystem.hpp>

#include <algorithm>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/translation.h>
#include <wx/utils.h>

namespace qvt::uniforms {

namespace {

// Region ids from here up belong to the lower body's core model and smaller ones to the upper
// body's: 3999 is upper, 4000 is lower.
constexpr int kLowerBody = 4000;
// Images copied into a uniform's folder; a texture larger than this is no texture.
constexpr std::size_t kMostImageBytes = std::size_t(64) << 20;

// An empty folder stays empty; a lone "/" in its place would turn a relative file name into a path
// from the root.
wxString WithSeparator(const wxString& folder)
{
    return folder.empty() || folder.EndsWith("/") ? folder : folder + "/";
}

// Compares the absolute paths as text after resolving dots, so "a/../b.jpg" equals "b.jpg". Links
// are not followed, so two paths to one file through a link count as different.
bool SameFile(const wxString& a, const wxString& b)
{
    wxFileName first(a), second(b);
    first.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    second.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return first.GetFullPath() == second.GetFullPath();
}

// Copies the file into place by one atomic save; nothing when it is the same file.
bool CopyInto(const wxString& source, const wxString& target, wxString& why)
{
    // When a uniform is saved into its own folder, source and target are the same, and this counts
    // as success without looking whether the file exists.
    if (SameFile(source, target))
        return true;
    std::string bytes;
    if (!platform::ReadRegularFile(source, kMostImageBytes, bytes, &why)) {
        why = source + " " + why;
        return false;
    }
    return SaveBytesAtomically(target, bytes, &why);
}

// The alpha is fixed at 255, so any transparency in the chosen colour is dropped.
CalCoreMaterial::Color Packed(const wxColour& colour)
{
    return {colour.Red(), colour.Green(), colour.Blue(), 255};
}

}  // namespace

// wxTRANSLATE only marks the words for the catalogues, so the list holds the English names. These
// are the form to compare with a part's accessory field; translate them only for display.
const std::vector<wxString>& AccessoryRegions()
{
    static const std::vector<wxString> regions{wxTRANSLATE("Head"), wxTRANSLATE("Arms"),      wxTRANSLATE("Body"),
                                               wxTRANSLATE("Neck"), wxTRANSLATE("Shoulders"), wxTRANSLATE("Legs"),
                                               wxTRANSLATE("Feet")};
    return regions;
}

// Looks the name up in the "garment" context first, so that a word with several meanings can have
// its own translation as clothing, and then without a context. An empty name skips the lookup,
// because a gettext catalogue keeps its header under the empty message.
wxString ShownPartName(const wxString& name)
{
    if (name.empty())
        return name;
    if (const wxTranslations* translations = wxTranslations::Get())
        if (const wxString* garment = translations->GetTranslatedString(name, wxString(), "garment"))
            return *garment;
    return wxGetTranslation(name);
}

// A negative instance makes the editor create one of its own, which it also deletes. An instance
// passed in is borrowed and is left in place at the end.
UniformEditor::UniformEditor(ModelControl& figures, edits::History& history, const wxString& figure, int instance)
    : m_figures(figures), m_history(history)
{
    SetFigure(figure, instance);
}

UniformEditor::~UniformEditor()
{
    // The materials get their colours back before the instance goes.
    Undress();
    ReleaseOwnInstance();
}

// ---- The figure and the uniform -------------------------------------------------------------------------------

ModelGroup* UniformEditor::GetGroup() const
{
    return m_figures.GetModelGroup(m_figure);
}

// Without a model group nothing can be created: the instance then stays negative, and MakeCurrent
// returns false from there on.
void UniformEditor::MakeInstance(int instance)
{
    m_ownInstance = instance < 0 && GetGroup();
    m_instance = m_ownInstance ? m_figures.NewModelSetInstance(m_figure) : instance;
}

// Has to run before m_figure changes, since GetGroup looks the group up by that name and the
// instance number is only valid in its own group. A borrowed instance is just forgotten.
void UniformEditor::ReleaseOwnInstance()
{
    if (m_ownInstance && GetGroup())
        GetGroup()->DeleteModelSetInstance(m_instance);
    m_ownInstance = false;
    m_instance = -1;
}

// Selects the editor's instance as the current one of the shared ModelControl. Code that names no
// instance depends on it, such as the GetCurrentModelSetInstance call in LoadTexture, so it is
// called again before each such piece of work.
bool UniformEditor::MakeCurrent() const
{
    return m_instance >= 0 && m_figures.SetCurrentModel(m_figure, m_instance);
}

void UniformEditor::SetFigure(const wxString& figure, int instance)
{
    Undress();
    ReleaseOwnInstance();
    // These pointers lead into the old figure's group. They are dropped here, because ShowUniform
    // would otherwise try to detach them from the new figure's group.
    m_attached.clear();
    m_figure = figure;
    MakeInstance(instance);
    m_uniform = nullptr;
    m_currentPart = nullptr;
    ShowUniform(DefaultUniform());
    if (ModelGroup* group = GetGroup()) {
        // Chosen after ShowUniform, since hanging the uniform's accessories moves the current
        // part. A figure with no "ShirtFront" gets its first region part, and one without regions
        // gets none.
        m_currentPart = group->GetUniformPartByName("ShirtFront");
        for (UniformPart& part : group->GetUniformParts())
            if (!m_currentPart && part.IsRegion())
                m_currentPart = &part;
    }
}

// The first uniform loaded for the figure counts as the built-in one. Null when the figure has no
// group or no uniform is loaded.
Uniform* UniformEditor::DefaultUniform() const
{
    ModelGroup* group = GetGroup();
    return group && !group->GetLoadedUniforms().empty() ? group->GetLoadedUniforms().front().get() : nullptr;
}

// Takes the old accessories off, switches the uniform, clears the overlay colours and only then
// puts the new one on. Null means the default uniform. Without a group or a usable instance the
// uniform is still recorded as the one shown, but nothing is put on.
void UniformEditor::ShowUniform(Uniform* uniform)
{
    if (!uniform)
        uniform = DefaultUniform();
    ModelGroup* group = GetGroup();
    // DetachPart removes the entry from m_attached even when it cannot reach the model, so each
    // pass shortens the list and the loop ends.
    while (!m_attached.empty())
        DetachPart(*m_attached.back());
    m_uniform = uniform;
    // A colour given to a part belongs to the uniform it was given on: its saved materials carry it, and another
    // uniform shown (or saved) would otherwise wear it too.
    ResetPartColours();
    if (!uniform || !group || !MakeCurrent())
        return;
    group->SetUniform(m_instance, *uniform);
    // The uniform's id doubles as its material set, so this points the parts at the materials of
    // the uniform shown. Equipment keeps its own set.
    for (UniformPart& part : group->GetUniformParts())
        if (!part.IsEquipment())
            part.materialSet = uniform->GetId();
    // The uniform's own accessories hang as the editor's, so that they can be changed and are saved with it.
    // All of them, also two worn on one region (a shako and its plume): only the user's choice replaces one.
    for (const wxString& mesh : uniform->GetAccessories())
        if (UniformPart* part = group->GetUniformPartByMesh(mesh))
            HangAccessory(*part);
}

void UniformEditor::ShowUniformOrDefault(Uniform* uniform)
{
    ShowUniform(uniform ? uniform : DefaultUniform());
}

// Without a group the path is put together from the uniforms folder and the figure's name, so
// callers get a usable folder either way.
wxString UniformEditor::FigureFolder(bool withSeparator) const
{
    if (ModelGroup* group = GetGroup())
        return group->GetUniformDirectory(withSeparator);
    const wxString folder = misc::GetUniformsDir(true) + m_figure;
    return withSeparator ? folder + wxFileName::GetPathSeparator() : folder;
}

wxString UniformEditor::LogoPath() const
{
    // Both names come from the uniform's record. Unless each is one plain name, the joined path
    // could leave the figure's folder, so the result is then empty.
    if (!m_uniform || !figures::IsPlainFolderName(m_uniform->GetDirectory()) ||
        !figures::IsPlainFileName(m_uniform->GetLogo()))
        return wxString();
    return WithSeparator(FigureFolder(true) + m_uniform->GetDirectory()) + m_uniform->GetLogo();
}

std::vector<wxString> UniformEditor::UniformNames() const
{
    // The uniforms on disk, and the built-in one even when the user's folder has no file of it; a uniform just
    // deleted stays loaded (a performer may wear it) but is no longer offered.
    std::vector<wxString> names;
    if (ModelGroup* group = GetGroup())
        for (const std::unique_ptr<Uniform>& profile : group->GetUniforms())
            names.push_back(profile->GetName());
    // The built-in uniform goes to the front when no file lists it, and is not added a second time
    // when one does.
    if (const Uniform* builtIn = DefaultUniform())
        if (std::find(names.begin(), names.end(), builtIn->GetName()) == names.end())
            names.insert(names.begin(), builtIn->GetName());
    return names;
}

// A name is taken by a known uniform or by a folder of that name. The empty name is kept from the
// folder test, which would otherwise find the figure's own folder and report it as taken.
bool UniformEditor::IsNameTaken(const wxString& name) const
{
    ModelGroup* group = GetGroup();
    return (group && group->GetUniformProfile(name)) ||
           (!name.empty() && wxDirExists(FigureFolder(true) + name));
}

// ---- Parts ------------------------------------------------------------------------------------------------------

void UniformEditor::SetCurrentPart(UniformPart* part)
{
    m_currentPart = part;
}

std::vector<UniformPart*> UniformEditor::EditableParts() const
{
    std::vector<UniformPart*> parts;
    if (ModelGroup* group = GetGroup())
        for (UniformPart& part : group->GetUniformParts())
            if (part.IsRegion())
                parts.push_back(&part);
    // The figure's regions come first, then the accessories in the order they were hung, so only
    // accessories being worn can be edited.
    parts.insert(parts.end(), m_attached.begin(), m_attached.end());
    return parts;
}

std::vector<UniformPart*> UniformEditor::AccessoriesOf(const wxString& region) const
{
    std::vector<UniformPart*> parts;
    if (ModelGroup* group = GetGroup())
        for (UniformPart& part : group->GetUniformParts())
            if (part.accessory == region)
                parts.push_back(&part);
    return parts;
}

// Gives the accessory hung first on the region, the same one that heads the list from WornOn.
// ChangeAccessory relies on this agreement.
UniformPart* UniformEditor::FindAttachedAccessory(const wxString& region) const
{
    for (UniformPart* part : m_attached)
        if (part->accessory == region)
            return part;
    return nullptr;
}

void UniformEditor::ResetPartColours()
{
    if (ModelGroup* group = GetGroup())
        for (UniformPart& part : group->GetUniformParts()) {
            // White with colourOff set means no overlay: Dress and WriteUniform both pass over the
            // colour of such a part.
            part.colour = *wxWHITE;
            part.colourOff = true;
        }
}

// ---- What the steps replay ----------------------------------------------------------------------------------------

CalCoreModel* UniformEditor::CoreModelOf(int regionId) const
{
    ModelGroup* group = GetGroup();
    if (!group)
        return nullptr;
    return regionId >= kLowerBody ? group->GetLowerBodyCoreModel() : group->GetUpperBodyCoreModel();
}

// An id outside the model's range gives null, including the -1 cal3d uses for no material.
// LoadTexture takes that null as the sign that a material has to be made first.
CalCoreMaterial* UniformEditor::GetCoreMaterial(int regionId, int materialId) const
{
    CalCoreModel* model = CoreModelOf(regionId);
    return model && materialId >= 0 && materialId < model->getCoreMaterialCount() ? model->getCoreMaterial(materialId)
                                                                                  : nullptr;
}

// Sets map 0 (the colour image) or, with shape, map 1 (the alpha image) of the part's material in
// the uniform shown, and records the file in the uniform's region. The file is checked before
// anything is touched, so a missing or unreadable image leaves the material as it was. It stages
// no step itself; its callers do that.
bool UniformEditor::LoadTexture(const wxString& folder, const wxString& file, UniformPart& part, bool shape)
{
    const wxString path = WithSeparator(folder) + file;
    if (file.empty() || !platform::IsRegularFile(path) || !wxImage::CanRead(path)) {
        wxLogWarning("ToolUEPanel::LoadTexture: file '%s' doesn't exist.", path);
        return false;
    }
    CalCoreModel* model = CoreModelOf(part.id);
    if (!model || !m_uniform || !MakeCurrent())
        return false;
    wxBusyCursor busy;
    const int set = m_uniform->GetId();
    int materialId = model->getCoreMaterialId(part.id, set);
    CalCoreMaterial* material = GetCoreMaterial(part.id, materialId);
    // A shape is the second map of a material, so the colour image has to be loaded first; it is
    // what creates the material.
    if (!material && shape) {
        wxLogError("ToolUEPanel::LoadTexture: Could not load Shape because a texture has not been loaded yet.");
        platform::GetPrompt().MessageBox(_("You must choose a texture image before changing the shape."),
                                         _("Quorvant"), wxOK);
        return false;
    }
    if (!material) {
        figures::MaterialData white;
        white.ambient = white.diffuse = white.specular = {255, 255, 255, 255};
        white.shininess = 5.0f;
        const CalCoreMaterialPtr made = figures::BuildCoreMaterial(white, std::string(folder.utf8_str()));
        materialId = model->addCoreMaterial(made.get());
        // Fetched again through the bounds check, so that a failed addCoreMaterial ends here and
        // no bad id gets into the tables.
        material = GetCoreMaterial(part.id, materialId);
        if (!material)
            return false;
        // cal3d finds a material by thread and set. The thread is the region's id and the set is
        // the uniform's id, and the thread must exist before an entry can be put in it.
        model->createCoreMaterialThread(part.id);
        model->setCoreMaterialId(part.id, set, materialId);
        part.materialSet = set;
        // The mesh already on the figure does not notice the new table entry and has to be told. A
        // region is one submesh of a shared mesh, so only that submesh changes; switching the set
        // of the whole mesh would touch its neighbours too. An accessory is switched as a whole
        // mesh.
        ModelSetInstance* instance = m_figures.GetCurrentModelSetInstance();
        auto* half = instance ? (part.id >= kLowerBody ? instance->lower.get() : instance->upper.get()) : nullptr;
        CalModel* cal = half ? half->GetCalModel() : nullptr;
        CalMesh* mesh = cal && part.meshIndex >= 0 ? cal->getMesh(part.meshIndex) : nullptr;
        if (mesh && part.IsRegion() && part.submeshIndex >= 0 && part.submeshIndex < mesh->getSubmeshCount())
            mesh->getSubmesh(part.submeshIndex)->setCoreMaterialId(materialId);
        else if (mesh)
            mesh->setMaterialSet(set);
    }
    figures::SetMapFile(*material, shape ? 1 : 0, std::string(path.utf8_str()));
    material->setFilename(std::string(folder.utf8_str()));
    UniformRegion& region = m_uniform->GetRegion(part.id);
    if (shape)
        region.SetAlphaMapFile(wxFileName(path));
    else
        region.SetColourMapFile(wxFileName(path));
    // The material file name is kept and only the id is renewed; Dress and WriteUniform find the
    // region's material by that id.
    region.SetMaterial(region.GetMaterialFile(), materialId, false);
    return true;
}

std::vector<UniformPart*> UniformEditor::WornOn(const wxString& region) const
{
    std::vector<UniformPart*> worn;
    for (UniformPart* part : m_attached)
        if (part->accessory == region)
            worn.push_back(part);
    return worn;
}

// Takes everything off the region and hangs the given parts in order, so the list passed is the
// complete new state. Going back to an earlier state therefore only needs the earlier list.
void UniformEditor::Wear(const wxString& region, const std::vector<UniformPart*>& parts)
{
    for (UniformPart* part : WornOn(region))
        DetachPart(*part);
    if (!GetGroup() || !m_uniform || !MakeCurrent())
        return;
    // Null entries and parts already hung are skipped. A part listed twice in m_attached would
    // keep one entry after DetachPart, which erases a single one.
    for (UniformPart* part : parts)
        if (part && std::find(m_attached.begin(), m_attached.end(), part) == m_attached.end())
            HangAccessory(*part);
}

// Needs a group and a uniform, which ShowUniform and Wear check beforehand. The material set is
// given before the part is attached. The part hung last becomes the current one, so callers that
// want another must set it afterwards.
void UniformEditor::HangAccessory(UniformPart& part)
{
    part.materialSet = m_uniform->GetId();
    GetGroup()->AttachUniformPart(part);
    m_attached.push_back(&part);
    m_currentPart = &part;
}

// The part must be in m_attached, because the position found is erased without a test for the end
// of the list.
void UniformEditor::DetachPart(UniformPart& part)
{
    if (GetGroup() && MakeCurrent())
        GetGroup()->DetachUniformPart(part);
    m_attached.erase(std::find(m_attached.begin(), m_attached.end(), &part));
}

// ---- The user's edits -----------------------------------------------------------------------------------------------

bool UniformEditor::ChangeColour(const wxColour& colour, bool colourOff)
{
    UniformPart* part = m_currentPart;
    // Choosing the values the part already has makes no step, so the history does not fill with
    // steps that change nothing.
    if (!part || (part->colour == colour && part->colourOff == colourOff))
        return false;
    edits::EditCommit commit("Uniform Colour", m_history.GetStack());
    // Staged while the part still holds the old colour; only the new values are passed in.
    edits::StageUniformColour(commit, *this, *part, colour, colourOff);
    part->colour = colour;
    part->colourOff = colourOff;
    return commit.Push();
}

bool UniformEditor::LoadImage(const wxString& path, bool shape)
{
    UniformPart* part = m_currentPart;
    if (!part || !m_uniform)
        return false;
    const UniformRegion& region = m_uniform->GetRegion(part->id);
    // A reference into the uniform's region, which LoadTexture overwrites. The step has to be
    // staged before the load, or it would record the new file as the old one.
    const wxFileName& before = shape ? region.GetAlphaMapFile() : region.GetColourMapFile();
    const wxFileName chosen(path);
    edits::EditCommit commit(shape ? "Uniform Shape" : "Uniform Texture", m_history.GetStack());
    edits::StageUniformImage(commit, *this, *part, before.GetPathWithSep(), before.GetFullName(),
                             chosen.GetPathWithSep(), chosen.GetFullName(), shape);
    if (!LoadTexture(chosen.GetPathWithSep(), chosen.GetFullName(), *part, shape)) {
        // A failed load has changed nothing, so the staged step is dropped and does not reach the
        // history.
        commit.Discard();
        return false;
    }
    return commit.Push();
}

bool UniformEditor::ChangeTexture(const wxString& uniformName)
{
    ModelGroup* group = GetGroup();
    const Uniform* other = group ? group->GetUniformProfile(uniformName) : nullptr;
    UniformPart* part = m_currentPart;
    if (!other || !part || !m_uniform)
        return false;
    const auto found = other->GetRegions().find(part->id);
    // A uniform with no entry for this part counts as an empty region, whose file names
    // LoadTexture refuses.
    const UniformRegion theirs = found == other->GetRegions().end() ? UniformRegion() : found->second;
    // A copy, so that the old file names survive the first load of the loop below.
    const UniformRegion ours = m_uniform->GetRegion(part->id);
    edits::EditCommit commit("Uniform Texture", m_history.GetStack());
    bool loaded = false;
    // The colour image goes first, because LoadTexture refuses a shape for a part that has no
    // material yet.
    for (bool shape : {false, true}) {
        const wxFileName& before = shape ? ours.GetAlphaMapFile() : ours.GetColourMapFile();
        const wxFileName& after = shape ? theirs.GetAlphaMapFile() : theirs.GetColourMapFile();
        edits::StageUniformImage(commit, *this, *part, before.GetPathWithSep(), before.GetFullName(),
                                 after.GetPathWithSep(), after.GetFullName(), shape);
        // The call stands to the left of the ||, so that the shape is still loaded after the
        // colour image has succeeded.
        loaded = LoadTexture(after.GetPathWithSep(), after.GetFullName(), *part, shape) || loaded;
    }
    if (loaded)
        commit.Push();
    else
        commit.Discard();
    return true;
}

// Replaces the first accessory worn on the region and leaves the others. With a shako and a plume
// worn, choosing a bearskin gives bearskin and plume, while choosing nothing gives the plume
// alone.
void UniformEditor::ChangeAccessory(const wxString& region, UniformPart* part)
{
    const std::vector<UniformPart*> worn = WornOn(region);
    if ((worn.empty() ? nullptr : worn.front()) == part)
        return;
    // The choice stands for the first accessory worn there, the one it showed.
    std::vector<UniformPart*> after(worn.empty() ? worn.begin() : worn.begin() + 1, worn.end());
    if (part) {
        // The chosen part may already be among those left. With shako and plume worn, choosing the
        // plume takes it out and puts it in front, so it is listed once.
        after.erase(std::remove(after.begin(), after.end(), part), after.end());
        after.insert(after.begin(), part);
    }
    edits::EditCommit commit("Uniform Accessory", m_history.GetStack());
    edits::StageUniformAccessory(commit, *this, region, worn, after);
    Wear(region, after);
    // Wear hangs nothing when the instance cannot be made current, so the result is checked before
    // the part is treated as worn.
    if (part && FindAttachedAccessory(region) == part) {
        // Wear leaves the part it hung last as the current one, here perhaps the plume; the user's
        // choice is put back.
        m_currentPart = part;
        if (!m_uniform->HasRegionMaterial(part->id))
            LoadDefaultMaterial(*part);
    }
    commit.Push();
}

// Gives a newly worn accessory its standard images. The texture is required and the shape is
// optional: once the texture is in, the result is true even if the shape is missing or fails to
// load.
bool UniformEditor::LoadDefaultMaterial(UniformPart& part)
{
    // Parts whose names start with "Sash" share the folder "Sash", but the shape file below still
    // carries the part's full name.
    const wxString library = part.name.StartsWith("Sash") ? wxString("Sash") : part.name;
    const wxString texture = FigureFolder(true) + "Basics/" + library + "/";
    if (part.defaultTexture.empty() || !wxFileExists(texture + part.defaultTexture)) {
        wxLogError("ToolUEPanel::LoadDefaultMaterial(%s) texture doesn't exist.", part.name);
        return false;
    }
    if (!LoadTexture(texture, part.defaultTexture, part, false)) {
        wxLogError("ToolUEPanel::LoadDefaultMaterial(%s) texture couldn't be loaded.", part.name);
        return false;
    }
    const wxString shapes = FigureFolder(true) + "Shapes/" + library + "/";
    const wxString shape = part.name + "_Default.tga";
    if (!wxFileExists(shapes + shape))
        wxLogStatus("ToolUEPanel::LoadDefaultMaterial(%s) shape doesn't exist.", part.name);
    else if (!LoadTexture(shapes, shape, part, true))
        wxLogError("ToolUEPanel::LoadDefaultMaterial(%s) texture couldn't be loaded.", part.name);
    return true;
}

// ---- Files ------------------------------------------------------------------------------------------------------------

bool UniformEditor::WriteUniform(const Uniform& uniform, const wxString& fileName, const wxImage* preview,
                                 wxString& why)
{
    // The name without its extension also names the uniform's folder: "Red.abc" goes with "Red/".
    // A name without a dot gives an empty base.
    const wxString base = fileName.BeforeLast('.');
    const wxString folder = FigureFolder(true);
    wxLogDebug("ToolUEPanel::SaveUniform: pathname=%s, filename=%s, path=%s", folder, folder + fileName, folder);
    if (!figures::IsPlainFileName(fileName) || !figures::IsPlainFileName(base)) {
        why = _("The name you have chosen is not valid, please try again.");
        return false;
    }
    const wxString materials = folder + base + "/";
    // If the folder were a link, the files would be written wherever it points, so a link is
    // refused.
    if (platform::IsSymbolicLink(folder + base) ||
        (!wxDirExists(materials) && !wxFileName::Mkdir(materials, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))) {
        why = wxString::Format(_("The folder %s could not be made."), materials);
        wxLogError("ToolUEPanel::SaveUniform: Error creating Uniform directory: %s", materials);
        return false;
    }
    // The images are still where the uniform came from. In a plain save this is the target folder
    // itself, and CopyInto then has nothing to do.
    const wxString oldFolder = uniform.GetMaterialFolder();
    figures::UniformFileText text{m_figure, base, uniform.GetName(), uniform.GetCreator(), uniform.GetLogo(),
                                  uniform.GetPreview(), {}, {}};
    if (text.logo.empty()) {
        // A uniform without a logo gets the default banner, but a Banner.jpg already there is
        // kept. A failed copy of the default is only logged, whereas failing to copy the uniform's
        // own logo ends the save.
        text.logo = "Banner.jpg";
        const wxString banner = ResourcePaths::GetPath("bitmaps/Equipment/Banner.jpg");
        if (!wxFileExists(materials + text.logo) && !CopyInto(banner, materials + text.logo, why))
            wxLogError("ToolUEPanel::SaveUniform: the default banner was not copied: %s", why);
    } else if (figures::IsPlainFileName(text.logo) && wxFileExists(oldFolder + text.logo) &&
               !CopyInto(oldFolder + text.logo, materials + text.logo, why)) {
        return false;
    }
    if (preview && preview->IsOk()) {
        // The picture is encoded in memory first, so that the atomic save gets complete bytes and
        // a failed encoding leaves the old preview file alone.
        wxMemoryOutputStream jpeg;
        text.preview = "Preview.jpg";
        if (!preview->SaveFile(jpeg, wxBITMAP_TYPE_JPEG)) {
            why = _("The preview picture could not be made.");
            return false;
        }
        std::string bytes(static_cast<std::size_t>(jpeg.GetSize()), '\0');
        jpeg.CopyTo(bytes.data(), bytes.size());
        if (!SaveBytesAtomically(materials + text.preview, bytes, &why))
            return false;
    } else if (figures::IsPlainFileName(text.preview) && wxFileExists(oldFolder + text.preview) &&
               !CopyInto(oldFolder + text.preview, materials + text.preview, why)) {
        return false;
    }
    // The accessories saved are those hanging on the figure now, not the list the uniform was
    // loaded with.
    for (const UniformPart* accessory : m_attached)
        text.accessories.push_back(accessory->mesh);
    ModelGroup* group = GetGroup();
    if (!group)
        return false;
    for (UniformPart& part : group->GetUniformParts()) {
        // Accessories are tested by region, not one by one: if anything is worn on the head, each
        // head accessory with a material in this uniform is written, worn or not.
        if (part.IsEquipment() || (!part.IsRegion() && !FindAttachedAccessory(part.accessory)))
            continue;
        const int materialId = uniform.GetRegionMaterialId(part.id);
        CalCoreMaterial* material = GetCoreMaterial(part.id, materialId);
        if (!material)
            continue;
        // The colours are read from the live material, so Dress must not be in force during a
        // save, or a temporary overlay colour would be stored as the material's own.
        figures::MaterialData data;
        data.ambient = material->getAmbientColor();
        data.diffuse = material->getDiffuseColor();
        data.specular = material->getSpecularColor();
        data.shininess = material->getShininess();
        // An overlay colour replaces all three material colours in the file, while the live
        // material stays as it is.
        if (!part.colourOff)
            data.ambient = data.diffuse = data.specular = Packed(part.colour);
        for (int map = 0; map < material->getMapCount(); ++map) {
            // Images loaded through the editor carry their full path. Without such a record, the
            // map's name is taken as a file in the uniform's old folder.
            const figures::MapTexture* texture = figures::GetMapTexture(*material, map);
            const wxString source = texture ? wxString::FromUTF8(texture->file.c_str())
                                            : oldFolder + wxString::FromUTF8(material->getMapFilename(map).c_str());
            // The copy is named after the part, with map 0 as the colour image and later maps as
            // shapes. An image borrowed from another uniform thus becomes this uniform's own file.
            const wxString name = figures::MapFileName(part.name, source, map > 0);
            if (!CopyInto(source, materials + name, why)) {
                wxLogError("ToolUEPanel::SaveUniform: %s", why);
                return false;
            }
            data.maps.push_back(std::string(name.utf8_str()));
        }
        if (!SaveBytesAtomically(materials + figures::MaterialFileName(part.name), figures::FormatMaterialFile(data),
                                 &why))
            return false;
        text.regions.push_back({part.name, part.id});
    }
    // The uniform file comes last: if an earlier step fails, no uniform file is written that names
    // materials which are not there.
    return SaveBytesAtomically(folder + fileName, figures::FormatUniformFile(text), &why);
}

// Loads the file as a further uniform and shows it. The one shown before stays in the group, and
// removing it is left to the caller.
bool UniformEditor::ReloadUniform(const wxString& path)
{
    ModelGroup* group = GetGroup();
    if (!group || !MakeCurrent())
        return false;
    std::unique_ptr<Uniform> loaded = group->LoadUniform(path);
    if (!loaded)
        return false;
    // The figure keeps every uniform the editor loads, so that performers can wear it at once; closing the editor
    // unloads those no performer wears.
    ShowUniform(group->AddUniform(std::move(loaded)));
    return true;
}

bool UniformEditor::Save(const wxImage* preview, wxString& why)
{
    ModelGroup* group = GetGroup();
    if (!group || !m_uniform)
        return false;
    wxBusyCursor busy;
    // A copy, because the uniform it comes from is deleted before the name is used again.
    const wxString fileName = m_uniform->GetFileName();
    if (!WriteUniform(*m_uniform, fileName, preview, why))
        return false;
    const int loaded = group->GetUniformIdByName(m_uniform->GetName());
    // The default is shown before the old uniform is deleted, so that neither the figure nor
    // m_uniform still refers to it. The built-in uniform itself is not deleted.
    ShowUniform(DefaultUniform());
    if (loaded != -1 && group->GetUniformById(loaded) != DefaultUniform())
        group->DeleteUniform(loaded);
    if (!ReloadUniform(FigureFolder(true) + fileName)) {
        // The files are written by now, so the result stays true; why then carries a message
        // although the save succeeded.
        why = wxString::Format(_("The uniform was saved, but %s does not load again."), fileName);
        ShowUniform(DefaultUniform());
    }
    group->LoadUniformProfiles();
    m_history.Clear();
    return true;
}

// Writes a copy of the shown or the default uniform under a new name and shows the result. The
// source record is not changed, so a failed write leaves the editor as it was, apart from the
// overlay colours cleared for a copy of the default.
bool UniformEditor::SaveAs(const wxString& name, const wxString& creator, bool fromDefault, const wxImage* preview,
                           wxString& why)
{
    ModelGroup* group = GetGroup();
    Uniform* source = fromDefault ? DefaultUniform() : m_uniform;
    if (name.empty() || !figures::IsPlainFileName(name) || !group) {
        why = _("The name you have chosen is not valid, please try again.");
        return false;
    }
    wxBusyCursor busy;
    Uniform record;
    if (source)
        record = *source;
    else
        wxLogError("Quorvant uniform doesn't exist");
    // Overlay colours sit on the figure's parts, not in the uniform, so without this a new uniform
    // would take over the colours given to the one shown.
    if (fromDefault)
        ResetPartColours();
    record.SetName(name);
    record.SetCreator(creator);
    // The directory stays the source's until the files are written: its logo, preview and images are there.
    record.SetEditable(true);
    wxFileName::Mkdir(FigureFolder(false), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString fileName = figures::FreeUniformFileName(FigureFolder(false), name);
    if (!WriteUniform(record, fileName, preview, why))
        return false;  // the edits stay unsaved steps of the history
    // The steps point into the uniform edited so far, which the one just written takes the place of.
    m_history.Clear();
    group->LoadUniformProfiles();
    // ReloadUniform changes m_uniform, so the old one is remembered here to be unloaded
    // afterwards.
    Uniform* before = m_uniform;
    if (!ReloadUniform(FigureFolder(true) + fileName)) {
        why = wxString::Format(_("The uniform was saved, but %s does not load again."), fileName);
        ShowUniform(DefaultUniform());
        return false;
    }
    // The old uniform goes only once the new one is shown, and only if it is not the built-in one,
    // not the one shown, and still known to the group.
    if (before && before != DefaultUniform() && before != m_uniform && group->GetUniformById(before->GetId()))
        group->DeleteUniform(before->GetId());
    return true;
}

bool UniformEditor::DeleteUniform(wxString& why)
{
    ModelGroup* group = GetGroup();
    if (!group || !m_uniform)
        return false;
    const wxString directory = m_uniform->GetDirectory();
    // The folder is removed with everything below it, so its name has to be checked first: a name
    // such as ".." would lead to the parent folder.
    if (!figures::IsPlainFolderName(directory) || !figures::IsPlainFileName(m_uniform->GetFileName())) {
        why = _("This uniform's files are not in one folder of the figure's uniforms; nothing was deleted.");
        return false;
    }
    wxBusyCursor busy;
    const wxString folder = FigureFolder(true);
    wxRemoveFile(folder + m_uniform->GetFileName());
    // A trailing separator makes the system resolve a link to the folder behind it, so it is cut
    // off before the removal.
    wxString bare = directory;
    if (bare.EndsWith("/") || bare.EndsWith("\\"))
        bare.RemoveLast();
    boost::system::error_code ignored;
    // One plain name below the figure's folder; remove_all takes a link away without following it.
    boost::filesystem::remove_all(std::string((folder + bare).fn_str()), ignored);
    // The steps were edits of the uniform deleted; replayed, they would edit the one shown next.
    m_history.Clear();
    ShowUniform(DefaultUniform());
    // Reads the list from disk again, so that UniformNames stops offering the deleted uniform.
    group->LoadUniformProfiles();
    return true;
}

bool UniformEditor::ExportUniform(const wxString& target) const
{
    wxBusyCursor busy;
    return m_uniform && m_uniform->ExportUniform(target, m_figure);
}

figures::UniformImport UniformEditor::ImportUniform(const wxString& package,
                                                    const figures::UniformImportPrompts& prompts,
                                                    const std::function<void(const wxString&)>& switchFigure)
{
    wxBusyCursor busy;
    figures::UniformImport result = figures::ImportUniformPackage(package, misc::GetQvtDocumentsDir(true), prompts);
    if (!result.ok || result.uniformFile.empty())
        return result;
    const wxFileName file(result.uniformFile);
    // The figure is read from the last folder of the imported file: a path ending in
    // "James/Red.abc" gives James, and any other folder counts as Sally.
    const wxString figure = file.GetDirs().empty() ? wxString() : file.GetDirs().Last();
    const wxString chosen = figure == "James" ? "James" : "Sally";
    // The callback has to move this editor to the chosen figure before it returns, since the group
    // is looked up by m_figure right after.
    if (chosen != m_figure && switchFigure)
        switchFigure(chosen);
    ModelGroup* group = GetGroup();
    Uniform* uniform = nullptr;
    if (group) {
        // The imported file is new on disk, so the profiles are read again before it is looked up
        // by name.
        group->LoadUniformProfiles();
        uniform = group->GetUniformByFileName(file.GetFullName());
    }
    // The package was unpacked, but its uniform is not among the figure's, so the success is
    // turned into a refusal the caller can show.
    if (!uniform) {
        result.ok = false;
        result.refusal = _("The Uniform has failed to import properly");
        return result;
    }
    ShowUniform(uniform);
    return result;
}

// ---- The preview ------------------------------------------------------------------------------------------------------

void UniformEditor::Dress()
{
    // Starts from the original colours; otherwise a second call would take the overlay from the
    // first as the colour to restore.
    Undress();
    ModelGroup* group = GetGroup();
    if (!group || !m_uniform)
        return;
    for (UniformPart& part : group->GetUniformParts()) {
        if (part.colourOff || part.IsEquipment())
            continue;
        // A part the uniform has no material for is drawn as it is, uncoloured.
        CalCoreMaterial* material = GetCoreMaterial(part.id, m_uniform->GetRegionMaterialId(part.id));
        if (!material)
            continue;
        // Core materials are shared by all instances of the figure, so the overlay shows on each
        // wearer of this uniform until Undress is called.
        m_dressed.Dress(*material, Packed(part.colour));
    }
}

void UniformEditor::Undress()
{
    // All three colours go back as they were, so that a saved material keeps its own.
    m_dressed.Undress();
}

}  // namespace qvt::uniforms
