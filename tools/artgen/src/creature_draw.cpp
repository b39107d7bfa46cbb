// Puts a creature together for one pose: shadow, back parts, body, face, effects.
#include "creature_draw.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <numbers>

#include "anatomy.hpp"

namespace artgen {

namespace {

// Bit flags, so one pose can combine several effects; a new one needs the next free power of two.
enum Effect : unsigned { kSpeedLines = 1, kImpact = 2, kSweat = 4, kDizzyStars = 8, kCrumbs = 16, kDust = 32 };

// Everything that sets one pose apart from another. The numbers are relative to the creature, so
// one row serves forms of any size.
struct PoseShape {
  double dx, dy;  // shift in body heights
  double tilt;    // degrees, positive leans back (away from the face)
  double sx, sy;  // squash and stretch
  Eyes eyes;
  Mouth mouth;
  Step step;
  Arm arm;
  unsigned effects;
};

// One row per Pose, in enum order.
constexpr PoseShape kPoses[] = {
    {0.00, 0.00, 0, 1.00, 1.00, Eyes::Open, Mouth::Smile, Step::Stand, Arm::Rest, 0},
    {0.00, 0.00, 0, 1.04, 0.96, Eyes::Blink, Mouth::Smile, Step::Stand, Arm::Rest, 0},
    {0.00, -0.05, -4, 1.00, 1.00, Eyes::Open, Mouth::Smile, Step::FrontUp, Arm::Raised, kDust},
    {0.00, 0.00, 3, 1.03, 0.97, Eyes::Open, Mouth::Open, Step::BackUp, Arm::Rest, 0},
    {0.04, 0.00, 9, 1.05, 0.93, Eyes::Fierce, Mouth::Grit, Step::Stand, Arm::Raised, 0},
    {-0.05, 0.00, -9, 1.08, 0.94, Eyes::Fierce, Mouth::Shout, Step::FrontUp, Arm::Punch, kSpeedLines | kImpact},
    {0.04, 0.00, 11, 1.06, 0.91, Eyes::Hurt, Mouth::Wavy, Step::Stand, Arm::Flail, kSweat},
    {0.00, 0.00, -4, 1.06, 0.95, Eyes::Happy, Mouth::Munch, Step::Stand, Arm::Hold, kCrumbs},
    {0.00, 0.00, 0, 1.12, 0.55, Eyes::Dizzy, Mouth::Wavy, Step::Splayed, Arm::Rest, kDizzyStars},
    {0.00, 0.00, 0, 1.00, 1.00, Eyes::Happy, Mouth::Smile, Step::Stand, Arm::Raised, 0},
};

// Drawn before the pose transform, so it follows the sideways shift and the squash but not dy: in
// Walk1 the body rises by 0.05 while the shadow stays on the ground. Floating forms get a smaller,
// fainter one.
void GroundShadow(cairo_t* cr, const Anatomy& a, const PoseShape& p) {
  const double k = a.Has(kFloats) ? 0.6 : 1.0;
  EllipsePath(cr, p.dx * a.s, -a.s * 0.01, a.rx * p.sx * 0.95 * k, a.s * 0.055 * k);
  SetColor(cr, Hex(0x3d2a10), a.Has(kFloats) ? 0.12 : 0.2);
  cairo_fill(cr);
}

// The clip to the body outline lets the lit area, belly and highlights be plain ellipses that may
// overshoot the edge.
void Body(cairo_t* cr, const Anatomy& a) {
  const FormLook& l = a.look;
  // Two-tone shading: the shade colour everywhere, the lit colour offset up and towards the face.
  cairo_save(cr);
  BodyPath(cr, a);
  cairo_clip_preserve(cr);
  SetColor(cr, l.shade);
  cairo_fill(cr);
  EllipsePath(cr, -a.rx * 0.12, a.cy - a.ry * 0.1, a.rx * 1.0, a.ry * 0.98);
  if (a.Has(kGloss)) {
    cairo_pattern_t* g = cairo_pattern_create_linear(-a.rx, a.cy - a.ry, a.rx, a.cy + a.ry);
    const Rgb hi = Mix(l.body, pal::kWhite, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, l.body.r, l.body.g, l.body.b);
    cairo_pattern_add_color_stop_rgb(g, 1, l.shade.r, l.shade.g, l.shade.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  } else {
    SetColor(cr, l.body);
    cairo_fill(cr);
  }
  EllipsePath(cr, -a.rx * 0.2, a.cy + a.ry * 0.45, a.rx * 0.62, a.ry * 0.5);
  SetColor(cr, l.belly);
  cairo_fill(cr);
  EllipsePath(cr, -a.rx * 0.45, a.cy - a.ry * 0.6, a.rx * 0.26, a.ry * 0.16);
  SetColor(cr, pal::kWhite, 0.6);
  cairo_fill(cr);
  EllipsePath(cr, -a.rx * 0.14, a.cy - a.ry * 0.72, a.rx * 0.06, a.ry * 0.05);
  SetColor(cr, pal::kWhite, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
  // The fills have used up the path, so it is built again. The outline is stroked after the clip
  // is gone; inside it, the outer half of the line would be cut off.
  BodyPath(cr, a);
  SetColor(cr, l.line);
  cairo_set_line_width(cr, a.line_w);
  cairo_stroke(cr);
}

// Works in the posed coordinates of DrawFigure, so these marks tilt and squash with the body. The
// face looks towards negative x: speed lines and dust trail at positive x, the impact star sits in
// front. kDizzyStars is left to DrawPose, which draws it after undoing the transform.
void Effects(cairo_t* cr, const Anatomy& a, unsigned fx) {
  const double u = a.s;
  if (fx & kSpeedLines) {
    for (int i = 0; i < 3; ++i) {
      // The three lines sit at -0.5, -0.05 and 0.4 of ry around the body centre, and each is
      // shorter than the one above.
      const double y = a.cy + a.ry * (-0.5 + 0.45 * i);
      cairo_move_to(cr, a.rx * 1.05, y);
      cairo_line_to(cr, a.rx * 1.05 + u * (0.32 - 0.06 * i), y);
    }
    SetColor(cr, a.look.line, 0.55);
    cairo_set_line_width(cr, std::max(2.0, u * 0.025));
    cairo_stroke(cr);
  }
  if (fx & kImpact) {
    const double x = -a.rx * 1.0, y = a.cy + a.ry * 0.1;
    StarPath(cr, x, y, u * 0.09, u * 0.045, 8, 0.2);
    FillStroke(cr, Hex(0xfff07a), Hex(0xf08a2a), std::max(1.5, u * 0.015));
  }
  if (fx & kSweat) {
    const double x = a.rx * 0.55, y = a.TopAt(a.rx * 0.55) - u * 0.02;
    cairo_move_to(cr, x, y - u * 0.1);
    cairo_curve_to(cr, x + u * 0.06, y - u * 0.02, x + u * 0.05, y + u * 0.04, x, y + u * 0.04);
    cairo_curve_to(cr, x - u * 0.05, y + u * 0.04, x - u * 0.06, y - u * 0.02, x, y - u * 0.1);
    FillStroke(cr, Hex(0xbfe8ff), Hex(0x4a8ac0), std::max(1.5, u * 0.012));
  }
  if (fx & kCrumbs) {
    const double mx = (a.eye_front + a.eye_back) / 2 - a.eye_r * 1.6, my = a.eye_y + a.eye_r * 1.7;
    const double bits[][3] = {{-0.05, 0.02, 0.025}, {-0.11, -0.04, 0.018}, {-0.09, 0.09, 0.02}};
    for (const auto& b : bits) {
      EllipsePath(cr, mx + b[0] * u, my + b[1] * u, b[2] * u, b[2] * u * 0.8);
      FillStroke(cr, Hex(0xffe38f), Hex(0x8a5526), std::max(1.0, u * 0.01));
    }
    // Little hearts: the meal is a happy one.
    const double hx = a.TopAt(-a.rx * 0.6) - u * 0.02;
    // hx is a height, not an x position. The second heart sits further back, higher up and is
    // smaller, as if the pair were rising.
    for (int i = 0; i < 2; ++i) {
      const double x = -a.rx * (0.7 - 0.5 * i), y = hx - u * (0.06 + 0.06 * i), r = u * (0.05 - 0.012 * i);
      cairo_move_to(cr, x, y + r);
      cairo_curve_to(cr, x - r * 1.6, y - r * 0.2, x - r * 0.6, y - r * 1.5, x, y - r * 0.5);
      cairo_curve_to(cr, x + r * 0.6, y - r * 1.5, x + r * 1.6, y - r * 0.2, x, y + r);
      FillStroke(cr, Hex(0xff7f9a), Hex(0xc8456a), std::max(1.0, u * 0.01));
    }
  }
  if (fx & kDust) {
    for (int i = 0; i < 3; ++i) {
      EllipsePath(cr, a.rx * (0.9 + 0.15 * i), -u * (0.03 + 0.03 * (i % 2)), u * (0.05 - 0.01 * i),
                  u * (0.04 - 0.008 * i));
      SetColor(cr, Hex(0xe8dcc0), 0.85);
      cairo_fill(cr);
    }
  }
}

// Stars circling the head of a knocked-down creature, drawn unsquashed.
void DizzyStars(cairo_t* cr, const Anatomy& a, const PoseShape& p) {
  // Applies the squash by hand to find the lowered head: with cy -50, ry 50, s 100 and sy 0.55 the
  // result is -100 * 0.55 - 6 = -61. Tilt and shift are not considered, which fits Down, the one
  // pose with these stars, because it has neither.
  const double top = a.cy * p.sy - a.ry * p.sy - a.s * 0.06;
  const double offs[][2] = {{-0.45, 0.0}, {0.0, -0.08}, {0.45, 0.0}};
  for (const auto& o : offs) {
    StarPath(cr, a.rx * p.sx * o[0], top + a.s * o[1], a.s * 0.07, a.s * 0.03, 5);
    FillStroke(cr, Hex(0xffe35a), Hex(0xc0861a), std::max(1.2, a.s * 0.012));
  }
}

void Sparkles(cairo_t* cr, const Anatomy& a) {
  // Offsets in rx and ry from the body centre, then size in s. Each spot is drawn twice, a larger
  // yellow sparkle under a smaller white one.
  const double spots[][3] = {{-1.25, -0.9, 0.1}, {1.2, -1.2, 0.08}, {1.3, -0.3, 0.06}, {-1.2, 0.1, 0.06}};
  for (const auto& s : spots) {
    DrawSparkle(cr, a.rx * s[0], a.cy + a.ry * s[1], a.s * s[2] * 1.3, Hex(0xfff3a0));
    DrawSparkle(cr, a.rx * s[0], a.cy + a.ry * s[1], a.s * s[2] * 0.8, pal::kWhite);
  }
}

// The golden glow that marks rare and final forms at a glance.
void Aura(cairo_t* cr, const Anatomy& a) {
  // The gradient reaches zero alpha exactly at the circle's radius, so the glow has no visible
  // rim.
  const double r = std::max(a.rx, a.ry) * 1.35;
  cairo_pattern_t* g = cairo_pattern_create_radial(0, a.cy, r * 0.4, 0, a.cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.55, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.93, 0.55, 0);
  cairo_set_source(cr, g);
  EllipsePath(cr, 0, a.cy, r, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Paints from back to front, so the order decides what covers what: one foot goes under the body
// and the other over it, and the arm and effects end up on top.
void DrawFigure(cairo_t* cr, const Anatomy& a, const PoseShape& p) {
  DrawBackParts(cr, a);
  DrawFoot(cr, a, false, p.step);
  Body(cr, a);
  DrawFrontParts(cr, a);
  DrawFace(cr, a, p.eyes, p.mouth);
  DrawFoot(cr, a, true, p.step);
  DrawArm(cr, a, p.arm);
  Effects(cr, a, p.effects);
}

// The transformation picture: the creature wrapped in light, rays behind it.
void TransformGlow(cairo_t* cr, const Anatomy& a, const PoseShape& p) {
  const double cy = a.cy;
  for (int i = 0; i < 12; ++i) {
    // Twelve wedges, 30 degrees apart and 0.2 radians wide, collected in one path and filled once.
    // They extend to 1.2 s, but the gradient below has faded to nothing at 0.75 s, so their outer
    // ends never show.
    const double ang = i * std::numbers::pi / 6;
    cairo_move_to(cr, 0, cy);
    cairo_line_to(cr, a.s * 1.2 * std::cos(ang - 0.1), cy + a.s * 1.2 * std::sin(ang - 0.1));
    cairo_line_to(cr, a.s * 1.2 * std::cos(ang + 0.1), cy + a.s * 1.2 * std::sin(ang + 0.1));
    cairo_close_path(cr);
  }
  cairo_pattern_t* g = cairo_pattern_create_radial(0, cy, a.s * 0.2, 0, cy, a.s * 0.75);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.75, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.98, 0.75, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The figure is drawn into a group so that its finished alpha can serve as a mask. Painting it
  // once and then laying the pale colour through that mask tints the creature alone and leaves the
  // rays untouched. The popped pattern belongs to this function and must be destroyed.
  cairo_push_group(cr);
  DrawFigure(cr, a, p);
  cairo_pattern_t* figure = cairo_pop_group(cr);
  cairo_set_source(cr, figure);
  cairo_paint(cr);
  SetColor(cr, Hex(0xfffbe6), 0.72);
  cairo_mask(cr, figure);
  cairo_pattern_destroy(figure);
  Sparkles(cr, a);
}

// The pose drawn around the creature's ground point at the origin.
void DrawPose(cairo_t* cr, const FormLook& look, Pose pose) {
  // The pose number is used directly as a row index, so a new Pose needs its row at the same
  // position in kPoses.
  const Anatomy a(look);
  const PoseShape& p = kPoses[static_cast<int>(pose)];
  GroundShadow(cr, a, p);
  if (a.Has(kSparkles)) Aura(cr, a);
  cairo_save(cr);
  // Cairo applies these to the drawing in reverse: squash first, then tilt, then shift. Since the
  // origin is the ground point, squashing keeps the feet on the ground instead of pulling them up
  // towards the body centre.
  cairo_translate(cr, p.dx * a.s, p.dy * a.s);
  cairo_rotate(cr, p.tilt * std::numbers::pi / 180);
  cairo_scale(cr, p.sx, p.sy);
  if (pose == Pose::Trans) {
    TransformGlow(cr, a, p);
  } else {
    DrawFigure(cr, a, p);
  }
  cairo_restore(cr);
  if (p.effects & kDizzyStars) DizzyStars(cr, a, p);
  // TransformGlow already adds sparkles for every form, so Trans is skipped here.
  if (a.Has(kSparkles) && pose != Pose::Trans) Sparkles(cr, a);
}

constexpr double kFoot = 0.035;  // share of the canvas height below the baseline
constexpr double kMargin = 3;

}  // namespace

// Measured once per form from all its poses, so no pose ever leaves the canvas.
CanvasSize CanvasOf(const FormLook& look) {
  static std::mutex mutex;
  // Keyed by address, so a look must stay at its place and keep its contents once measured; a
  // different look later stored at that address would get the old size. The lock is held while
  // measuring, and the mutex is not recursive, so nothing reached from DrawPose may call CanvasOf.
  static std::map<const FormLook*, CanvasSize> cache;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(&look); it != cache.end()) return it->second;
  // No extents are given, so the surface is unbounded and records the ink wherever a pose puts it.
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(rec);
  // The transformation glow paints a group, which a recording surface measures as
  // unbounded; its rays may be cut by the canvas anyway.
  for (int p = 0; p < static_cast<int>(Pose::Trans); ++p) DrawPose(cr, look, static_cast<Pose>(p));
  cairo_destroy(cr);
  double x, y, w, h;
  cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
  cairo_surface_destroy(rec);
  // The ground point sits at mid-width, so the wider side counts twice. Ink from x -80 to 70 needs
  // 2 * (80 + 3) = 166.
  const double need_w = 2 * (std::max(-x, x + w) + kMargin);
  // Only the part above the baseline has to fit into 1 - kFoot of the height: ink reaching up to
  // -193 needs 196 / 0.965, about 203.1. With a frame_aspect of 1 that exceeds the 166 from the
  // width, and the canvas becomes 204x204.
  const double need_h = (-y + kMargin) / (1 - kFoot);
  const double height = std::max(need_h, need_w / look.frame_aspect);
  const CanvasSize size{static_cast<int>(std::ceil(height * look.frame_aspect)), static_cast<int>(std::ceil(height))};
  cache[&look] = size;
  return size;
}

void DrawCreature(cairo_t* cr, const FormLook& look, Pose pose) {
  const CanvasSize c = CanvasOf(look);
  cairo_save(cr);
  // Moves the origin to the ground point, using the same kFoot share as CanvasOf; the two must
  // agree or poses would leave the canvas.
  cairo_translate(cr, c.w / 2.0, c.h * (1 - kFoot));
  DrawPose(cr, look, pose);
  cairo_restore(cr);
}
}  // namespace artgen

namespace artgen {

void DrawCreatureInBox(cairo_t* cr, int form, Pose pose, double x, double y, double w, double h) {
  const FormLook& look = Look(form);
  const CanvasSize c = CanvasOf(look);
  // The smaller ratio keeps the whole canvas inside the box: a 200x200 canvas in a 200x100 box is
  // drawn at 0.5, centred with 50 free on each side. The canvas's lower edge rests on the box's
  // bottom, including the kFoot strip under the baseline.
  const double k = std::min(w / c.w, h / c.h);
  cairo_save(cr);
  cairo_translate(cr, x + (w - c.w * k) / 2, y + h - c.h * k);
  cairo_scale(cr, k, k);
  DrawCreature(cr, look, pose);
  cairo_restore(cr);
}

}  // namespace artgen
