#pragma once
// Hands the commands sent so far to the renderer at intervals of a draw pass. Under a software renderer (Mesa's
// llvmpipe) the window thread places, lights and bins the vertices it is sent, and the renderer's own threads
// rasterise the binned triangles only once the commands are flushed: a frame sent whole and then finished is drawn
// by the one and then by the others, in turn. Handed over every few thousand vertices, the rasteriser threads draw
// the figures already sent while the window thread still places the later ones (a band of 500 figures: a quarter
// of the frame). The picture is the same: a flush changes when the commands run, not what they draw. On a hardware
// renderer a flush only submits the commands queued so far.

#include <cstddef>
#include <functional>

namespace qvt::gl {

class RasterHandOff {
public:
    // About the vertices of eight detailed figures, or of ninety far ones.
    static constexpr std::size_t kVertices = 6000;

    // Flushes by `flush` (glFlush when none is given) once `every` vertices have been sent since the last flush.
    explicit RasterHandOff(std::function<void()> flush = {}, std::size_t every = kVertices);
    // Notes a draw of `vertices` vertices just sent, and hands the commands over when they are due.
    void Sent(std::size_t vertices);
    // Hands over whatever was sent since the last flush.
    void Now();

private:
    std::function<void()> m_flush;
    std::size_t m_every;
    std::size_t m_pending = 0;
};

} // namespace qvt::gl
