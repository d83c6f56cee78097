/*
 * Loads a Cal3D core model from a configuration file, builds one drawable instance on it and keeps
 * both in a single object. Rendering goes through the instance, while a colour change writes to
 * the core model's materials.
 */
#include "setdata/PropFigureModel.h"

#include "figures/CalCoreModelLoader.h"
#include "figures/CallyModel.h"

#include <cal3d/coremesh.h>
#include <cal3d/coremodel.h>
#include <cal3d/coresubmesh.h>
#include <cal3d/corematerial.h>

std::unique_ptr<PropModel> PropFigureModel::Load(const wxString& path)
{
    qvt::figures::CalCoreModelLoader loader;
    qvt::figures::CoreModelPtr core = loader.LoadCalCoreModel(std::string(path.utf8_str()));
    if (!core)
        return nullptr;
    std::unique_ptr<PropFigureModel> model(new PropFigureModel());
    // The instance gets only a plain pointer to the core, so the model has to keep the core as
    // long as the instance exists.
    model->m_instance = std::make_unique<qvt::figures::CallyMale>(core.get(), std::string());
    if (CalCoreMesh* mesh = core->getCoreMeshCount() > 0 ? core->getCoreMesh(0) : nullptr)
        for (int submesh = 0; submesh < mesh->getCoreSubmeshCount(); ++submesh) {
            // The thread id doubles as a material index: with 3 materials, thread 2 selects
            // material 2, while -1 or 3 leaves the submesh as it was.
            const int thread = mesh->getCoreSubmesh(submesh)->getCoreMaterialThreadId();
            if (thread >= 0 && thread < core->getCoreMaterialCount())
                model->m_instance->SetSubmeshMaterial(0, submesh, thread);
        }
    model->m_core = std::move(core);
    return model;
}

PropFigureModel::~PropFigureModel()
{
    m_instance.reset();  // before the core model it was made on
}

void PropFigureModel::Render()
{
    m_instance->Render(true);
}

void PropFigureModel::SetMaterialColour(unsigned char red, unsigned char green, unsigned char blue,
                                        unsigned char alpha)
{
    for (int id = 0; id < m_core->getCoreMaterialCount(); ++id) {
        CalCoreMaterial* material = m_core->getCoreMaterial(id);
        if (!material)
            continue;
        // One colour replaces diffuse, ambient and specular alike, so the materials' loaded
        // colours are lost.
        const CalCoreMaterial::Color colour{red, green, blue, alpha};
        material->setDiffuseColor(colour);
        material->setAmbientColor(colour);
        material->setSpecularColor(colour);
    }
}
