#pragma once
// Glyphs drawn inside the round HUD icons and buttons.
#include <cairo.h>

#include "style.hpp"

namespace artgen {

enum class Glyph {
  Book, Retry, Star, Share, SpeakerOn, SpeakerOff, Play, Cross, ArrowLeft, ArrowRight, Gift,
  Sprout, Bolt, Horns, Ruler, Weight, Flower,
};

// Draws the glyph centred in `b`, white with a dark rim unless `color` says otherwise.
void DrawGlyph(cairo_t* cr, Glyph glyph, const Box& b, Rgb color = pal::kWhite);
// A round coloured icon disc with the glyph, filling `b`.
void DrawIconDisc(cairo_t* cr, const Box& b, Rgb disc, Glyph glyph);

}  // namespace artgen
