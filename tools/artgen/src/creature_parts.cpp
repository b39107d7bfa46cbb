// Body outline, ears, tails, horns, wings and ornaments of a creature.
#include <numbers>

#include "anatomy.hpp"

namespace artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Shared finish for most parts: the caller's current path is filled with the given colour, then
// edged in the form's own line colour and width, so new parts drawn through it match the rest of
// the outline.
void Outlined(cairo_t* cr, const Anatomy& a, Rgb fill) { FillStroke(cr, fill, a.look.line, a.line_w); }

// Sizes scale with a.s, and y grows downward, so subtracting from top moves up. The body is
// centred on x = 0 and the front side is negative x. front picks the near ear in plain body
// colour; the far one is mixed with the shade colour.
void Ear(cairo_t* cr, const Anatomy& a, double x, bool front) {
  const FormLook& l = a.look;
  const double top = a.TopAt(x);
  const double len = l.ear_len * a.s;
  const Rgb fill = front ? l.body : Mix(l.body, l.shade, 0.5);
  const Rgb inner = Mix(l.belly, pal::kPink, 0.45);
  // Long moves and rotates the coordinate system, so the whole switch sits between save and
  // restore; without that, later parts would be drawn tilted around the ear root.
  cairo_save(cr);
  switch (l.ears) {
    case Ears::None: break;
    case Ears::Round:
      EllipsePath(cr, x, top + len * 0.15, len, len);
      Outlined(cr, a, fill);
      EllipsePath(cr, x, top + len * 0.2, len * 0.55, len * 0.55);
      SetColor(cr, inner);
      cairo_fill(cr);
      break;
    case Ears::Pointy: {
      const double w = len * 0.75;
      // The tips lean away from each other: the front ear toward negative x, the back ear toward
      // positive x. With len 40 the tip moves 10 units sideways while the base corners stay at x -
      // w and x + w.
      const double lean = front ? -len * 0.25 : len * 0.25;
      cairo_move_to(cr, x - w, top + len * 0.45);
      cairo_curve_to(cr, x - w * 0.6, top - len * 0.3, x + lean - w * 0.2, top - len * 0.9, x + lean, top - len);
      cairo_curve_to(cr, x + lean + w * 0.2, top - len * 0.9, x + w * 0.6, top - len * 0.3, x + w, top + len * 0.45);
      cairo_close_path(cr);
      Outlined(cr, a, fill);
      cairo_move_to(cr, x - w * 0.45, top + len * 0.1);
      cairo_line_to(cr, x + lean * 0.8, top - len * 0.62);
      cairo_line_to(cr, x + w * 0.45, top + len * 0.1);
      cairo_close_path(cr);
      SetColor(cr, inner);
      cairo_fill(cr);
      break;
    }
    case Ears::Long: {
      // Moving the origin to the ear root first makes the rotation pivot there instead of around
      // the canvas origin. The outer ellipse then runs from 1.08 len above the root to 0.08 len
      // below it, which tucks its end into the head.
      cairo_translate(cr, x, top + len * 0.1);
      cairo_rotate(cr, front ? -0.12 : 0.28);
      EllipsePath(cr, 0, -len * 0.5, len * 0.22, len * 0.58);
      Outlined(cr, a, fill);
      EllipsePath(cr, 0, -len * 0.45, len * 0.1, len * 0.42);
      SetColor(cr, inner);
      cairo_fill(cr);
      break;
    }
    case Ears::Fin: {
      // Swept fins at the sides of the head, pointing back and up.
      const double side = front ? -1 : 1;
      // Fins ignore the x argument and take their root from the body half-width and the eye
      // height, which is why callers pass 0. The sign in side mirrors one shape onto both sides of
      // the head.
      const double bx = side * a.rx * 0.86;
      const double by = a.eye_y - a.ry * 0.05;
      cairo_move_to(cr, bx, by - len * 0.35);
      cairo_curve_to(cr, bx + side * len * 0.5, by - len * 0.7, bx + side * len * 0.9, by - len * 1.0,
                     bx + side * len * 1.05, by - len * 1.15);
      cairo_curve_to(cr, bx + side * len * 0.8, by - len * 0.4, bx + side * len * 0.6, by + len * 0.1,
                     bx, by + len * 0.3);
      cairo_close_path(cr);
      Outlined(cr, a, front ? l.accent : Mix(l.accent, l.shade, 0.5));
      break;
    }
  }
  cairo_restore(cr);
}

