/*
 * Draws the small outlined icons as cairo vector shapes, so that one set of proportions serves any
 * size. DrawGlyph centres an icon in a box and measures its parts as fractions of the box's
 * shorter side. Closed shapes go through Finish and open lines through OutlinedStroke, which gives
 * both an ink rim. DrawIconDisc paints a shaded round button first and then calls DrawGlyph for
 * the picture on top. Later shapes cover earlier ones, so the drawing order within an icon
 * matters.
 */
#include "icons.hpp"

#include <cmath>
#include <numbers>

namespace artgen {

namespace {

// Angles are in radians, and y grows downward, so increasing angles run clockwise on the screen
// and -kPi / 2 points up.
constexpr double kPi = std::numbers::pi;

// The rim is 7 % of the icon's unit u, so it keeps its weight relative to the shape: 7 pixels for
// a 100-pixel icon.
void Finish(cairo_t* cr, Rgb color, double u) { FillStroke(cr, color, pal::kInk, u * 0.07); }

// A coloured line inside a wider ink line: the outlined strokes of the icons.
void OutlinedStroke(cairo_t* cr, Rgb color, double outer, double inner) {
  // The ink goes down first and the path is kept for the narrower colour pass, so outer must
  // exceed inner. Half the difference shows on each side: widths of 0.16 u and 0.07 u leave a rim
  // of 0.045 u.
  SetColor(cr, pal::kInk);
  cairo_set_line_width(cr, outer);
  cairo_stroke_preserve(cr);
  SetColor(cr, color);
  cairo_set_line_width(cr, inner);
  cairo_stroke(cr);
}

}  // namespace

// The colour fills the main shape, but some parts have fixed colours, and Bolt and Flower ignore
// it altogether.
void DrawGlyph(cairo_t* cr, Glyph glyph, const Box& b, Rgb color) {
  // Taking the shorter side keeps the icon undistorted and inside a box that is not square; the
  // spare room is split evenly around it.
  const double u = std::min(b.w, b.h);
  const double x = b.cx(), y = b.cy();
  cairo_save(cr);
  switch (glyph) {
    case Glyph::Book:
      RoundRectPath(cr, {x - u * 0.36, y - u * 0.3, u * 0.36, u * 0.6}, u * 0.06);
      RoundRectPath(cr, {x, y - u * 0.3, u * 0.36, u * 0.6}, u * 0.06);
      Finish(cr, color, u);
      for (int i = 0; i < 3; ++i) {
        // The three text lines sit at -0.15 u, -0.02 u and +0.11 u from the centre, on the right
        // page, and are stroked together after the loop.
        cairo_move_to(cr, x + u * 0.07, y - u * (0.15 - 0.13 * i));
        cairo_line_to(cr, x + u * 0.28, y - u * (0.15 - 0.13 * i));
      }
      SetColor(cr, pal::kInk, 0.6);
      cairo_set_line_width(cr, u * 0.04);
      cairo_stroke(cr);
      StarPath(cr, x - u * 0.18, y, u * 0.12, u * 0.05, 5);
      SetColor(cr, pal::kGold);
      cairo_fill(cr);
      break;
    case Glyph::Retry:
      cairo_new_sub_path(cr);
      // The ring leaves a gap of 0.3 pi centred on the top. The outer arc runs clockwise, the
      // inner one runs back, and closing the path makes a single band.
      cairo_arc(cr, x, y, u * 0.28, -0.35 * kPi, 1.35 * kPi);
      cairo_arc_negative(cr, x, y, u * 0.14, 1.35 * kPi, -0.35 * kPi);
      cairo_close_path(cr);
      Finish(cr, color, u);
      // The arrowhead is drawn after the band so that it covers the band's right-hand end.
      cairo_move_to(cr, x + u * 0.05, y - u * 0.42);
      cairo_line_to(cr, x + u * 0.3, y - u * 0.22);
      cairo_line_to(cr, x + u * 0.02, y - u * 0.06);
      cairo_close_path(cr);
      Finish(cr, color, u);
      break;
    case Glyph::Star:
      StarPath(cr, x, y + u * 0.02, u * 0.4, u * 0.18, 5);
      Finish(cr, color, u);
      break;
    case Glyph::Share: {
      const double p[3][2] = {{-0.22, 0.0}, {0.2, -0.22}, {0.2, 0.22}};
      // The links run from the upper right dot through the left one to the lower right. They are
      // stroked before the dots, which then hide the line ends.
      cairo_move_to(cr, x + p[1][0] * u, y + p[1][1] * u);
      cairo_line_to(cr, x + p[0][0] * u, y + p[0][1] * u);
      cairo_line_to(cr, x + p[2][0] * u, y + p[2][1] * u);
      OutlinedStroke(cr, color, u * 0.16, u * 0.07);
      for (const auto& q : p) {
        EllipsePath(cr, x + q[0] * u, y + q[1] * u, u * 0.12, u * 0.12);
        Finish(cr, color, u);
      }
      break;
    }
    // Both states share the speaker body; only what stands to its right differs.
    case Glyph::SpeakerOn:
    case Glyph::SpeakerOff:
      cairo_move_to(cr, x - u * 0.34, y - u * 0.12);
      cairo_line_to(cr, x - u * 0.18, y - u * 0.12);
      cairo_line_to(cr, x + u * 0.02, y - u * 0.32);
      cairo_line_to(cr, x + u * 0.02, y + u * 0.32);
      cairo_line_to(cr, x - u * 0.18, y + u * 0.12);
      cairo_line_to(cr, x - u * 0.34, y + u * 0.12);
      cairo_close_path(cr);
      Finish(cr, color, u);
      if (glyph == Glyph::SpeakerOn) {
        for (int i = 1; i <= 2; ++i) {
          // Starts a separate subpath so that no straight line joins the arc to an earlier point.
          // The waves have radii of 0.26 u and 0.39 u.
          cairo_new_sub_path(cr);
          cairo_arc(cr, x + u * 0.04, y, u * (0.13 + 0.13 * i), -0.3 * kPi, 0.3 * kPi);
          OutlinedStroke(cr, color, u * 0.13, u * 0.06);
        }
      } else {
        for (int i = 0; i < 2; ++i) {
          cairo_move_to(cr, x + u * 0.14, y + u * (i ? 0.14 : -0.14));
          cairo_line_to(cr, x + u * 0.4, y + u * (i ? -0.14 : 0.14));
        }
        // Both bars are in one path, so all the ink is laid before the colour and no dark edge
        // cuts through the crossing. The cross keeps its own red whatever colour was passed.
        OutlinedStroke(cr, Hex(0xff8a80), u * 0.14, u * 0.07);
      }
      break;
    case Glyph::Play:
      cairo_move_to(cr, x - u * 0.2, y - u * 0.3);
      cairo_line_to(cr, x + u * 0.32, y);
      cairo_line_to(cr, x - u * 0.2, y + u * 0.3);
      cairo_close_path(cr);
      Finish(cr, color, u);
      break;
    case Glyph::Cross:
      for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, x - u * 0.25, y + u * (i ? 0.25 : -0.25));
        cairo_line_to(cr, x + u * 0.25, y + u * (i ? -0.25 : 0.25));
      }
      OutlinedStroke(cr, color, u * 0.2, u * 0.1);
      break;
    case Glyph::ArrowLeft:
    case Glyph::ArrowRight: {
      // Mirrors the x offsets, so one outline serves both directions: the tip lies at +0.32 u for
      // the right arrow and -0.32 u for the left.
      const double d = glyph == Glyph::ArrowLeft ? -1 : 1;
      cairo_move_to(cr, x + d * u * 0.32, y);
      cairo_line_to(cr, x - d * u * 0.08, y - u * 0.32);
      cairo_line_to(cr, x - d * u * 0.08, y - u * 0.13);
      cairo_line_to(cr, x - d * u * 0.3, y - u * 0.13);
      cairo_line_to(cr, x - d * u * 0.3, y + u * 0.13);
      cairo_line_to(cr, x - d * u * 0.08, y + u * 0.13);
      cairo_line_to(cr, x - d * u * 0.08, y + u * 0.32);
      cairo_close_path(cr);
      Finish(cr, color, u);
      break;
    }
    case Glyph::Gift:
      RoundRectPath(cr, {x - u * 0.3, y - u * 0.08, u * 0.6, u * 0.38}, u * 0.05);
      Finish(cr, color, u);
      // The lid overlaps the top of the box by 0.02 u, so no gap shows between them. The ribbon
      // then crosses both, and the bow's loops rest on the lid.
      RoundRectPath(cr, {x - u * 0.36, y - u * 0.24, u * 0.72, u * 0.18}, u * 0.05);
      Finish(cr, Hex(0xff8fb0), u);
      cairo_rectangle(cr, x - u * 0.06, y - u * 0.24, u * 0.12, u * 0.54);
      SetColor(cr, pal::kGold);
      cairo_fill(cr);
      for (int side : {-1, 1}) {
        EllipsePath(cr, x + side * u * 0.12, y - u * 0.32, u * 0.12, u * 0.08);
        Finish(cr, pal::kGold, u);
      }
      break;
    case Glyph::Sprout:
      // Two leaves on a stem: what a meal grows.
      cairo_move_to(cr, x, y + u * 0.36);
      cairo_line_to(cr, x, y - u * 0.02);
      OutlinedStroke(cr, color, u * 0.16, u * 0.07);
      for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, x + side * u * 0.18, y - u * 0.12);
        // The opposite signs tilt the leaves as mirror images, with their outer ends raised.
        cairo_rotate(cr, side * -0.5);
        EllipsePath(cr, 0, 0, u * 0.2, u * 0.11);
        // The path is not part of cairo's saved state, so the tilted ellipse survives the restore
        // and is painted next.
        cairo_restore(cr);
        Finish(cr, Hex(0x9be07a), u);
      }
      break;
    case Glyph::Bolt:
      cairo_move_to(cr, x + u * 0.08, y - u * 0.42);
      cairo_line_to(cr, x - u * 0.24, y + u * 0.06);
      cairo_line_to(cr, x - u * 0.02, y + u * 0.06);
      cairo_line_to(cr, x - u * 0.1, y + u * 0.42);
      cairo_line_to(cr, x + u * 0.24, y - u * 0.08);
      cairo_line_to(cr, x + u * 0.02, y - u * 0.08);
      cairo_close_path(cr);
      Finish(cr, pal::kGold, u);
      break;
    case Glyph::Horns:
      // The rival's horned head.
      for (int side : {-1, 1}) {
        // The horns come before the head because their roots lie inside its ellipse and are hidden
        // by it.
        cairo_move_to(cr, x + side * u * 0.16, y - u * 0.08);
        cairo_curve_to(cr, x + side * u * 0.3, y - u * 0.2, x + side * u * 0.34, y - u * 0.34, x + side * u * 0.3, y - u * 0.44);
        cairo_curve_to(cr, x + side * u * 0.44, y - u * 0.3, x + side * u * 0.42, y - u * 0.08, x + side * u * 0.28, y + u * 0.02);
        cairo_close_path(cr);
        Finish(cr, Hex(0xfff0c8), u);
      }
      EllipsePath(cr, x, y + u * 0.1, u * 0.3, u * 0.26);
      Finish(cr, color, u);
      for (int side : {-1, 1}) {
        // The inner ends are lower than the outer ones, which makes the brows scowl.
        cairo_move_to(cr, x + side * u * 0.05, y + u * 0.02);
        cairo_line_to(cr, x + side * u * 0.17, y - u * 0.04);
      }
      SetColor(cr, pal::kInk);
      cairo_set_line_width(cr, u * 0.06);
      cairo_stroke(cr);
      break;
    case Glyph::Ruler:
      // Height: an upright double arrow between two bars.
      for (int side : {-1, 1}) {
        cairo_move_to(cr, x - u * 0.22, y + side * u * 0.4);
        cairo_line_to(cr, x + u * 0.22, y + side * u * 0.4);
        cairo_move_to(cr, x, y + side * u * 0.3);
        cairo_line_to(cr, x - u * 0.14, y + side * u * 0.14);
        cairo_move_to(cr, x, y + side * u * 0.3);
        cairo_line_to(cr, x + u * 0.14, y + side * u * 0.14);
      }
      cairo_move_to(cr, x, y - u * 0.3);
      cairo_line_to(cr, x, y + u * 0.3);
      // Bars, heads and shaft form one path, so the ink rim stays outside the joined figure
      // instead of crossing it at the joints.
      OutlinedStroke(cr, color, u * 0.15, u * 0.07);
      break;
    case Glyph::Weight:
      // Weight: a round kettlebell.
      cairo_new_sub_path(cr);
      // From pi to 2 pi the arc passes over the top, giving an upright handle.
      cairo_arc(cr, x, y - u * 0.22, u * 0.16, 3.14159, 2 * 3.14159);
      OutlinedStroke(cr, color, u * 0.15, u * 0.07);
      cairo_move_to(cr, x - u * 0.3, y + u * 0.38);
      cairo_line_to(cr, x - u * 0.22, y - u * 0.1);
      cairo_line_to(cr, x + u * 0.22, y - u * 0.1);
      cairo_line_to(cr, x + u * 0.3, y + u * 0.38);
      cairo_close_path(cr);
      Finish(cr, color, u);
      break;
    case Glyph::Flower:
      for (int i = 0; i < 5; ++i) {
        // The first petal points up and the rest follow at 72 degrees. Petals of radius 0.15 u set
        // 0.2 u out overlap their neighbours, and the gold centre covers their inner edges.
        const double a = i * 2 * kPi / 5 - kPi / 2;
        EllipsePath(cr, x + std::cos(a) * u * 0.2, y + std::sin(a) * u * 0.2, u * 0.15, u * 0.15);
        Finish(cr, Hex(0xffb0cc), u);
      }
      EllipsePath(cr, x, y, u * 0.13, u * 0.13);
      Finish(cr, pal::kGold, u);
      break;
  }
  // Puts back the caller's colour and line width, which the cases change freely. Each case must
  // leave by break to get here.
  cairo_restore(cr);
}

