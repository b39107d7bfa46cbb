#pragma once
// One creature form in one pose, drawn onto its own canvas size.
#include <cairo.h>

#include "form_table.hpp"

namespace artgen {

enum class Pose { Stay1, Stay2, Walk1, Walk2, Attack1, Attack2, Damage, Mix, Down, Trans };

struct CanvasSize {
  int w, h;
};

// The one canvas every pose of the form shares: just wide and tall enough for
// its widest and tallest pose, in the proportions of its book frame.
CanvasSize CanvasOf(const FormLook& look);

// Draws into a canvas of CanvasOf(look) with the feet on the form's baseline;
// callers may translate/scale the context first.
void DrawCreature(cairo_t* cr, const FormLook& look, Pose pose);

}  // namespace artgen

namespace artgen {

// The form's standing pose scaled to fit `box`, feet on the box's bottom edge.
void DrawCreatureInBox(cairo_t* cr, int form, Pose pose, double x, double y, double w, double h);

}  // namespace artgen