// Grows the tail from one anchor on the back side, at 0.85 of the half-width and below the body
// centre. The offsets scale with a.s, so the tail follows the overall size while its root follows
// the body's proportions.
void TailShape(cairo_t* cr, const Anatomy& a) {
  const FormLook& l = a.look;
  const double x = a.rx * 0.85;
  const double y = a.cy + a.ry * 0.35;
  const double u = a.s;
  switch (l.tail) {
    case Tail::None: break;
    case Tail::Puff:
      EllipsePath(cr, x + u * 0.05, y, u * 0.13, u * 0.12);
      Outlined(cr, a, Mix(l.belly, l.body, 0.3));
      break;
    case Tail::Curl:
    // Curl and Flame share the same curved stalk and differ in what is put on its tip.
    case Tail::Flame: {
      cairo_move_to(cr, x - u * 0.05, y + u * 0.06);
      cairo_curve_to(cr, x + u * 0.3, y + u * 0.05, x + u * 0.36, y - u * 0.25, x + u * 0.2, y - u * 0.33);
      SetColor(cr, l.line);
      // The stalk is an open curve, so its outline comes from stroking it twice: first wide in the
      // line colour, then narrower in the body colour. The extra two line widths leave one visible
      // on each side. The first stroke must preserve the path for the second.
      cairo_set_line_width(cr, u * 0.11 + a.line_w * 2);
      cairo_stroke_preserve(cr);
      SetColor(cr, l.body);
      cairo_set_line_width(cr, u * 0.11);
      cairo_stroke(cr);
      // The tip centre sits 0.03 u above the end of the stalk, so the flame or ball overlaps the
      // stalk's open end and hides it.
      const double tx = x + u * 0.2, ty = y - u * 0.36;
      if (l.tail == Tail::Flame) {
        cairo_move_to(cr, tx - u * 0.1, ty + u * 0.05);
        cairo_curve_to(cr, tx - u * 0.16, ty - u * 0.1, tx - u * 0.02, ty - u * 0.16, tx - u * 0.04, ty - u * 0.3);
        cairo_curve_to(cr, tx + u * 0.05, ty - u * 0.2, tx + u * 0.08, ty - u * 0.24, tx + u * 0.1, ty - u * 0.34);
        cairo_curve_to(cr, tx + u * 0.2, ty - u * 0.12, tx + u * 0.14, ty + u * 0.06, tx, ty + u * 0.07);
        cairo_close_path(cr);
        Outlined(cr, a, l.accent);
        EllipsePath(cr, tx + u * 0.01, ty - u * 0.05, u * 0.05, u * 0.08);
        SetColor(cr, pal::kWhite, 0.7);
        cairo_fill(cr);
      } else {
        EllipsePath(cr, tx, ty, u * 0.08, u * 0.08);
        Outlined(cr, a, l.accent);
      }
      break;
    }
    case Tail::Fish: {
      cairo_move_to(cr, x - u * 0.05, y - u * 0.04);
      cairo_curve_to(cr, x + u * 0.15, y - u * 0.05, x + u * 0.25, y - u * 0.2, x + u * 0.38, y - u * 0.28);
      cairo_curve_to(cr, x + u * 0.33, y - u * 0.1, x + u * 0.33, y + u * 0.05, x + u * 0.4, y + u * 0.16);
      cairo_curve_to(cr, x + u * 0.25, y + u * 0.1, x + u * 0.15, y + u * 0.1, x - u * 0.05, y + u * 0.1);
      cairo_close_path(cr);
      Outlined(cr, a, l.accent);
      break;
    }
    case Tail::Wisp: {
      cairo_move_to(cr, x - u * 0.1, y - u * 0.1);
      cairo_curve_to(cr, x + u * 0.25, y - u * 0.15, x + u * 0.3, y + u * 0.1, x + u * 0.5, y - u * 0.05);
      cairo_curve_to(cr, x + u * 0.42, y + u * 0.15, x + u * 0.2, y + u * 0.2, x - u * 0.1, y + u * 0.12);
      cairo_close_path(cr);
      Outlined(cr, a, Mix(l.body, pal::kWhite, 0.35));
      break;
    }
  }
}

