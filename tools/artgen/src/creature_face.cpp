// Eyes, mouth and blush: the expression of each pose.
#include <numbers>

#include "anatomy.hpp"

namespace artgen {

namespace {

constexpr Rgb kPupil = Hex(0x2a1a14);

// The pupil colour holds down to 55% of the height, then blends into a lightened iris: with r 10
// it starts to change 1 below the centre. The two white spots, a large one at upper left and a
// small one at lower right, are the same for both eyes, so the light seems to come from one side.
void GlossyEye(cairo_t* cr, const Anatomy& a, double x, double y, double r) {
  EllipsePath(cr, x, y, r * 0.78, r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - r, 0, y + r);
  const Rgb iris = a.look.iris;
  cairo_pattern_add_color_stop_rgb(g, 0.0, kPupil.r, kPupil.g, kPupil.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, kPupil.r, kPupil.g, kPupil.b);
  const Rgb low = Mix(iris, pal::kWhite, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 1.0, low.r, low.g, low.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  EllipsePath(cr, x - r * 0.22, y - r * 0.4, r * 0.32, r * 0.34);
  SetColor(cr, pal::kWhite);
  cairo_fill(cr);
  EllipsePath(cr, x + r * 0.28, y + r * 0.42, r * 0.14, r * 0.14);
  SetColor(cr, pal::kWhite, 0.85);
  cairo_fill(cr);
}

void Curve(cairo_t* cr, const Anatomy& a, double x, double y, double r, double bend) {
  cairo_move_to(cr, x - r * 0.8, y);
  cairo_curve_to(cr, x - r * 0.4, y + bend * r, x + r * 0.4, y + bend * r, x + r * 0.8, y);
  SetColor(cr, kPupil);
  cairo_set_line_width(cr, std::max(2.0, r * 0.3));
  cairo_stroke(cr);
  (void)a;
}

// dir 1 points the tip to the right, -1 to the left.
void Chevron(cairo_t* cr, double x, double y, double r, double dir) {
  cairo_move_to(cr, x - dir * r * 0.7, y - r * 0.6);
  cairo_line_to(cr, x + dir * r * 0.6, y);
  cairo_line_to(cr, x - dir * r * 0.7, y + r * 0.6);
  SetColor(cr, kPupil);
  cairo_set_line_width(cr, std::max(2.0, r * 0.3));
  cairo_stroke(cr);
}

void Spiral(cairo_t* cr, double x, double y, double r) {
  cairo_move_to(cr, x, y);
  // Forty straight pieces make 2.1 turns, about 19 degrees each, while the radius grows evenly
  // from 0 to r.
  for (int i = 1; i <= 40; ++i) {
    const double t = i / 40.0;
    const double ang = t * 4.2 * std::numbers::pi;
    cairo_line_to(cr, x + r * t * std::cos(ang), y + r * t * std::sin(ang));
  }
  SetColor(cr, kPupil);
  cairo_set_line_width(cr, std::max(1.6, r * 0.2));
  cairo_stroke(cr);
}

void Eye(cairo_t* cr, const Anatomy& a, Eyes eyes, double x, double y, bool front) {
  // The eye further from the front of the face is drawn a little smaller, which suggests a head
  // turned to the side.
  const double r = a.eye_r * (front ? 1.0 : 0.9);
  switch (eyes) {
    case Eyes::Open: GlossyEye(cr, a, x, y, r); break;
    case Eyes::Blink: Curve(cr, a, x, y + r * 0.2, r, 0.55); break;
    case Eyes::Happy: Curve(cr, a, x, y + r * 0.1, r, -0.75); break;
    // The front eye lies on the left, so the tips of the two chevrons point at each other, as in
    // eyes squeezed shut.
    case Eyes::Hurt: Chevron(cr, x, y, r, front ? 1 : -1); break;
    case Eyes::Dizzy: Spiral(cr, x, y, r * 0.85); break;
    case Eyes::Fierce: {
      // A lid slanting down towards the nose turns the round eye determined.
      cairo_save(cr);
      const double in = front ? 1 : -1;
      // The clip region is everything below a slanted lid line, lower at the end facing the other
      // eye. Its other edges lie 1.2 r out, beyond the eye, so only the lid cuts it.
      cairo_move_to(cr, x - r * 1.2, y - r * (front ? 0.75 : 0.05));
      cairo_line_to(cr, x + r * 1.2, y - r * (front ? 0.05 : 0.75));
      cairo_line_to(cr, x + r * 1.2, y + r * 1.2);
      cairo_line_to(cr, x - r * 1.2, y + r * 1.2);
      cairo_close_path(cr);
      cairo_clip(cr);
      GlossyEye(cr, a, x, y, r);
      cairo_restore(cr);
      // Drawn after the clip is lifted, because this brow line runs slightly above the cut edge
      // and would otherwise be lost.
      cairo_move_to(cr, x - r * 0.95, y - r * (front ? 0.95 : 0.25));
      cairo_line_to(cr, x + r * 0.95, y - r * (front ? 0.25 : 0.95));
      SetColor(cr, kPupil);
      cairo_set_line_width(cr, std::max(2.0, r * 0.32));
      cairo_stroke(cr);
      (void)in;
      break;
    }
  }
}

void MouthShape(cairo_t* cr, const Anatomy& a, Mouth mouth, double x, double y) {
  // Sizes follow s, with a minimum line width so that small creatures keep a readable mouth.
  const double m = a.s * 0.05;
  const double lw = std::max(1.8, a.s * 0.018);
  cairo_set_line_width(cr, lw);
  const Rgb inside = Hex(0x8a2b2b);
  const Rgb tongue = Hex(0xff8a8a);
  // Shared by the open mouths, which differ only in width and height. The clip keeps the tongue
  // inside the mouth, but it also hides the outer half of the outline, so that is stroked at twice
  // the width to show lw.
  auto open = [&](double w, double h) {
    cairo_save(cr);
    EllipsePath(cr, x, y + h * 0.4, w, h);
    SetColor(cr, inside);
    cairo_fill_preserve(cr);
    cairo_clip_preserve(cr);
    SetColor(cr, kPupil);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke(cr);
    EllipsePath(cr, x + w * 0.15, y + h * 1.2, w * 0.75, h * 0.6);
    SetColor(cr, tongue);
    cairo_fill(cr);
    cairo_restore(cr);
  };
  switch (mouth) {
    case Mouth::Smile:
      cairo_move_to(cr, x - m, y);
      cairo_curve_to(cr, x - m * 0.8, y + m * 0.7, x - m * 0.1, y + m * 0.7, x, y + m * 0.1);
      cairo_curve_to(cr, x + m * 0.1, y + m * 0.7, x + m * 0.8, y + m * 0.7, x + m, y);
      SetColor(cr, kPupil);
      cairo_stroke(cr);
      break;
    case Mouth::Open: open(m * 0.55, m * 0.55); break;
    case Mouth::Shout: open(m * 0.95, m * 1.1); break;
    case Mouth::Munch: open(m * 1.15, m * 0.9); break;
    case Mouth::Grit:
      cairo_move_to(cr, x - m, y + m * 0.2);
      cairo_line_to(cr, x + m, y + m * 0.2);
      cairo_curve_to(cr, x + m * 0.6, y + m * 1.0, x - m * 0.6, y + m * 1.0, x - m, y + m * 0.2);
      cairo_close_path(cr);
      SetColor(cr, inside);
      cairo_fill_preserve(cr);
      SetColor(cr, kPupil);
      cairo_stroke(cr);
      cairo_move_to(cr, x - m * 0.55, y + m * 0.25);
      cairo_line_to(cr, x - m * 0.35, y + m * 0.6);
      cairo_line_to(cr, x - m * 0.15, y + m * 0.25);
      SetColor(cr, pal::kWhite);
      cairo_fill(cr);
      break;
    case Mouth::Wavy:
      cairo_move_to(cr, x - m * 1.1, y + m * 0.3);
      // Heights alternate between 0.3 m and -0.1 m, and four steps of 0.55 m lead from -1.1 m to
      // 1.1 m, so the zigzag is centred on x.
      for (int i = 1; i <= 4; ++i)
        cairo_line_to(cr, x - m * 1.1 + i * m * 0.55, y + m * ((i % 2) ? -0.1 : 0.3));
      SetColor(cr, kPupil);
      cairo_stroke(cr);
      break;
  }
}

}  // namespace

void DrawFace(cairo_t* cr, const Anatomy& a, Eyes eyes, Mouth mouth) {
  const double r = a.eye_r;
  const double blush_y = a.eye_y + r * 1.15;
  // Full cheeks while munching: the blush grows by 35%. It is painted before the eyes and mouth,
  // so they stay on top.
  const double puff = (mouth == Mouth::Munch) ? 1.35 : 1.0;
  for (double bx : {a.eye_front - r * 0.7, a.eye_back + r * 0.75}) {
    EllipsePath(cr, bx, blush_y, r * 0.62 * puff, r * 0.36 * puff);
    SetColor(cr, Hex(0xff7f9a), 0.5);
    cairo_fill(cr);
  }
  if (a.Has(kWhiskers)) {
    for (int i = -1; i <= 1; ++i) {
      // The three whiskers fan out, from 0.28 r apart at the cheek to 0.45 r at the tips, and grow
      // on the front side only.
      cairo_move_to(cr, a.eye_front - r * 1.2, blush_y + i * r * 0.28);
      cairo_line_to(cr, a.eye_front - r * 2.0, blush_y + i * r * 0.45);
    }
    SetColor(cr, a.look.line, 0.8);
    cairo_set_line_width(cr, std::max(1.5, a.s * 0.012));
    cairo_stroke(cr);
  }
  // Limited to calm eyes; Fierce draws its own brow line in Eye, and a second one would clash with
  // it.
  if (a.Has(kBrows) && (eyes == Eyes::Open || eyes == Eyes::Blink)) {
    // Stern brows for the imposing forms, so even their rest pose looks strong.
    for (int i = 0; i < 2; ++i) {
      const double x = i == 0 ? a.eye_front : a.eye_back;
      // Mirrors the slant so both brows drop towards the middle of the face: the front one goes
      // from 1.65 r above the eye line to 1.05 r.
      const double d = i == 0 ? 1 : -1;
      cairo_move_to(cr, x - r * 0.8, a.eye_y - r * (1.35 + 0.3 * d));
      cairo_line_to(cr, x + r * 0.8, a.eye_y - r * (1.35 - 0.3 * d));
    }
    SetColor(cr, a.look.line);
    cairo_set_line_width(cr, r * 0.35);
    cairo_stroke(cr);
  }
  Eye(cr, a, eyes, a.eye_front, a.eye_y, true);
  Eye(cr, a, eyes, a.eye_back, a.eye_y, false);
  MouthShape(cr, a, mouth, (a.eye_front + a.eye_back) / 2 - r * 0.15, a.eye_y + r * 1.05);
}

}  // namespace artgen
