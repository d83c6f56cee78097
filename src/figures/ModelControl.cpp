/*
 * Keeps the loaded figures and the marker, and passes calls on to one current figure. A figure is
 * loaded on first request and kept; SetCurrentModel picks it and the instance that the following
 * calls for animation, equipment and drawing act on, so it has to come before them. When no figure
 * is current, those calls do nothing or return null or false. Uniforms are set by figure name and
 * instance index instead. MotionBlendWeights works out the four weights that SetMotionBlend hands
 * on.
 */
#include "figures/ModelControl.h"

#include "figures/CalCoreModelLoader.h"
#include "figures/DrumSetSingleton.h"
#include "figures/FlagSingleton.h"
#include "figures/ModelGroup.h"
#include "figures/ModelSetInstance.h"

#include <cal3d/corematerial.h>
#include <cal3d/coremodel.h>

#include <wx/log.h>

#include <algorithm>

namespace qvt::figures {

// w[0] and w[1] weigh the first motion pair, w[2] and w[3] the second, ratio crossing from the
// first to the second motion of each pair. Outside the crab codes the second pair stays 0 and
// angle is ignored.
std::array<float, 4> MotionBlendWeights(int motionCode, float ratio, float angle)
{
    std::array<float, 4> w{1.0f - ratio, ratio, 0.0f, 0.0f};
    // Each crab family moves between its primary motion and its secondary one; the angle decides which pair
    // is scaled and by how much.
    auto scale = [&](bool first, float factor) {
        if (first) {
            w[0] *= factor;
            w[1] *= factor;
        } else {
            w[2] *= factor;
            w[3] *= factor;
        }
    };
    const bool crab = (motionCode >= 1613 && motionCode <= 1618) || (motionCode >= 1623 && motionCode <= 1628);
    if (!crab)
        return w;
    w[2] = 1.0f - ratio;
    w[3] = ratio;
    const float a = angle;
    // The crab test leaves out 1619 to 1622, so upper bounds alone tell the four families apart.
    // Each covers a quarter turn: 270 to 360, 0 to 90, 180 to 270 and 90 to 180 degrees, in the
    // order below. The angle has to lie in its family's quarter, or the factor turns negative.
    if (motionCode <= 1615) {
        // Code 1613 with ratio 0.25 at 330 degrees: the factor is 30 / 45 = 0.667, giving 0.5,
        // 0.167, 0.75 and 0.25. At 315 both formulas give 1, so the weights do not jump there.
        if (a > 315.0f)
            scale(true, (360.0f - a) / 45.0f);
        else
            scale(false, (a - 270.0f) / 45.0f);
    } else if (motionCode <= 1618) {
        if (a < 45.0f)
            scale(true, a / 45.0f);
        else
            scale(false, (90.0f - a) / 45.0f);
    } else if (motionCode <= 1625) {
        if (a < 225.0f)
            scale(true, (a - 180.0f) / 45.0f);
        else
            scale(false, (270.0f - a) / 45.0f);
    } else {
        if (a > 135.0f)
            scale(true, (180.0f - a) / 45.0f);
        else
            scale(false, (a - 90.0f) / 45.0f);
    }
    return w;
}

} // namespace qvt::figures

using qvt::figures::CalCoreModelLoader;

namespace {

std::vector<ModelControl*>& LivingOwners()
{
    static std::vector<ModelControl*> owners;
    return owners;
}

} // namespace

ModelControl::ModelControl()
{
    wxLogStatus("ModelControl::ModelControl()");
    LivingOwners().push_back(this);
}

// The newest owner still alive; when it is destroyed, the one made before it takes its place.
ModelControl* ModelControl::GetFigureOwner()
{
    return LivingOwners().empty() ? nullptr : LivingOwners().back();
}

ModelControl::~ModelControl()
{
    wxLogStatus("ModelControl::~ModelControl()");
    auto& owners = LivingOwners();
    owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
    // m_current points into m_models, so it goes first. Each marker instance is made on its core
    // model and is released before it.
    m_current = nullptr;
    m_models.clear();
    m_marker.reset();
    m_markerCore.reset();
    m_farMarker.reset();
    m_farMarkerCore.reset();
}