void Horn(cairo_t* cr, const Anatomy& a, double x, bool front) {
  const FormLook& l = a.look;
  // Adding the line width sinks the root slightly below the top of the body, so no gap shows
  // between horn and head.
  const double top = a.TopAt(x) + a.line_w;
  const double u = a.s;
  // These two tones serve Nubs and Curved; Crystal and Moon take their colour from the form's
  // accent instead.
  const Rgb fill = front ? Hex(0xfff2d6) : Hex(0xe8d2ae);
  switch (l.horns) {
    case Horns::None: break;
    case Horns::Nubs:
      cairo_move_to(cr, x - u * 0.06, top);
      cairo_curve_to(cr, x - u * 0.05, top - u * 0.1, x - u * 0.01, top - u * 0.14, x + u * 0.02, top - u * 0.14);
      cairo_curve_to(cr, x + u * 0.05, top - u * 0.1, x + u * 0.06, top - u * 0.05, x + u * 0.06, top);
      cairo_close_path(cr);
      Outlined(cr, a, fill);
      break;
    case Horns::Curved:
      cairo_move_to(cr, x - u * 0.07, top + u * 0.02);
      cairo_curve_to(cr, x - u * 0.06, top - u * 0.16, x + u * 0.08, top - u * 0.26, x + u * 0.2, top - u * 0.24);
      cairo_curve_to(cr, x + u * 0.09, top - u * 0.17, x + u * 0.07, top - u * 0.08, x + u * 0.08, top + u * 0.02);
      cairo_close_path(cr);
      Outlined(cr, a, fill);
      break;
    case Horns::Crystal: {
      const double h = u * (front ? 0.26 : 0.2);
      cairo_move_to(cr, x - u * 0.055, top + u * 0.02);
      cairo_line_to(cr, x - u * 0.04, top - h * 0.7);
      cairo_line_to(cr, x + u * 0.01, top - h);
      cairo_line_to(cr, x + u * 0.055, top - h * 0.65);
      cairo_line_to(cr, x + u * 0.06, top + u * 0.02);
      cairo_close_path(cr);
      Outlined(cr, a, front ? l.accent : Mix(l.accent, l.shade, 0.4));
      cairo_move_to(cr, x - u * 0.015, top - h * 0.15);
      cairo_line_to(cr, x - u * 0.01, top - h * 0.8);
      SetColor(cr, pal::kWhite, 0.8);
      cairo_set_line_width(cr, u * 0.015);
      cairo_stroke(cr);
      break;
    }
    case Horns::Moon:
      // A single ornament rather than a pair. Horn is called once for each side, so the back call
      // draws nothing here.
      if (!front) break;
      cairo_new_sub_path(cr);
      // The crescent opens toward positive x. The outer arc runs round the left side, then the
      // smaller arc, shifted right and up, must run back the opposite way; a plain cairo_arc there
      // would sweep round the right side instead.
      cairo_arc(cr, x, top - u * 0.1, u * 0.12, 0.35 * kPi, 1.65 * kPi);
      cairo_arc_negative(cr, x + u * 0.05, top - u * 0.12, u * 0.09, 1.55 * kPi, 0.45 * kPi);
      cairo_close_path(cr);
      Outlined(cr, a, l.accent);
      break;
  }
}

