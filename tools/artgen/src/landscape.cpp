#include "landscape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace artgen {

void DrawSky(cairo_t* cr, const Box& b, SkyColors sky) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.bottom());
  cairo_pattern_add_color_stop_rgb(g, 0, sky.top.r, sky.top.g, sky.top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, sky.horizon.r, sky.horizon.g, sky.horizon.b);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

namespace {

void Hill(cairo_t* cr, const Box& b, double top, double bump, double phase, Rgb color) {
  cairo_move_to(cr, b.x, b.bottom());
  for (int i = 0; i <= 40; ++i) {
    const double x = b.x + b.w * i / 40.0;
    const double y = top - bump * std::sin(phase + i / 40.0 * 2.2 * std::numbers::pi) * 0.5 - bump * 0.5;
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, b.right(), b.bottom());
  cairo_close_path(cr);
  SetColor(cr, color);
  cairo_fill(cr);
}

void Tuft(cairo_t* cr, double x, double y, double s, Rgb color) {
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, x + i * s * 0.3, y);
    cairo_curve_to(cr, x + i * s * 0.35, y - s * 0.5, x + i * s * 0.6, y - s * 0.8, x + i * s * 0.8, y - s);
  }
  SetColor(cr, color);
  cairo_set_line_width(cr, s * 0.16);
  cairo_stroke(cr);
}

void Flower(cairo_t* cr, double x, double y, double s, Rgb petal) {
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * std::numbers::pi / 5;
    EllipsePath(cr, x + s * 0.45 * std::cos(a), y + s * 0.45 * std::sin(a), s * 0.36, s * 0.36);
  }
  SetColor(cr, petal);
  cairo_fill(cr);
  EllipsePath(cr, x, y, s * 0.28, s * 0.28);
  SetColor(cr, Hex(0xffd54a));
  cairo_fill(cr);
}

}  // namespace

void DrawMeadow(cairo_t* cr, const Box& b, double horizon, Rgb grass, Rng& rng, int flowers) {
  const double depth = b.bottom() - horizon;
  Hill(cr, b, horizon - depth * 0.02, depth * 0.08, 0.4, Mix(grass, Hex(0x9ad0e0), 0.35));
  Hill(cr, b, horizon + depth * 0.04, depth * 0.07, 2.1, Mix(grass, pal::kWhite, 0.12));
  cairo_rectangle(cr, b.x, horizon + depth * 0.1, b.w, b.bottom() - horizon - depth * 0.1);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon, 0, b.bottom());
  const Rgb low = Mix(grass, Hex(0x5a9a3a), 0.45);
  cairo_pattern_add_color_stop_rgb(g, 0, grass.r, grass.g, grass.b);
  cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  const Rgb petals[] = {pal::kWhite, pal::kPink, Hex(0xfff08a), Hex(0xc8b4ff)};
  // Every tuft first, so no blade in the ground's colour cuts through a flower; each kind far to near.
  struct Spot {
    double x, y, s;
    int i;
  };
  std::vector<Spot> tufts, blooms;
  for (int i = 0; i < flowers; ++i) {
    const double t = rng.Next();
    const double y = horizon + depth * (0.14 + 0.86 * t);
    const double x = rng.Range(b.x, b.right());
    (i % 3 == 0 ? blooms : tufts).push_back({x, y, (0.02 + 0.035 * t) * b.w, i});
  }
  for (auto* spots : {&tufts, &blooms}) std::ranges::sort(*spots, {}, &Spot::y);
  for (const Spot& p : tufts) Tuft(cr, p.x, p.y, p.s * 1.2, Mix(low, grass, 0.3));
  for (const Spot& p : blooms) Flower(cr, p.x, p.y, p.s * 0.7, petals[p.i % 4]);
}

void DrawCloud(cairo_t* cr, double cx, double cy, double w, Rgb color, int puffs) {
  const double h = w * 0.28;
  cairo_new_path(cr);
  RoundRectPath(cr, {cx - w * 0.45, cy - h * 0.2, w * 0.9, h * 0.6}, h * 0.3);
  for (int i = 0; i < puffs; ++i) {
    const double t = (i + 0.5) / puffs;
    const double r = h * (0.42 + 0.35 * std::sin(t * std::numbers::pi));
    EllipsePath(cr, cx - w * 0.38 + w * 0.76 * t, cy - r * 0.45, r, r);
  }
  // Paint as one group so the overlapping puffs keep a single soft outline.
  cairo_push_group(cr);
  SetColor(cr, Mix(color, Hex(0x9ac0e0), 0.45));
  cairo_set_line_width(cr, w * 0.02);
  cairo_stroke_preserve(cr);
  SetColor(cr, color);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.95);
  EllipsePath(cr, cx - w * 0.12, cy - h * 0.55, w * 0.16, h * 0.14);
  SetColor(cr, pal::kWhite, 0.9);
  cairo_fill(cr);
}

void DrawSun(cairo_t* cr, double cx, double cy, double r) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.6, cx, cy, r * 2.2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.96, 0.7, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.96, 0.7, 0);
  cairo_set_source(cr, g);
  EllipsePath(cr, cx, cy, r * 2.2, r * 2.2);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  EllipsePath(cr, cx, cy, r, r);
  FillStroke(cr, Hex(0xffe47a), Hex(0xf5b53e), r * 0.08);
}

}  // namespace artgen
