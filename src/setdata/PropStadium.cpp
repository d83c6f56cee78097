/*
 * Draws a stadium from three prop models, each reused at several places: two sides, two ends and
 * six light towers, with opposite copies turned half a circle apart.
 */
#include "setdata/PropStadium.h"

#include <GL/gl.h>

PropStadium::PropStadium()
    : m_side(MakeModelProp("data/Extras/StadiumSide.cfg")),
      m_end(MakeModelProp("data/Extras/StadiumEnd.cfg")),
      m_lights(MakeModelProp("data/Extras/Lights/StadiumLights.cfg"))
{
}

void PropStadium::Draw(int /*renderMode*/)
{
    glEnable(GL_DEPTH_TEST);
    DrawPlaced(*m_side, 0.0f, -19.0f, 0.0f, -90.0f);
    DrawPlaced(*m_side, 0.0f, 19.0f, 0.0f, 90.0f);
    DrawPlaced(*m_end, 30.0f, 0.0f, 0.0f, -90.0f);
    DrawPlaced(*m_end, -30.0f, 0.0f, 0.0f, 90.0f);
    for (float x : {-20.0f, 0.0f, 20.0f}) {
        DrawPlaced(*m_lights, x, 28.0f, 0.0f, 90.0f);
        DrawPlaced(*m_lights, x, -28.0f, 0.0f, -90.0f);
    }
    // Depth testing ends switched off, whatever its state was before.
    glDisable(GL_DEPTH_TEST);
}
