#pragma once
// Every text of the pack goes through here: one rounded bold face, fitted
// into the box the picture gives it.
#include <cairo.h>

#include <string>

#include "style.hpp"

namespace artgen {

struct Ink {
  Rgb fill = pal::kInk;
  double outline = 0;  // outline width in pixels, 0 for none
  Rgb outline_color = pal::kWhite;
};

enum class Align { Left, Center, Right };

// Draws `text` inside `box` on the lines its own line breaks give, starting
// at font_px and shrinking until it fits. Returns the size used.
double DrawText(cairo_t* cr, const std::string& text, const Box& box, double font_px, const Ink& ink,
                Align align = Align::Center, bool vertical_center = true);

}  // namespace artgen
