#pragma once
// The sky box and the field of a 3D frame, kept as the last frame drew them. Under a software renderer they are
// most of a frame's cost, yet they change only when the camera moves or the field is rebuilt: a frame drawn for
// the same camera, viewport and field copies the kept pixels back instead of drawing them again. Performers, paths
// and everything else are drawn over it as before. Where the context has frame-buffer objects, the pixels go back
// and forth by frame-buffer blits, kept in the layout the drawn buffer reads in, so that the software renderer
// copies memory rather than drawing a textured quad the size of the view (a fifth of a frame of 500 markers); the
// kept copy can then hold the depth of the pixels too, so that the scenery around the field (stands, stadium),
// which hides performers behind it, can be kept with the sky and the field. Without them the colour goes back as
// one textured quad of the viewport's size, pixel for pixel. Needs the GL context current.

#include "foundation/Vector.h"

#include <array>
#include <cstdint>

class FieldBackdrop {
public:
    // What the backdrop's pixels depend on.
    struct View {
        std::array<float, 16> projection{};
        std::array<float, 16> modelview{};
        std::array<int, 4> viewport{};
        int viewType = 0;
        VECTOR3 eye;
        // The switches of the GL state that change how the field draws (lighting, blending, fog, smoothing).
        unsigned int switches = 0;
        // Changes whenever the field's display lists or textures are made again.
        std::uint64_t revision = 0;
        // What scenery the backdrop holds (0: none); drawn into it only when the depth is kept with it.
        int scenery = 0;

        bool operator==(const View& other) const;
        // The matrices and viewport of the current GL state, with the camera's view and the field's revision.
        static View Current(int viewType, const VECTOR3& eye, std::uint64_t revision);
    };

    // Draws the kept backdrop when it was made for the view; false when there is none (the caller draws it and
    // then calls Keep). Nothing is kept or restored outside the render mode (picking).
    bool Restore(const View& view);
    // Copies the backdrop just drawn for the view from the frame buffer, with its depth where it can. With
    // depth the depth is needed: without it nothing is kept (and when the copy fails, CanKeepDepth says false
    // from then on). Nor is anything kept while the view's viewport reaches beyond the frame buffer drawn into
    // (a window painted for a size it does not have yet): that part was never drawn.
    void Keep(const View& view, bool depth = false);
    // Whether a kept backdrop can hold its depth in this context.
    bool CanKeepDepth();
    // Whether the kept pixels went back and forth by frame-buffer blits (else the colour goes back as a quad).
    bool KeepsByBlit() const { return m_blitted; }
    // Lets the copy use blits where the context can (as made), or never, as in a context without frame-buffer
    // objects. For comparing the two.
    void AllowBlits(bool allowed) { m_blitsRefused = !allowed; }
    // Drops the kept copy; its texture is deleted when the context is current, else forgotten with the context.
    void Release(bool contextCurrent);

private:
    // The texture and the frame buffer belong to the context they were made in; in another one they are
    // forgotten, not used.
    void ForgetOtherContext();
    // Whether the pixels, and their depth when asked, can be kept by blits.
    bool prv_CanBlit(bool depth);
    // The kept texture of the view's size, in the layout the drawn buffer reads in.
    void prv_MakeTexture(int width, int height);
    // The pixels (with their depth when asked) into the frame buffer of the kept copy, and back.
    bool prv_KeepByBlit(const View& view, bool depth);
    bool prv_RestoreByBlit(const View& view);
    void prv_RestoreByQuad(const View& view);
    void prv_DeleteFramebuffer();

    void* m_context = nullptr;
    // The kept colour, and the layout it was made in (GL_RGBA or GL_BGRA).
    unsigned int m_texture = 0;
    unsigned int m_textureLayout = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_valid = false;
    View m_view;
    // The kept copy's frame buffer: the texture as its colour, and a depth render buffer where the drawn buffer's
    // depth format is one a blit can take.
    unsigned int m_framebuffer = 0;
    unsigned int m_depthBuffer = 0;
    unsigned int m_depthFormat = 0;
    unsigned int m_framebufferTexture = 0;
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
    bool m_blitted = false;
    bool m_keptDepth = false;
    bool m_blitFailed = false;
    bool m_blitsRefused = false;
};
