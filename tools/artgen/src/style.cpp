#include "style.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "text.hpp"

namespace artgen {

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundRectPath(cairo_t* cr, const Box& b, double radius) {
  const double r = std::min({radius, b.w / 2, b.h / 2});
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.right() - r, b.y + r, r, -pi / 2, 0);
  cairo_arc(cr, b.right() - r, b.bottom() - r, r, 0, pi / 2);
  cairo_arc(cr, b.x + r, b.bottom() - r, r, pi / 2, pi);
  cairo_arc(cr, b.x + r, b.y + r, r, pi, 1.5 * pi);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double a = turn - std::numbers::pi / 2 + i * std::numbers::pi / points;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width) {
  SetColor(cr, fill);
  cairo_fill_preserve(cr);
  SetColor(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void DrawPanel(cairo_t* cr, const Box& b, double radius, Rgb fill) {
  const double s = std::max(2.0, std::min(b.w, b.h) * 0.025);
  const Box body{b.x + s * 0.4, b.y + s * 0.4, b.w - s * 1.4, b.h - s * 1.6};
  // Shadow: a few widening translucent copies, cheaper than a blur.
  for (int i = 3; i >= 1; --i) {
    RoundRectPath(cr, {body.x + s * 0.6, body.y + s * 0.9, body.w + s * 0.2 * i, body.h + s * 0.2 * i},
                  radius + i);
    SetColor(cr, pal::kInk, 0.08);
    cairo_fill(cr);
  }
  RoundRectPath(cr, body, radius);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, body.y, 0, body.bottom());
  cairo_pattern_add_color_stop_rgb(g, 0, fill.r, fill.g, fill.b);
  const Rgb low = Mix(fill, pal::kCreamDeep, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, pal::kInk);
  cairo_set_line_width(cr, s * 1.1);
  cairo_stroke(cr);
  // Inner stitched rim, the hand-made touch of every panel.
  RoundRectPath(cr, body.Inset(s * 2.2), std::max(1.0, radius - s * 2));
  const double dash[] = {s * 1.6, s * 1.3};
  cairo_set_dash(cr, dash, 2, 0);
  SetColor(cr, Hex(0xe2c79a));
  cairo_set_line_width(cr, s * 0.55);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

double DrawButton(cairo_t* cr, const Box& b, Rgb color, const std::string& label, double font_px) {
  const double edge = std::max(2.0, b.h * 0.09);
  const double r = b.h * 0.32;
  const Box top{b.x, b.y, b.w, b.h - edge};
  RoundRectPath(cr, {b.x, b.y + edge, b.w, b.h - edge}, r);
  SetColor(cr, Mix(color, pal::kInk, 0.45));
  cairo_fill(cr);
  RoundRectPath(cr, top, r);
  FillStroke(cr, color, Mix(color, pal::kInk, 0.6), std::max(1.5, b.h * 0.045));
  // Gloss band over the upper half.
  RoundRectPath(cr, {top.x + top.h * 0.18, top.y + top.h * 0.1, top.w - top.h * 0.36, top.h * 0.32},
                top.h * 0.16);
  SetColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
  // Tall buttons keep their sides for the label.
  const double iy = top.h * 0.12, ix = std::min(iy, top.w * 0.07);
  return DrawText(cr, label, {top.x + ix, top.y + iy, top.w - 2 * ix, top.h - 2 * iy}, font_px,
                  {pal::kWhite, font_px * 0.16, Mix(color, pal::kInk, 0.7)});
}

void DrawPill(cairo_t* cr, const Box& b, Rgb color, const std::string& text) {
  RoundRectPath(cr, b.Inset(2), b.h / 2);
  FillStroke(cr, color, pal::kInk, 3);
  // A pill is hardly taller than a line: the text takes all of its inside.
  DrawText(cr, text, {b.x + b.h * 0.3, b.y + 3.5, b.w - b.h * 0.6, b.h - 7}, b.h * 0.71, {pal::kWhite, 2.5, pal::kInk});
}

void DrawSparkle(cairo_t* cr, double cx, double cy, double r, Rgb color) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
  cairo_close_path(cr);
  SetColor(cr, color);
  cairo_fill(cr);
}

}  // namespace artgen
