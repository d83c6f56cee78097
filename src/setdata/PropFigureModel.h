#pragma once
// A prop's model as the figure models load it: a core model read from a model configuration file and an
// instance that draws every one of its meshes. Submesh k of the first mesh wears the material of its own thread
// (the models of "data/Pit" and "data/Extras" number their threads after their materials).

#include "figures/MapTexture.h"
#include "setdata/Prop.h"

#include <memory>

namespace qvt::figures {
class CallyMale;
} // namespace qvt::figures

class PropFigureModel : public PropModel {
public:
    // The model of the configuration file, or null when it does not load.
    static std::unique_ptr<PropModel> Load(const wxString& path);
    ~PropFigureModel() override;

    void Render() override;
    void SetMaterialColour(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha) override;

private:
    PropFigureModel() = default;

    qvt::figures::CoreModelPtr m_core;
    std::unique_ptr<qvt::figures::CallyMale> m_instance;
};