void DrawIconDisc(cairo_t* cr, const Box& b, Rgb disc, Glyph glyph) {
  // Keeps a margin of 5 % on each side: a 100-pixel box gives a radius of 45. The shadow, shifted
  // down, reaches 1.07 r below the box's centre, about 48 pixels, so it still fits.
  const double r = std::min(b.w, b.h) / 2 - std::min(b.w, b.h) * 0.05;
  const double x = b.cx(), y = b.cy() - r * 0.03;
  EllipsePath(cr, x + r * 0.04, y + r * 0.1, r, r);
  SetColor(cr, pal::kInk, 0.25);
  cairo_fill(cr);
  EllipsePath(cr, x, y, r * 0.97, r * 0.97);
  FillStroke(cr, disc, Mix(disc, pal::kInk, 0.65), r * 0.08);
  // The pale highlight lies on the disc's upper half and is painted before the glyph, so it does
  // not wash the glyph out.
  EllipsePath(cr, x - r * 0.1, y - r * 0.5, r * 0.55, r * 0.28);
  SetColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
  // The glyph's box is 1.6 r wide, 72 pixels for a radius of 45, which leaves a ring of the disc
  // visible around it.
  DrawGlyph(cr, glyph, {x - r * 0.8, y - r * 0.8, r * 1.6, r * 1.6});
}

}  // namespace artgen
