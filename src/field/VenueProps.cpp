/*
 * Builds the scenery sets on demand and draws the one that fits the canvas and the venue setting.
 * CreateProps makes all missing sets ahead of time, Draw only the one it needs, so either may be
 * called first.
 */
#include "field/VenueProps.h"

#include "foundation/GLContext.h"
#include "foundation/GlobalSettings.h"
#include "setdata/PropStadium.h"
#include "setdata/PropStands.h"
#include "setdata/PropUDArena.h"

#include <GL/gl.h>

VenueProps::VenueProps(GlobalSettings* settings, std::function<const ViewCamera*()> camera)
    : m_settings(settings), m_camera(std::move(camera))
{
}

VenueProps::~VenueProps() = default;

void VenueProps::CreateProps()
{
    if (!m_stands) {
        m_stands = std::make_shared<PropStands>();
        if (qvt::gl::HasCurrentContext())
            m_stands->Draw(GL_RENDER);
    }
    if (!m_stadium)
        m_stadium = std::make_shared<PropStadium>();
    if (!m_arena)
        m_arena = std::make_shared<PropUDArena>(m_camera);
}

void VenueProps::Draw(int renderMode, bool customCanvas)
{
    if (customCanvas) {
        if (!m_arena)
            m_arena = std::make_shared<PropUDArena>(m_camera);
        m_arena->Draw(renderMode);
        return;
    }
    // Fragments with alpha below 0.7 are dropped, so one at 0.6 leaves neither colour nor depth.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.7f);
    // Read at each draw, so a changed setting shows at the next one; any other value draws
    // nothing.
    const int venue = m_settings->GetVenueType();
    if (venue == VENUE_STANDS) {
        if (!m_stands)
            m_stands = std::make_shared<PropStands>();
        m_stands->Draw(renderMode);
    } else if (venue == VENUE_STADIUM) {
        if (!m_stadium)
            m_stadium = std::make_shared<PropStadium>();
        m_stadium->Draw(renderMode);
    }
    glDisable(GL_ALPHA_TEST);
}
