#pragma once
// Deterministic noise for the textures: the same seed draws the same image on every build. Lattice noise can
// repeat with a period (in lattice cells), so that textures that GL repeats show no seams.

#include <cstdint>

namespace artwork {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_seed(seed) {}

    // A value in 0..1 for a lattice point.
    double Hash(int x, int y) const;
    // Smooth value noise in 0..1; periodX/periodY > 0 make it repeat every that many cells.
    double Value(double x, double y, int periodX = 0, int periodY = 0) const;
    // Octaves of Value, each at twice the frequency (and period) and gain times the amplitude; 0..1.
    double Fbm(double x, double y, int octaves, int periodX = 0, int periodY = 0, double gain = 0.5) const;

private:
    std::uint32_t m_seed;
};

} // namespace artwork
