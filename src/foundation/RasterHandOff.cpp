/*
 * Adds up the vertices sent and flushes once the count reaches the interval.
 */
#include "foundation/RasterHandOff.h"

#include <GL/gl.h>

#include <utility>

namespace qvt::gl {

RasterHandOff::RasterHandOff(std::function<void()> flush, std::size_t every)
    : m_flush(flush ? std::move(flush) : std::function<void()>([] { glFlush(); })), m_every(every)
{
}

void RasterHandOff::Sent(std::size_t vertices)
{
    m_pending += vertices;
    if (m_pending >= m_every)
        Now();
}

void RasterHandOff::Now()
{
    if (m_pending == 0)
        return;
    // Any excess is dropped: at 6000, three draws of 2500 flush at 7500 and restart from zero.
    m_pending = 0;
    m_flush();
}

} // namespace qvt::gl
