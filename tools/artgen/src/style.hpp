#pragma once
// The pack's shared look: palette, rounded shapes, cream panels, buttons.
#include <cairo.h>

#include <string>

#include "lang.hpp"

namespace artgen {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(unsigned v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);

struct Box {
  double x, y, w, h;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  Box Inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
  // A sub-box given as fractions of this one.
  Box Part(double fx, double fy, double fw, double fh) const {
    return {x + fx * w, y + fy * h, fw * w, fh * h};
  }
};

namespace pal {
inline constexpr Rgb kInk = Hex(0x5b3a29);       // dark brown of every outline and text
inline constexpr Rgb kCream = Hex(0xfff7e3);
inline constexpr Rgb kCreamDeep = Hex(0xf6e4bf);
inline constexpr Rgb kWhite = Hex(0xffffff);
inline constexpr Rgb kYes = Hex(0x79c75a);
inline constexpr Rgb kNo = Hex(0xf2877b);
inline constexpr Rgb kBlue = Hex(0x62b1ea);
inline constexpr Rgb kOrange = Hex(0xf7a43f);
inline constexpr Rgb kGold = Hex(0xf5c53e);
inline constexpr Rgb kPink = Hex(0xf59ab9);
inline constexpr Rgb kLeaf = Hex(0x8fd16a);
inline constexpr Rgb kGrey = Hex(0xb9ab9c);
inline constexpr Rgb kSky = Hex(0xcfeefc);
}  // namespace pal

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundRectPath(cairo_t* cr, const Box& b, double radius);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
// Fill the current path, then stroke it with the outline colour.
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width);

// Warm cream panel with a soft drop shadow and a brown rim; the shadow lies
// inside `b`, so the picture keeps the rectangle the layout gives it.
void DrawPanel(cairo_t* cr, const Box& b, double radius, Rgb fill = pal::kCream);
// A raised rounded button in `color` with a white label.
// Returns the label's size, which may be less than font_px for a long label.
double DrawButton(cairo_t* cr, const Box& b, Rgb color, const std::string& label, double font_px);
// A rounded label in `color` with white lettering, filling `b`.
void DrawPill(cairo_t* cr, const Box& b, Rgb color, const std::string& text);
// A small four-point twinkle.
void DrawSparkle(cairo_t* cr, double cx, double cy, double r, Rgb color);

}  // namespace artgen

namespace artgen {

// GUI pictures are drawn at twice the 640-wide layout's design pixels, so
// they stay sharp on a 1080-wide screen (1.6875 screen pixels per design pixel).
inline constexpr double kUiScale = 2.0;
inline int UiPixels(double design) { return static_cast<int>(design * kUiScale + 0.5); }

}  // namespace artgen
