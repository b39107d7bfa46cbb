// The field: meadow background, drifting clouds, the player's level-0 mark and
// its glow in the dark, and the book's consent button.
#include <cmath>

#include "generators.hpp"
#include "landscape.hpp"
#include "strings.hpp"
#include "text.hpp"

namespace artgen {

namespace {

void HeartPath(cairo_t* cr, double cx, double top, double w) {
  const double h = w * 0.9;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, top + h * 0.28);
  cairo_curve_to(cr, cx - w * 0.08, top - h * 0.06, cx - w * 0.52, top - h * 0.02, cx - w * 0.48, top + h * 0.36);
  cairo_curve_to(cr, cx - w * 0.44, top + h * 0.62, cx - w * 0.14, top + h * 0.8, cx, top + h);
  cairo_curve_to(cr, cx + w * 0.14, top + h * 0.8, cx + w * 0.44, top + h * 0.62, cx + w * 0.48, top + h * 0.36);
  cairo_curve_to(cr, cx + w * 0.52, top - h * 0.02, cx + w * 0.08, top - h * 0.06, cx, top + h * 0.28);
  cairo_close_path(cr);
}

// A plump heart in the pack's outline style, floating over the player's pucco at level 0.
void AddMark(Pack& pack) {
  Canvas c(72, 72);
  cairo_t* cr = c.cr();
  HeartPath(cr, 36, 10, 58);
  FillStroke(cr, Hex(0xff6f96), pal::kInk, 5);
  EllipsePath(cr, 24, 24, 7, 4.5);
  SetColor(cr, pal::kWhite, 0.7);
  cairo_fill(cr);
  DrawSparkle(cr, 58, 12, 8, pal::kGold);
  pack.AddImage("img/pucco_mark", "scene", c);
}

// Warm light pooled around the creature while the field's light is out.
void AddGlow(Pack& pack) {
  Canvas c(256, 256);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_radial(128, 128, 0, 128, 128, 128);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.97, 0.82, 0.85);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1.0, 0.9, 0.6, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.85, 0.5, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Rng rng(777);
  for (int i = 0; i < 14; ++i) {
    const double a = rng.Range(0, 6.283), r = rng.Range(60, 110);
    DrawSparkle(cr, 128 + r * std::cos(a), 128 + r * std::sin(a), rng.Range(4, 8), pal::kWhite);
  }
  pack.AddImage("img/pucco_glow", "scene", c);
}

// A soft disc of light for the middle of a glint.
void Halo(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The field's decorations: the ring where a tap lands (white, rimmed so grass and sky both
// show it) and the sparkle a new form bursts into.
void AddEffects(Pack& pack) {
  {
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 64, 64, 50, 0, 2 * M_PI);
    SetColor(cr, pal::kInk, 0.35);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::kWhite, 0.95);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    pack.AddImage("img/a_effect/ring", "scene", c);
  }
  {
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    Halo(cr, 64, 64, 60, Hex(0xfff2b0), 0.6);
    DrawSparkle(cr, 64, 64, 60, pal::kGold);
    DrawSparkle(cr, 64, 64, 42, pal::kWhite);
    pack.AddImage("img/a_effect/sparkle", "scene", c);
  }
}

}  // namespace

void AddScene(Pack& pack) {
  AddMark(pack);
  AddGlow(pack);
  AddEffects(pack);
  {
    // Upper ~40% pale sky, lower ~60% meadow where the herd walks, laid out on 1080 x 1920 and
    // drawn 1.375 times larger: the size the field shows it at on the 1080 x 1920 screen (a
    // world unit is 120 pixels there, the scene stretches the background over 12.375 x 22
    // units), so the usual frame copies it pixel for pixel.
    Canvas c(1485, 2640);
    cairo_t* cr = c.cr();
    cairo_scale(cr, 1.375, 1.375);
    const Box b{0, 0, 1080, 1920};
    DrawSky(cr, b, {Hex(0xa9dcf7), Hex(0xeaf8ff)});
    DrawSun(cr, 170, 190, 70);
    DrawCloud(cr, 860, 330, 260, pal::kWhite, 4);
    Rng rng(20240611);
    DrawMeadow(cr, b, 1920 * 0.4, Hex(0xa8dd78), rng, 150);
    pack.AddImage("img/field_back", "scene", c);
  }
  const struct { int w; int puffs; } kClouds[] = {{320, 4}, {240, 3}, {200, 3}};
  for (int i = 0; i < 3; ++i) {
    const int w = kClouds[i].w;
    Canvas c(w, static_cast<int>(w * 0.5));
    DrawCloud(c.cr(), w / 2.0, c.height() * 0.6, w * 0.9, pal::kWhite, kClouds[i].puffs);
    pack.AddImage("img/cloud_" + std::to_string(i + 1), "scene", c);
  }
  // The consent button is a sprite of the book's template: 1.2 screen pixels per sprite pixel,
  // shrunk by its fitting to the 1080 x 1920 screen's narrower shape.
  const ShownScale consent(1.2 * (1080.0 / 1920.0) / (640.0 / 960.0));
  for (Lang lang : kAllLangs) {
    Canvas c(280, 80);
    // A real, coloured button: grey read as a disabled one.
    DrawButton(c.cr(), {4, 4, 272, 72}, pal::kBlue, txt::kPrivacy(lang), 34);
    pack.AddImage(std::string("img/optout") + Suffix(lang), "scene", c);
  }
}

}  // namespace artgen