// The far marker is tried only after the near one has loaded. A failed load leaves the instance
// pointer null, which RenderMarker and GetMarkerForm check.
void ModelControl::LoadMarker()
{
    // The marker and its far form: each a core model at the figures' scale and one instance in material 0.
    auto load = [](const char* file, qvt::figures::CoreModelPtr& core,
                   std::unique_ptr<qvt::figures::CallyMale>& marker) {
        CalCoreModelLoader loader;
        core = loader.LoadCalCoreModel(file);
        if (!core)
            return false;
        core->scale(kFigureScale);
        marker = std::make_unique<qvt::figures::CallyMale>(core.get(), std::string());
        marker->SetSubmeshMaterial(0, 0, 0);
        return true;
    };
    if (load("data/LowPolyMarker.cfg", m_markerCore, m_marker))
        load("data/LowPolyMarkerFar.cfg", m_farMarkerCore, m_farMarker);
}

// Returns the figure already loaded under the name, or loads it; null for an unknown name or a
// failed load. An unknown name is neither logged nor remembered here.
ModelGroup* ModelControl::NewCoreModel(const wxString& figureName)
{
    wxLogDebug("ModelControl::NewCoreModel");
    if (m_firstLoad) {
        m_firstLoad = false;
        m_descriptions = {{"James", "Male01"}, {"Sally", "Sally"}};
        LoadMarker();
    }
    wxString folder;
    for (const auto& [name, modelFolder] : m_descriptions)
        if (name == figureName)
            folder = modelFolder;
    if (folder.empty())
        return nullptr;
    for (const std::unique_ptr<ModelGroup>& model : m_models)
        if (model->GetName() == figureName)
            return model.get();
    // Every performer asks for its figure at every draw: a figure that did not load is not read again.
    if (m_failedFigures.count(figureName))
        return nullptr;

    // The figure is current while it loads (as the Parts of the figure ask); a failure at any step drops it
    // and leaves no figure current, so that nothing acts on a half-built figure.
    auto figure = std::make_unique<ModelGroup>(figureName);
    m_current = figure.get();
    // The figure itself is destroyed when the function returns, so m_current must not keep its
    // address.
    auto fail = [&](const char* what) -> ModelGroup* {
        wxLogError("ModelControl::NewCoreModel: the figure '%s' did not load (%s)", figureName, what);
        m_failedFigures.insert(figureName);
        m_current = nullptr;
        return nullptr;
    };
    // Used below as the start of file names: "James" gives data/Male01Bottom.cfg and
    // data/Male01Top.cfg.
    const wxString modelFolder = "data/" + folder;
    if (!figure->LoadUniformParts(modelFolder))
        return fail("parts");
    CalCoreModelLoader loader;
    qvt::figures::CoreModelPtr lower = loader.LoadCalCoreModel(std::string((modelFolder + "Bottom.cfg").utf8_str()));
    if (!lower)
        return fail("lower body");
    figure->SetLowerBodyCoreModel(std::move(lower));
    figure->LoadLowerBody("data/", "LowerBody");
    qvt::figures::CoreModelPtr upper = loader.LoadCalCoreModel(std::string((modelFolder + "Top.cfg").utf8_str()));
    if (!upper)
        return fail("upper body");
    figure->SetUpperBodyCoreModel(std::move(upper));
    figure->LoadAccessoryMeshes("data/", folder);
    if (figure->HasDamagedKit())
        return fail("a file of its kit is damaged");
    figure->LoadBaseMaterials(modelFolder);
    figure->LoadDefaultUniform();
    // Scaling comes last, because Cal3D scales only what the core model already holds; a mesh
    // added later would keep its own size.
    figure->GetLowerBodyCoreModel()->scale(kFigureScale);
    figure->GetUpperBodyCoreModel()->scale(kFigureScale);
    // Moving the pointer leaves the figure at its address, so m_current stays valid, also when the
    // vector grows later.
    m_models.push_back(std::move(figure));
    return m_models.back().get();
}

// May load the figure, which also makes it the current one; HasModelGroup asks without loading.
ModelGroup* ModelControl::GetModelGroup(const wxString& figureName)
{
    for (const std::unique_ptr<ModelGroup>& model : m_models)
        if (model->GetName() == figureName)
            return model.get();
    return NewCoreModel(figureName);
}

bool ModelControl::HasModelGroup(const wxString& figureName) const
{
    for (const std::unique_ptr<ModelGroup>& model : m_models)
        if (model->GetName() == figureName)
            return true;
    return false;
}

