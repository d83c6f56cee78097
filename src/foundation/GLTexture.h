#pragma once
// The texture set-up and the textured quad that the field's surfaces, the marbles, the markers and the figures'
// equipment all use. Callers hold a current GL context.

namespace qvt::gl {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Nearest, Linear, LinearMipmaps };

// Binds the texture as the 2D texture and sets its wrap (s and t), its filters (magnifying linear for both
// linear kinds) and an unpack alignment of 1, ready for its image.
void SetUpTexture(unsigned int texture, TextureWrap wrap, TextureFilter filter);
// A new texture name, set up as above.
unsigned int NewTexture(TextureWrap wrap, TextureFilter filter);

// One quad in the z = 0 plane with half sizes hx and hy, the image upright seen from above: texture (0, 0) at
// (-hx, hy), (0, 1) at (-hx, -hy), (1, 1) at (hx, -hy), (1, 0) at (hx, hy). Texturing is the caller's.
void DrawTexturedQuad(float hx, float hy);

} // namespace qvt::gl
