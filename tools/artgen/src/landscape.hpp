#pragma once
// Pieces of the meadow shared by the field background and the ending pictures.
#include <cairo.h>

#include <cstdint>

#include "style.hpp"

namespace artgen {

// Small fixed-seed generator, so every run scatters flowers the same way.
class Rng {
public:
  explicit Rng(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
  std::uint32_t state_;
};

struct SkyColors {
  Rgb top, horizon;
};

void DrawSky(cairo_t* cr, const Box& b, SkyColors sky);
// Rolling hills from `horizon` down, in two greens, with grass tufts and flowers.
void DrawMeadow(cairo_t* cr, const Box& b, double horizon, Rgb grass, Rng& rng, int flowers);
void DrawCloud(cairo_t* cr, double cx, double cy, double w, Rgb color, int puffs);
void DrawSun(cairo_t* cr, double cx, double cy, double r);

}  // namespace artgen