// On failure no figure is current, so later calls do nothing rather than act on the figure chosen
// before.
bool ModelControl::SetCurrentModel(const wxString& figureName, int instanceIndex)
{
    m_current = GetModelGroup(figureName);
    if (!m_current) {
        wxLogError("ModelControl::SetCurrentModel Model '%s' doesn't exist", figureName);
        return false;
    }
    m_current->SetCurrentModelSetInstance(instanceIndex);
    return true;
}

int ModelControl::NewModelSetInstance(const wxString& figureName)
{
    m_current = GetModelGroup(figureName);
    // A name that gives no figure falls back to the first one loaded, so -1 is returned only when
    // there is no figure at all or the figure itself returns it.
    if (!m_current && !m_models.empty())
        m_current = m_models.front().get();
    if (!m_current) {
        wxLogError("ModelControl::NewModelSetInstance - no figure for '%s'", figureName);
        return -1;
    }
    return m_current->NewModelSetInstance();
}

ModelSetInstance* ModelControl::GetCurrentModelSetInstance() const
{
    return m_current ? m_current->GetCurrentModelSetInstance() : nullptr;
}

void ModelControl::SetCurrentInstanceOwner(const void* owner)
{
    if (m_current)
        m_current->SetInstanceOwner(m_current->GetCurrentModelSetInstanceIndex(), owner);
}

void ModelControl::ReleaseInstancesOf(const void* owner)
{
    for (const std::unique_ptr<ModelGroup>& model : m_models)
        model->ReleaseInstancesOf(owner);
}

std::vector<UniformPart>* ModelControl::GetUniformParts()
{
    return m_current ? &m_current->GetUniformParts() : nullptr;
}

UniformPart* ModelControl::GetUniformPartByName(const wxString& name)
{
    return m_current ? m_current->GetUniformPartByName(name) : nullptr;
}

UniformPart* ModelControl::GetUniformPartByMesh(const wxString& mesh)
{
    return m_current ? m_current->GetUniformPartByMesh(mesh) : nullptr;
}

void ModelControl::SetMotionBlend(int motionCode, float ratio, float delay, float angle)
{
    if (m_current)
        m_current->SetMotionBlend(qvt::figures::MotionBlendWeights(motionCode, ratio, angle), motionCode, delay);
}

bool ModelControl::SetAnimationLower(const wxString& animationName, float delay)
{
    return m_current && m_current->SetAnimationLower(animationName, delay);
}

void ModelControl::SetInstrumentPose(int pose, float delay)
{
    if (m_current)
        m_current->SetInstrumentPose(pose, delay);
}

void ModelControl::PlayEquipmentAnimation(const wxString& animationName, float delay)
{
    if (m_current)
        m_current->PlayEquipmentAnimation(animationName, delay);
}

void ModelControl::SetAnimationTime(float seconds)
{
    if (m_current)
        m_current->SetAnimationTime(seconds);
}

void ModelControl::SetAnimationTimeFactor(float factor)
{
    if (m_current)
        m_current->SetTimeFactor(factor);
}

void ModelControl::UpdateAnimation(float seconds, int bodyHalf)
{
    if (m_current)
        m_current->Update(seconds, bodyHalf);
}

void ModelControl::SetCurrentInstanceForm(bool distant, bool lighter)
{
    if (ModelSetInstance* instance = GetCurrentModelSetInstance()) {
        instance->distant = distant;
        instance->lighter = lighter;
    }
}

wxString ModelControl::GetEquipmentMaterialPath(const wxString& /*item*/) const
{
    return wxString();
}

