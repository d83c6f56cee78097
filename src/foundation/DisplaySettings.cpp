#include "foundation/DisplaySettings.h"

#include "foundation/BoostArchive.h"
#include "foundation/FieldServices.h"
#include "foundation/ProgramServices.h"

#include <boost/archive/text_oarchive.hpp>

void DisplaySettings::SetCanvasTexture(int texture)
{
    m_canvasTexture = texture;
    qvt::FieldServices& field = qvt::GetFieldServices();
    field.CreateSkyboxTextures();
    field.CreateField();
    field.CreateGrid();
}

void DisplaySettings::SetCanvasTexturesEnabled(bool enabled)
{
    m_canvasTexturesEnabled = enabled;
    // The drill page draws no field; it is rebuilt when a view that shows it comes back.
    int mode = 0;
    if (qvt::GetProgramServices().GetMainPanelDisplayMode(mode) && mode == qvt::display_mode::kDrillPage)
        return;
    qvt::GetFieldServices().CreateField();
}

void DisplaySettings::SetShowGrid(bool show)
{
    m_showGrid = show;
    qvt::GetFieldServices().CreateGrid();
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