// Builds a closed ring of scallops around the body. Its radius comes from the larger half-size, so
// it clears both wide and tall bodies, and the vertical radius is squashed to 0.92 of the
// horizontal one.
void Mane(cairo_t* cr, const Anatomy& a) {
  const double r = std::max(a.rx, a.ry) * 1.08;
  const double cy = a.cy - a.ry * 0.08;
  const int bumps = 14;
  cairo_new_sub_path(cr);
  // Fourteen curves of about 25.7 degrees each. Pass 0 also sets the start point, and pass 14
  // leaves before adding a curve, because pass 13 already ended at the full turn where the ring
  // began.
  for (int i = 0; i <= bumps; ++i) {
    const double t0 = 2 * kPi * i / bumps;
    const double t1 = 2 * kPi * (i + 0.5) / bumps;
    const double t2 = 2 * kPi * (i + 1) / bumps;
    if (i == 0) cairo_move_to(cr, r * std::cos(t0), cy + r * 0.92 * std::sin(t0));
    if (i == bumps) break;
    // The control points lie well outside the ring (1.25 r across, 1.15 r down) while the end
    // points lie on it, which makes the curve bulge between two notches.
    cairo_curve_to(cr, r * 1.25 * std::cos(t0 + 0.05), cy + r * 1.15 * std::sin(t0 + 0.05),
                   r * 1.25 * std::cos(t1 + 0.1), cy + r * 1.15 * std::sin(t1 + 0.1), r * std::cos(t2),
                   cy + r * 0.92 * std::sin(t2));
  }
  cairo_close_path(cr);
  Outlined(cr, a, a.look.accent);
}

void Crest(cairo_t* cr, const Anatomy& a) {
  // Four spikes run from the middle toward the tail at 0.05, 0.31, 0.57 and 0.83 of the
  // half-width, shrinking from 0.14 to 0.08 of a.s. Each asks TopAt for its own root height, so
  // the row follows the slope of the back.
  for (int i = 0; i < 4; ++i) {
    const double x = a.rx * (0.05 + 0.26 * i);
    const double top = a.TopAt(x);
    const double h = a.s * (0.14 - 0.02 * i);
    const double w = a.s * 0.07;
    cairo_move_to(cr, x - w, top + h * 0.4);
    cairo_curve_to(cr, x - w * 0.4, top - h * 0.3, x + w * 0.2, top - h * 0.8, x + w * 0.9, top - h);
    cairo_curve_to(cr, x + w * 0.8, top - h * 0.4, x + w, top, x + w * 1.1, top + h * 0.5);
    cairo_close_path(cr);
    Outlined(cr, a, a.look.accent);
  }
}

// lift raises the root above the body centre as a share of the half-height, and scale sizes the
// whole wing. Neither changes the horizontal root, so a caller wanting a second wing elsewhere
// must translate first.
void Wing(cairo_t* cr, const Anatomy& a, double lift, double scale) {
  const FormLook& l = a.look;
  const double u = a.s * scale;
  const double x = a.rx * 0.62;
  const double y = a.cy - a.ry * lift;
  cairo_move_to(cr, x, y + u * 0.1);
  cairo_curve_to(cr, x + u * 0.15, y - u * 0.3, x + u * 0.45, y - u * 0.42, x + u * 0.62, y - u * 0.38);
  cairo_curve_to(cr, x + u * 0.6, y - u * 0.22, x + u * 0.55, y - u * 0.2, x + u * 0.5, y - u * 0.14);
  cairo_curve_to(cr, x + u * 0.52, y - u * 0.04, x + u * 0.48, y, x + u * 0.4, y + u * 0.02);
  cairo_curve_to(cr, x + u * 0.4, y + u * 0.1, x + u * 0.34, y + u * 0.14, x + u * 0.26, y + u * 0.14);
  cairo_curve_to(cr, x + u * 0.2, y + u * 0.2, x + u * 0.1, y + u * 0.2, x, y + u * 0.1);
  cairo_close_path(cr);
  // Forms with a halo get pure white wings; others get their accent colour blended with white.
  const Rgb fill = (l.features & kHalo) ? pal::kWhite : Mix(l.accent, pal::kWhite, 0.35);
  Outlined(cr, a, fill);
}

