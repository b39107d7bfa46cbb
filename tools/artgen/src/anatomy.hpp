#pragma once
// The measurements of one creature body, shared by the drawing of its parts.
// Local frame: origin where the creature touches the ground, y downwards,
// facing left (its face is on the negative x side).
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "form_table.hpp"

namespace artgen {

enum class Eyes { Open, Blink, Happy, Hurt, Fierce, Dizzy };
enum class Mouth { Smile, Open, Grit, Shout, Wavy, Munch };
enum class Arm { Rest, Raised, Punch, Flail, Hold };
enum class Step { Stand, FrontUp, BackUp, Splayed };

struct Anatomy {
  const FormLook& look;
  double s;       // body height
  double rx, ry;  // body half width, half height
  double cy;      // body centre (x is 0)
  double eye_y, eye_front, eye_back, eye_r;
  double line_w;

  explicit Anatomy(const FormLook& l)
      : look(l),
        s(l.size),
        rx(l.size * l.aspect / 2),
        ry(l.size / 2),
        cy(-(l.size / 2 + l.size * ((l.features & kFloats) ? 0.16 : 0.06))),
        eye_y(cy - ry * (l.aspect < 0.9 ? 0.30 : 0.10)),
        eye_front(-rx * (l.aspect > 1.4 ? 0.62 : 0.44)),
        eye_back(-rx * (l.aspect > 1.4 ? 0.22 : 0.0) + rx * 0.12),
        eye_r(l.size * l.eye),
        line_w(std::max(2.4, l.size * 0.036)) {}

  // Height of the body's upper outline above x (approximating the egg by an ellipse).
  double TopAt(double x) const {
    const double t = std::clamp(x / rx, -0.98, 0.98);
    return cy - ry * std::sqrt(1 - t * t);
  }
  bool Has(Feature f) const { return (look.features & f) != 0; }
};

// The body outline: an egg whose top and bottom can be fuller or narrower.
void BodyPath(cairo_t* cr, const Anatomy& a);

// Appendages behind the body (drawn first) and ornaments in front of it.
void DrawBackParts(cairo_t* cr, const Anatomy& a);
void DrawFrontParts(cairo_t* cr, const Anatomy& a);
void DrawFoot(cairo_t* cr, const Anatomy& a, bool front, Step step);
void DrawArm(cairo_t* cr, const Anatomy& a, Arm arm);
void DrawFace(cairo_t* cr, const Anatomy& a, Eyes eyes, Mouth mouth);

}  // namespace artgen
