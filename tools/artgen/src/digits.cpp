// Digit sets for the number widgets: brown for the HUD, white for the book and percentages.
#include <string>

#include "generators.hpp"
#include "text.hpp"

namespace artgen {

namespace {

constexpr int kW = 64;
constexpr int kH = 80;

// The layouts set digits in cells side by side; a glyph drawn at its own width leaves a third
// of its cell empty, so numbers read spaced out ("1 1 9"). Widened to fill the cell, they read
// as one number.
constexpr double kWiden = 1.22;

void Glyph(Pack& pack, const std::string& path, const std::string& glyph, const Ink& ink) {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  cairo_translate(cr, kW / 2.0, 0);
  cairo_scale(cr, kWiden, 1);
  const double w = (kW - 2.0) / kWiden;
  DrawText(cr, glyph, {-w / 2, 2, w, kH - 4.0}, 70, ink);
  pack.AddImage(path, "gui", c);
}

}  // namespace

void AddDigits(Pack& pack) {
  // A digit fills the number cell the layout gives it; the cells' sizes are the layout's.
  const ShownScale cells(0);
  const Ink brown{pal::kInk, 7, pal::kWhite};
  const Ink white{pal::kWhite, 7, pal::kInk};
  for (int d = 0; d <= 9; ++d) {
    const std::string n = std::to_string(d);
    Glyph(pack, "img/a_number/num_" + n, n, brown);
    Glyph(pack, "img/a_number_w/num_" + n, n, white);
  }
  Glyph(pack, "img/a_number/slash", "/", brown);
  // The points a meal sends to its gauge: "+" and the white digits.
  Glyph(pack, "img/a_number_w/plus", "+", white);
}

}  // namespace artgen