void Halo(cairo_t* cr, const Anatomy& a) {
  const double y = a.TopAt(0) - a.s * 0.14;
  EllipsePath(cr, -a.rx * 0.1, y, a.s * 0.24, a.s * 0.065);
  SetColor(cr, Hex(0xfff4b0), 0.55);
  cairo_set_line_width(cr, a.s * 0.08);
  // The same ring is stroked twice, a wide translucent glow first and the thin solid band over it.
  // The path must be preserved between the two, and reversing them would veil the band.
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xf2b82a));
  cairo_set_line_width(cr, a.s * 0.035);
  cairo_stroke(cr);
}

void Crown(cairo_t* cr, const Anatomy& a) {
  const double x = -a.rx * 0.08;
  const double y = a.TopAt(x) + a.s * 0.04;
  const double w = a.s * 0.2, h = a.s * 0.2;
  cairo_move_to(cr, x - w, y);
  cairo_line_to(cr, x - w * 1.1, y - h);
  cairo_line_to(cr, x - w * 0.5, y - h * 0.55);
  cairo_line_to(cr, x, y - h * 1.2);
  cairo_line_to(cr, x + w * 0.5, y - h * 0.55);
  cairo_line_to(cr, x + w * 1.1, y - h);
  cairo_line_to(cr, x + w, y);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xffd23a), Hex(0x9a5c08), a.line_w);
  // Gem positions are fractions of the crown's w and h, measured from the middle of its base. The
  // first, at -0.55 and -0.28, lands 0.11 a.s left and 0.056 a.s above it.
  const double gems[][2] = {{-0.55, -0.28}, {0, -0.32}, {0.55, -0.28}};
  for (const auto& g : gems) {
    EllipsePath(cr, x + g[0] * w, y + g[1] * h, a.s * 0.028, a.s * 0.028);
    SetColor(cr, (g[0] == 0) ? Hex(0xff5f7e) : Hex(0x5fc8ff));
    cairo_fill(cr);
  }
}

void Sprout(cairo_t* cr, const Anatomy& a) {
  const double x = -a.rx * 0.05;
  const double y = a.TopAt(x) + a.line_w * 0.5;
  const double u = a.s;
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x, y - u * 0.08, x + u * 0.02, y - u * 0.12, x + u * 0.03, y - u * 0.16);
  SetColor(cr, Hex(0x4f8a30));
  cairo_set_line_width(cr, u * 0.035);
  cairo_stroke(cr);
  // Repeats the end point of the stem curve, so the two must be changed together or the leaves
  // come away from the stem.
  const double lx = x + u * 0.03, ly = y - u * 0.16;
  // side mirrors one leaf shape to the left and right of the stem tip.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, lx, ly);
    cairo_curve_to(cr, lx + side * u * 0.05, ly - u * 0.1, lx + side * u * 0.17, ly - u * 0.08, lx + side * u * 0.2,
                   ly - u * 0.02);
    cairo_curve_to(cr, lx + side * u * 0.14, ly + u * 0.04, lx + side * u * 0.05, ly + u * 0.03, lx, ly);
    cairo_close_path(cr);
    FillStroke(cr, a.look.accent, Hex(0x3f7a24), a.line_w * 0.7);
  }
}

void Antenna(cairo_t* cr, const Anatomy& a) {
  const double x = -a.rx * 0.1;
  const double y = a.TopAt(x) + a.line_w;
  const double u = a.s;
  const double tx = x - u * 0.08, ty = y - u * 0.3;
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - u * 0.02, y - u * 0.12, x - u * 0.1, y - u * 0.16, tx, ty);
  SetColor(cr, a.look.line);
  cairo_set_line_width(cr, u * 0.03);
  cairo_stroke(cr);
  // The stalk is the same either way; forms with kSparkles carry a star on the tip, others a ball.
  if (a.Has(kSparkles)) {
    StarPath(cr, tx, ty, u * 0.1, u * 0.045, 5);
    FillStroke(cr, a.look.accent, Hex(0x9a6a08), a.line_w * 0.7);
  } else {
    EllipsePath(cr, tx, ty, u * 0.06, u * 0.06);
    Outlined(cr, a, a.look.accent);
  }
}

