#pragma once
// The sky box and the field of a 3D frame, kept as the last frame drew them. Under a software renderer they are
// most of a frame's cost, yet they change only when the camera moves or the field is rebuilt: a frame drawn for
// the same camera, viewport and field copies the kept pixels back (one textured quad of the viewport's size,
// pixel for pixel) instead of drawing them again. Performers, paths and everything else are drawn over it as
// before. Where the context has frame-buffer objects, the kept copy can hold the depth of the pixels too (copied
// back and forth with frame-buffer blits), so that the scenery around the field (stands, stadium), which hides
// performers behind it, can be kept with the sky and the field. Needs the GL context current.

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
    // Drops the kept copy; its texture is deleted when the context is current, else forgotten with the context.
    void Release(bool contextCurrent);

private:
    // The texture and the frame buffer belong to the context they were made in; in another one they are
    // forgotten, not used.
    void ForgetOtherContext();
    // The depth of the copy: into the frame buffer of the kept copy, and back.
    bool prv_KeepDepth(const View& view);
    void prv_RestoreDepth(const View& view);
    void prv_DeleteFramebuffer();

    void* m_context = nullptr;
    unsigned int m_texture = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_valid = false;
    View m_view;
    // The kept depth: a frame buffer with a depth render buffer alone.
    unsigned int m_framebuffer = 0;
    unsigned int m_depthBuffer = 0;
    unsigned int m_depthFormat = 0;
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
    bool m_blitted = false;
    bool m_blitFailed = false;
};