void ModelControl::SetEquipment(const wxString& item)
{
    if (!m_current)
        return;
    const wxString materialPath = GetEquipmentMaterialPath(item);
    // With no path the part stays null and no material is loaded, but the item is still handed to
    // the figure at the end.
    UniformPart* part = materialPath.empty() ? nullptr : m_current->GetUniformPartByName(item);
    CalCoreModel* upper = m_current->GetUpperBodyCoreModel();
    // An id of -1 marks a material not read yet; once another id is stored the file is not read
    // again.
    if (part && upper && part->equipmentMaterialId == -1) {
        const wxString folder = materialPath.BeforeLast('/') + "/";
        const wxString file = materialPath.AfterLast('/');
        wxLogDebug("ModelControl::SetEquipment: EqT->_name=%s", item);
        part->equipmentMaterialId = ModelGroup::LoadMaterialFile(*upper, folder, file);
        // The thread has to exist before a material can be put in it; set 0 of the part's thread
        // then holds the new material.
        upper->createCoreMaterialThread(part->id);
        upper->setCoreMaterialId(part->id, 0, part->equipmentMaterialId);
        if (item == "Flag") {
            const int pole = ModelGroup::LoadMaterialFile(*upper, folder, "guardFlagPole_material.xrf");
            upper->createCoreMaterialThread(2000);
            upper->setCoreMaterialId(2000, 0, pole);
        }
    }
    m_current->SetEquipment(item);
}

// The figure name only decides which collection is searched; the result goes to the current
// figure. A texture name that is not found changes nothing.
void ModelControl::SetEquipmentTexture(const wxString& figureName, const wxString& textureName)
{
    if (!m_current)
        return;
    if (figureName == "James") {
        if (DrumSet* drumSet = DrumSetSingleton::GetInstance()->GetDrumSetByName(textureName))
            m_current->SetDrumSet(*drumSet, -1);
    } else if (figureName == "Sally") {
        if (Flag* flag = FlagSingleton::GetInstance()->GetFlagByName(textureName))
            m_current->SetFlag(*flag, -1);
    }
}

bool ModelControl::SetUniformByName(const wxString& figureName, int instanceIndex, const wxString& uniformName)
{
    // An empty uniform name returns before GetModelGroup, so it does not cause a load.
    ModelGroup* figure = uniformName.empty() ? nullptr : GetModelGroup(figureName);
    if (!figure)
        return false;
    const Uniform* uniform = figure->GetUniformByName(uniformName);
    if (!uniform) {
        // insert tells whether the pair is new, so a missing uniform, such as "James/Blue", is
        // logged once however often it is asked for.
        if (m_missingUniforms.insert(figureName + "/" + uniformName).second)
            wxLogError("ModelGroup::SetUniformByName: Uniform %s doesn't exist for %s", uniformName, figureName);
        return false;
    }
    figure->SetUniform(instanceIndex, *uniform);
    return true;
}

bool ModelControl::GetCurrentUniformColour(wxColour& colour) const
{
    constexpr int kJacketThread = 100;
    const ModelSetInstance* instance = GetCurrentModelSetInstance();
    CalCoreModel* upper = m_current ? m_current->GetUpperBodyCoreModel() : nullptr;
    if (!instance || !upper)
        return false;
    // Uniform ids from 1 up name a material set of the jacket thread. When that set has no
    // material, or the id is 0 or less, set 0 gives the colour.
    int material = instance->uniformId > 0 ? upper->getCoreMaterialId(kJacketThread, instance->uniformId) : -1;
    if (material < 0 || !upper->getCoreMaterial(material))
        material = upper->getCoreMaterialId(kJacketThread, 0);
    CalCoreMaterial* jacket = material < 0 ? nullptr : upper->getCoreMaterial(material);
    if (!jacket)
        return false;
    const CalCoreMaterial::Color& diffuse = jacket->getDiffuseColor();
    colour.Set(diffuse.red, diffuse.green, diffuse.blue);
    return true;
}

void ModelControl::RenderCurrentModelBottom(bool lighting)
{
    if (m_current)
        m_current->RenderCurrentModelBottom(lighting);
}

void ModelControl::RenderCurrentModelTop(bool lighting)
{
    if (m_current)
        m_current->RenderCurrentModelTop(lighting);
}

void ModelControl::RenderCurrentModelPart(int bodyHalf, bool lighting)
{
    if (bodyHalf == qvt::figures::kUpperBody)
        RenderCurrentModelTop(lighting);
    else
        RenderCurrentModelBottom(lighting);
}

void ModelControl::RenderMarker()
{
    if (m_marker)
        m_marker->Render(true);
}

bool ModelControl::GetMarkerForm(std::vector<float>& vertices, std::vector<unsigned int>& indices, bool far)
{
    // A far form that did not load is replaced by the near one.
    qvt::figures::CallyModel* marker = far && m_farMarker ? m_farMarker.get() : m_marker.get();
    if (!marker)
        return false;
    marker->CollectForm(vertices, indices);
    return !indices.empty();
}