// Skin patterns, clipped to the body so they never spill over the outline.
void SkinPattern(cairo_t* cr, const Anatomy& a) {
  const FormLook& l = a.look;
  const double u = a.s;
  cairo_save(cr);
  // BodyPath adds to the current path instead of clearing it, so the path must be empty here or
  // leftovers would join the clip. The clip can only be widened again by the matching restore at
  // the end.
  BodyPath(cr, a);
  cairo_clip(cr);
  if (a.Has(kStripes)) {
    // Three wedges hang from the top of the head, spaced 0.09 u apart, with the middle one longer.
    // They start 2 units above the body edge so that the clip, not the wedge, decides where they
    // begin.
    for (int i = -1; i <= 1; ++i) {
      const double x = -a.rx * 0.12 + i * u * 0.09;
      const double top = a.TopAt(x);
      cairo_move_to(cr, x - u * 0.03, top - 2);
      cairo_line_to(cr, x, top + u * (i == 0 ? 0.16 : 0.11));
      cairo_line_to(cr, x + u * 0.03, top - 2);
      cairo_close_path(cr);
      SetColor(cr, l.accent);
      cairo_fill(cr);
    }
  }
  if (a.Has(kSpots)) {
    // Each row holds x in body half-widths, y in half-heights from the body centre, and a radius
    // in units of a.s. The star table below uses the same layout.
    const double spots[][3] = {{0.55, -0.35, 0.09}, {0.75, 0.05, 0.07}, {0.3, -0.62, 0.06}};
    for (const auto& sp : spots) {
      EllipsePath(cr, a.rx * sp[0], a.cy + a.ry * sp[1], u * sp[2], u * sp[2] * 0.85);
      SetColor(cr, l.accent, 0.8);
      cairo_fill(cr);
    }
  }
  if (a.Has(kStarSkin)) {
    const double stars[][3] = {{0.5, -0.4, 0.07}, {0.15, 0.5, 0.05}, {0.7, 0.2, 0.05}, {-0.1, -0.75, 0.04}};
    for (const auto& st : stars) {
      StarPath(cr, a.rx * st[0], a.cy + a.ry * st[1], u * st[2], u * st[2] * 0.45, 5);
      // Star colour depends on the red channel of the body alone: below 0.5 they are yellow,
      // otherwise white.
      SetColor(cr, l.body.r < 0.5 ? Hex(0xffe066) : Hex(0xffffff), 0.9);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace

// Four cubic curves, one per quarter, starting at the top. 0.5523 is the usual handle length for
// approximating a circle, so with both roundness values at 0.5523 this is a plain ellipse. Larger
// values flatten the top or bottom toward a box; smaller ones make it more pointed. With rx 100
// and top_round 0.8, the top handles reach 80 units sideways instead of 55.
void BodyPath(cairo_t* cr, const Anatomy& a) {
  const double k = 0.5523;
  const double kt = a.look.top_round, kb = a.look.bottom_round;
  const double rx = a.rx, ry = a.ry, cy = a.cy;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, cy - ry);
  cairo_curve_to(cr, rx * kt, cy - ry, rx, cy - ry * k, rx, cy);
  cairo_curve_to(cr, rx, cy + ry * k, rx * kb, cy + ry, 0, cy + ry);
  cairo_curve_to(cr, -rx * kb, cy + ry, -rx, cy + ry * k, -rx, cy);
  cairo_curve_to(cr, -rx, cy - ry * k, -rx * kt, cy - ry, 0, cy - ry);
  cairo_close_path(cr);
}

// Later calls paint over earlier ones, so the order sets the depth: wings, tail, mane, crest,
// horns, ears. Within the pairs of wings, horns and upright ears, the far one comes before the
// near one.
void DrawBackParts(cairo_t* cr, const Anatomy& a) {
  const FormLook& l = a.look;
  if (a.Has(kWings)) {
    Wing(cr, a, 0.25, 0.55);
    cairo_save(cr);
    // The near wing reuses the same shape, larger and shifted toward the front and up. The restore
    // keeps that shift from moving the tail and everything after it.
    cairo_translate(cr, -a.rx * 0.3, -a.s * 0.05);
    Wing(cr, a, 0.35, 0.65);
    cairo_restore(cr);
  }
  TailShape(cr, a);
  if (a.Has(kMane)) Mane(cr, a);
  if (a.Has(kCrest)) Crest(cr, a);
  Horn(cr, a, a.rx * 0.3, false);
  Horn(cr, a, -a.rx * 0.35, true);
  // Fins are split across the two passes: the far one is drawn here and the near one in
  // DrawFrontParts. Other ear shapes are both drawn here.
  if (l.ears == Ears::Fin) {
    Ear(cr, a, 0, false);
  } else {
    Ear(cr, a, a.rx * 0.42, false);
    Ear(cr, a, -a.rx * 0.42, true);
  }
}

// The skin pattern goes first so that the near fin and the ornaments stay on top of it. The body
// must already be filled when this runs, since filling it afterwards would cover the pattern.
// Ornament flags are tested independently, so several can stack.
void DrawFrontParts(cairo_t* cr, const Anatomy& a) {
  SkinPattern(cr, a);
  if (a.look.ears == Ears::Fin) Ear(cr, a, 0, true);
  if (a.Has(kSprout)) Sprout(cr, a);
  if (a.Has(kAntenna)) Antenna(cr, a);
  if (a.Has(kCrown)) Crown(cr, a);
  if (a.Has(kHalo)) Halo(cr, a);
}

void DrawFoot(cairo_t* cr, const Anatomy& a, bool front, Step step) {
  if (a.Has(kFloats)) return;
  // Wide bodies get wider feet: the 0.3 rx term takes over once rx exceeds about 0.43 a.s. At rx =
  // 0.5 a.s the foot's half-width is 0.15 a.s instead of 0.13.
  const double frx = std::max(a.s * 0.13, a.rx * 0.3);
  const double fry = a.s * 0.075;
  double x = front ? -a.rx * 0.42 : a.rx * 0.36;
  // Centring the foot one half-height above zero makes its sole rest exactly on y = 0, the ground
  // line.
  double y = -fry;
  // A step moves just the foot it names, outward and up by 0.07 a.s; the other stays planted.
  if ((step == Step::FrontUp && front) || (step == Step::BackUp && !front)) {
    x += front ? -a.rx * 0.14 : a.rx * 0.1;
    y -= a.s * 0.07;
  }
  // Replaces x rather than adding to it, placing both feet near the body's edges while they stay
  // on the ground.
  if (step == Step::Splayed) x = front ? -a.rx * 0.95 : a.rx * 0.95;
  EllipsePath(cr, x, y, frx, fry);
  Outlined(cr, a, front ? a.look.shade : Mix(a.look.shade, a.look.line, 0.25));
}

void DrawArm(cairo_t* cr, const Anatomy& a, Arm arm) {
  struct Place { double x, y, angle, len; };
  // Where the little front arm sits for each gesture (body half-sizes, radians).
  static constexpr Place kPlaces[] = {
      {-0.86, 0.30, 0.5, 1.0},  // Rest
      {-0.92, -0.15, -0.9, 1.1},  // Raised
      {-0.96, 0.10, 0.0, 1.2},    // Punch
      {-0.80, -0.30, -1.4, 1.1},  // Flail
      {-0.80, 0.12, -0.4, 1.05},  // Hold
  };
  // The gesture's numeric value is the row index, so the rows must keep the order of the Arm enum,
  // and a new gesture needs its own row or this reads past the table.
  const Place& p = kPlaces[static_cast<int>(arm)];
  const double len = a.s * 0.1 * p.len;
  cairo_save(cr);
  // Translate before rotate, so the arm turns around its attachment point on the body.
  cairo_translate(cr, a.rx * p.x, a.cy + a.ry * p.y);
  cairo_rotate(cr, p.angle);
  // The ellipse is centred 0.4 len in front of the pivot, so before rotation it reaches 1.4 len
  // outward and 0.6 len back toward the body.
  EllipsePath(cr, -len * 0.4, 0, len, a.s * 0.06);
  Outlined(cr, a, a.look.body);
  cairo_restore(cr);
}

}  // namespace artgen
