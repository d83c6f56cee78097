/*
 * Hashes lattice points into repeatable pseudo-random numbers, blends the four around a position,
 * and sums such layers at doubling frequency, with the seed as the only state.
 */
#include "Noise.h"

#include <cmath>

namespace artwork {

namespace {

int Wrap(int value, int period)
{
    if (period <= 0)
        return value;
    // The remainder keeps the sign of value, so -1 with period 4 gives -1, lifted to 3.
    const int r = value % period;
    return r < 0 ? r + period : r;
}

double Smooth(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

} // namespace

double Noise::Hash(int x, int y) const
{
    std::uint32_t h = m_seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    h *= 0x27d4eb2du;
    h ^= h >> 16;
    return (h & 0xFFFFFFu) / static_cast<double>(0xFFFFFFu);
}

double Noise::Value(double x, double y, int periodX, int periodY) const
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double tx = Smooth(x - x0);
    const double ty = Smooth(y - y0);
    // With period 4, x = 3.5 blends columns 3 and 0, closing the seam.
    const int xa = Wrap(x0, periodX), xb = Wrap(x0 + 1, periodX);
    const int ya = Wrap(y0, periodY), yb = Wrap(y0 + 1, periodY);
    const double top = Hash(xa, ya) + (Hash(xb, ya) - Hash(xa, ya)) * tx;
    const double bottom = Hash(xa, yb) + (Hash(xb, yb) - Hash(xa, yb)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::Fbm(double x, double y, int octaves, int periodX, int periodY, double gain) const
{
    double sum = 0.0, amplitude = 1.0, total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Noise(m_seed + 977u * i).Value(x, y, periodX, periodY);
        total += amplitude;
        amplitude *= gain;
        x *= 2.0;
        y *= 2.0;
        // Periods double with the coordinates, so each octave still repeats over the same span.
        periodX *= 2;
        periodY *= 2;
    }
    // Three octaves at gain 0.5 total 1.75; dividing by it keeps 0..1, and octaves must be at
    // least 1.
    return sum / total;
}

} // namespace artwork
