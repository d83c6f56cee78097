#include "foundation/DisplaySettings.h"

#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>

namespace qvt {

namespace {
DisplayServices* g_displayServices = nullptr;
}  // namespace

DisplayServices* GetDisplayServices() { return g_displayServices; }

DisplayServices* SetDisplayServices(DisplayServices* services)
{
    DisplayServices* previous = g_displayServices;
    g_displayServices = services;
    return previous;
}

}  // namespace qvt

void DisplaySettings::SetCanvasTexture(int texture)
{
    m_canvasTexture = texture;
    if (qvt::DisplayServices* services = qvt::GetDisplayServices()) {
        services->CreateSkyboxTextures();
        services->CreateField();
        services->CreateGrid();
    }
}

void DisplaySettings::SetCanvasTexturesEnabled(bool enabled)
{
    m_canvasTexturesEnabled = enabled;
    qvt::DisplayServices* services = qvt::GetDisplayServices();
    if (!services)
        return;
    // The drill page draws no field; it is rebuilt when a view that shows it comes back.
    int mode = 0;
    if (services->GetMainPanelDisplayMode(mode) && mode == qvt::display_mode::kDrillPage)
        return;
    services->CreateField();
}

void DisplaySettings::SetShowGrid(bool show)
{
    m_showGrid = show;
    if (qvt::DisplayServices* services = qvt::GetDisplayServices())
        services->CreateGrid();
}

bool DisplaySettings::operator==(const DisplaySettings& o) const
{
    return m_performerStyle == o.m_performerStyle && m_canvasTexture == o.m_canvasTexture &&
           m_canvasTexturesEnabled == o.m_canvasTexturesEnabled && m_showGrid == o.m_showGrid &&
           m_showGroups == o.m_showGroups && m_showLabels == o.m_showLabels && m_showForms == o.m_showForms &&
           m_showPathsFrom == o.m_showPathsFrom && m_showPathsTo == o.m_showPathsTo &&
           m_showAllPaths == o.m_showAllPaths && m_pathColours == o.m_pathColours &&
           m_showScenery == o.m_showScenery && m_autoFitPerformers == o.m_autoFitPerformers;
}

// Class version 5. Items by the version that added them; an older record leaves the later ones as they were:
//   0  performerStyle, canvasTexture, showGrid, showGroups, showLabels, showForms, showPathsFrom, showPathsTo
//   1  canvasTexturesEnabled
//   2  showScenery
//   3  showAllPaths
//   4  pathColours
//   5  autoFitPerformers
template <class Archive>
void DisplaySettings::serialize(Archive& ar, const unsigned int version)
{
    ar & m_performerStyle;
    ar & m_canvasTexture;
    ar & m_showGrid;
    ar & m_showGroups;
    ar & m_showLabels;
    ar & m_showForms;
    ar & m_showPathsFrom;
    ar & m_showPathsTo;
    if (version >= 1)
        ar & m_canvasTexturesEnabled;
    if (version >= 2)
        ar & m_showScenery;
    if (version >= 3)
        ar & m_showAllPaths;
    if (version >= 4)
        ar & m_pathColours;
    if (version >= 5)
        ar & m_autoFitPerformers;
}

template void DisplaySettings::serialize(boost::archive::text_oarchive&, const unsigned int);
template void DisplaySettings::serialize(qvt::TextIArchive&, const unsigned int);
