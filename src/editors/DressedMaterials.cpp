/*
 * Pushes a material's three colours onto a list before overwriting them, and writes them back from
 * that list afterwards.
 */
#include "editors/DressedMaterials.h"

namespace qvt::editors {

void DressedMaterials::Dress(CalCoreMaterial& material, const CalCoreMaterial::Color& colour)
{
    m_kept.push_back({&material, material.getAmbientColor(), material.getDiffuseColor(), material.getSpecularColor()});
    material.setAmbientColor(colour);
    material.setDiffuseColor(colour);
    material.setSpecularColor(colour);
}

void DressedMaterials::Undress()
{
    // A material dressed twice has two entries; the older one holds its own colours and must be
    // written last.
    for (auto kept = m_kept.rbegin(); kept != m_kept.rend(); ++kept) {
        kept->material->setAmbientColor(kept->ambient);
        kept->material->setDiffuseColor(kept->diffuse);
        kept->material->setSpecularColor(kept->specular);
    }
    m_kept.clear();
}

}  // namespace qvt::editors
