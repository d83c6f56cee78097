#pragma once
// Material colours the model editors set for one draw of their preview (a uniform's colours, a flag's tint and
// pole) and give back after it, so that what is saved and what the drill's performers show keeps its own.

#include <cal3d/corematerial.h>

#include <vector>

namespace qvt::editors {

class DressedMaterials {
public:
    // The material's ambient, diffuse and specular colours become colour; what they were is kept.
    void Dress(CalCoreMaterial& material, const CalCoreMaterial::Color& colour);
    // Every material dressed goes back as it was, the last dressed first.
    void Undress();

private:
    struct Kept {
        CalCoreMaterial* material;
        CalCoreMaterial::Color ambient, diffuse, specular;
    };
    std::vector<Kept> m_kept;
};

}  // namespace qvt::editors
