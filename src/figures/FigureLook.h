#pragma once
// How a figure's part looks in GL: its material colours and the textures it is drawn with (one colour map, or a
// colour map on unit 0 and an alpha map on unit 1), as the body halves draw them one by one
// (CallyModelDraw.cpp) and as the gathered figures draw them look by look (figures/PosedFigures.h).

#include <array>

class CalRenderer;

namespace qvt::figures {

struct Look {
    std::array<unsigned char, 4> ambient{}, diffuse{}, specular{};
    int units = 0;  // 0 untextured, 1 the colour map alone, 2 the colour map and an alpha map
    unsigned int colour = 0, alpha = 0;
    bool SameColours(const Look& other) const
    {
        return ambient == other.ambient && diffuse == other.diffuse && specular == other.specular;
    }
    bool operator==(const Look& other) const
    {
        return SameColours(other) && units == other.units && colour == other.colour && alpha == other.alpha;
    }
};

// The selected submesh's look: its colours, and its maps when `textured` (it has texture coordinates and the
// performer textures are on; a map whose texture is missing is reported and left out).
Look LookOf(CalRenderer& renderer, bool textured);
// The look's colours as the front material (and as the colour, without lighting).
void ApplyColours(const Look& look, bool lighting);
// Texture coordinates: a client array, or an offset into the bound vertex buffer.
void EnableTextures(const Look& look, const void* coordinates);
void DisableTextures(const Look& look);

// Culls back faces for the parts that ask for it, switching only where the parts change; off again at its end.
class Culling {
public:
    void Set(bool culled);
    ~Culling() { Set(false); }

private:
    bool m_on = false;
};

} // namespace qvt::figures
