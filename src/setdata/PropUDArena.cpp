/*
 * Assembles an arena from four prop models and turns a zoom fraction into the outside's opacity.
 */
#include "setdata/PropUDArena.h"

#include <algorithm>

PropUDArena::PropUDArena(CameraSource camera)
    : m_arena(MakeModelProp("data/Extras/BasketballArena.cfg")),
      m_floor(MakeModelProp("data/Extras/BasketballArenaFloor.cfg")),
      m_ceiling(MakeModelProp("data/Extras/BasketballArenaCeiling.cfg")),
      m_outside(MakeModelProp("data/Extras/BasketballArenaOutside.cfg")),
      m_camera(std::move(camera))
{
}

float PropUDArena::OutsideAlpha(float zoomFraction)
{
    // Fractions up to 0.04 give 0 and from 0.24 give 1; 0.14 gives 0.7 - 0.2 = 0.5.
    return std::clamp(zoomFraction * 5.0f - 0.2f, 0.0f, 1.0f);
}
