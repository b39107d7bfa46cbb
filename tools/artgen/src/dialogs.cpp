// Dialog pictures of the main screen. Their buttons are painted exactly over
// the tap rectangles the HUD hit-tests, so what the player sees is what counts.
#include <algorithm>
#include <cmath>
#include <string>

#include "creature_draw.hpp"
#include "generators.hpp"
#include "icons.hpp"
#include "strings.hpp"
#include "text.hpp"

namespace artgen {

namespace {

// Spacing unit of the HUD on the reference 1080 x 1920 screen (screen height / 80),
// in design pixels of the 640-wide layout.
constexpr double kPad = (1920.0 / 80) / (1080.0 / 640);

// A tap rectangle as fractions of its dialog picture.
struct Spot {
  double fx, fy, fw, fh;
};

// Question dialog, 400.8 x 262.8: both buttons 124.8 x 70.8, top at 0.6 of the
// height; "yes" starts 1.2 button widths left of the screen centre, "no" 2 pads right of it.
constexpr double kQueryW = 400.8, kQueryH = 262.8, kQueryBtnW = 124.8, kQueryBtnH = 70.8;
constexpr Spot kQueryYes{(kQueryW / 2 - 1.2 * kQueryBtnW) / kQueryW, 0.6, kQueryBtnW / kQueryW, kQueryBtnH / kQueryH};
constexpr Spot kQueryNo{(kQueryW / 2 + 2 * kPad) / kQueryW, 0.6, kQueryBtnW / kQueryW, kQueryBtnH / kQueryH};

// Review prompt, 391 x 246: three buttons 0.266 x 0.44 of the panel at 0.45 of its
// height; yes 1.6 widths left of centre, no centred, refuse right beside it.
constexpr double kRevBtn = 0.266;
constexpr Spot kReviewYes{0.5 - 1.6 * kRevBtn, 0.45, kRevBtn, 0.44};
constexpr Spot kReviewNo{0.5 - 0.5 * kRevBtn, 0.45, kRevBtn, 0.44};
constexpr Spot kReviewRefuse{0.5 + 0.5 * kRevBtn, 0.45, kRevBtn, 0.44};

// Reward prompt, 568 x 480: its buttons take their size from the review panel
// (0.55 x 391 by 0.3 x 246), top at 0.7; "no" at 0.1 of the width, "yes" at 0.5.
constexpr double kRewardW = 568, kRewardH = 480;
constexpr Spot kRewardNo{0.1, 0.7, 0.55 * 391 / kRewardW, 0.3 * 246 / kRewardH};
constexpr Spot kRewardYes{0.5, 0.7, 0.55 * 391 / kRewardW, 0.3 * 246 / kRewardH};

// Cross-promotion panel, 560 x 299.6: the close square is 0.15 of the width, bottom-left.
constexpr double kPromoW = 560, kPromoH = 299.6;
constexpr Spot kPromoClose{0, 1 - 0.15 * kPromoW / kPromoH, 0.15, 0.15 * kPromoW / kPromoH};

Box At(const Box& whole, const Spot& s) { return whole.Part(s.fx, s.fy, s.fw, s.fh); }

// The visible button sits a hair inside its tap rectangle.
void Button(cairo_t* cr, const Box& panel, const Spot& s, Rgb color, const char* label) {
  const Box hit = At(panel, s);
  const double in = hit.h * 0.06;
  const Box b{hit.x + in, hit.y + in, hit.w - 2 * in, hit.h - 2 * in};
  DrawButton(cr, b, color, label, b.h * 0.42);
}

struct Question {
  const char* name;
  const Words& text;
  const Words& yes;
  const Words& no;
  int yes_form, no_form;  // little creatures beside the answers, -1 for none
};

const Question kQuestions[] = {
    {"query_first", txt::kFirstQuery, txt::kFirstYes, txt::kFirstNo, 9, 1},
    {"query_last", txt::kLastQuery, txt::kLastYes, txt::kLastNo, -1, -1},
    {"query_retry", txt::kRetryQuery, txt::kRetryYes, txt::kRetryNo, -1, -1},
};

void AddQuestion(Pack& pack, const Question& q, Lang lang) {
  Canvas c(UiPixels(kQueryW), UiPixels(kQueryH));
  cairo_t* cr = c.cr();
  const Box p{0, 0, double(c.width()), double(c.height())};
  DrawPanel(cr, p, p.h * 0.12);
  DrawParagraph(cr, q.text(lang), p.Part(0.08, 0.09, 0.84, 0.39), p.h * 0.085, {pal::kInk});
  DrawText(cr, txt::kTwoTaps(lang), p.Part(0.08, 0.485, 0.84, 0.1), p.h * 0.08, {Hex(0xa0683a)});
  Button(cr, p, kQueryYes, pal::kYes, q.yes(lang));
  Button(cr, p, kQueryNo, q.yes_form >= 0 ? pal::kOrange : pal::kNo, q.no(lang));
  if (q.yes_form >= 0) {
    // The two creature lines peek over their buttons.
    const Box y = At(p, kQueryYes), n = At(p, kQueryNo);
    DrawCreatureInBox(cr, q.yes_form, Pose::Stay1, y.x - y.h * 0.55, y.y - y.h * 0.6, y.h * 0.8, y.h * 0.95);
    DrawCreatureInBox(cr, q.no_form, Pose::Stay1, n.right() - y.h * 0.3, n.y - y.h * 0.6, y.h * 0.8, y.h * 0.95);
  }
  pack.AddImage(std::string("img/a_query") + Suffix(lang) + "/" + q.name, "dialogs", c);
}

void AddGuide(Pack& pack, Lang lang) {
  Canvas c(UiPixels(330), UiPixels(119));
  cairo_t* cr = c.cr();
  const Box p{0, 0, double(c.width()), double(c.height())};
  DrawPanel(cr, p, p.h * 0.2);
  DrawCreatureInBox(cr, 0, Pose::Walk1, p.w * 0.04, p.h * 0.2, p.w * 0.13, p.h * 0.6);
  DrawParagraph(cr, txt::kGuide(lang), p.Part(0.18, 0.1, 0.76, 0.8), p.h * 0.17, {pal::kInk});
  pack.AddImage(std::string("img/game_desc") + Suffix(lang), "dialogs", c);
}

void AddReview(Pack& pack, Lang lang) {
  Canvas c(UiPixels(391), UiPixels(246));
  cairo_t* cr = c.cr();
  const Box p{0, 0, double(c.width()), double(c.height())};
  DrawPanel(cr, p, p.h * 0.12);
  DrawGlyph(cr, Glyph::Star, p.Part(0.06, 0.08, 0.12, 0.3), pal::kGold);
  DrawParagraph(cr, txt::kReview(lang), p.Part(0.19, 0.1, 0.74, 0.32), p.h * 0.085, {pal::kInk});
  // The tap areas of "no" and "never" touch while "yes" stands apart: the buttons drawn in
  // them keep one gap and one width, each inside its own area, and one label size.
  const struct { const Spot& hit; Rgb color; const char* label; } buttons[] = {
      {kReviewYes, pal::kYes, txt::kReviewYes(lang)},
      {kReviewNo, pal::kBlue, txt::kReviewNo(lang)},
      {kReviewRefuse, pal::kGrey, txt::kReviewNever(lang)}};
  const double gap = 0.035, w = kRevBtn - gap / 2, first = kReviewRefuse.fx + gap / 2 - 2 * (w + gap);
  double label = 0;
  for (int pass = 0; pass < 2; ++pass) {
    Canvas scratch(c.width(), c.height());
    for (int i = 0; i < 3; ++i) {
      const Box hit = At(p, buttons[i].hit);
      const double in = hit.h * 0.06;
      const Box b{p.w * (first + i * (w + gap)), hit.y + in, p.w * w, hit.h - 2 * in};
      const double used = DrawButton(pass == 0 ? scratch.cr() : cr, b, buttons[i].color, buttons[i].label,
                                     pass == 0 ? b.h * 0.42 : label);
      if (pass == 0) label = i == 0 ? used : std::min(label, used);
    }
  }
  pack.AddImage(std::string("img/review_desc") + Suffix(lang), "dialogs", c);
}

// The promoted game's own app icon: a fluffy flower growing from a mossy mound.
void DrawAppIcon(cairo_t* cr, const Box& b) {
  const double r = b.w * 0.22;
  RoundRectPath(cr, b, r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.bottom());
  cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.93, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.9, 0.96);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_clip(cr);
  EllipsePath(cr, b.cx(), b.bottom() + b.h * 0.08, b.w * 0.7, b.h * 0.36);
  FillStroke(cr, Hex(0x7cc65a), pal::kInk, b.w * 0.03);
  for (int i = 0; i < 5; ++i) {
    EllipsePath(cr, b.x + b.w * (0.15 + 0.18 * i), b.bottom() - b.h * 0.2, b.w * 0.11, b.h * 0.08);
    SetColor(cr, Hex(0x9be07a));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_move_to(cr, b.cx(), b.bottom() - b.h * 0.24);
  cairo_curve_to(cr, b.cx() - b.w * 0.05, b.y + b.h * 0.6, b.cx() + b.w * 0.04, b.y + b.h * 0.5, b.cx(), b.y + b.h * 0.42);
  SetColor(cr, Hex(0x3f8a2a));
  cairo_set_line_width(cr, b.w * 0.045);
  cairo_stroke(cr);
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, b.cx() + side * b.w * 0.1, b.y + b.h * 0.6);
    cairo_rotate(cr, side * -0.6);
    EllipsePath(cr, 0, 0, b.w * 0.1, b.h * 0.05);
    cairo_restore(cr);
    FillStroke(cr, Hex(0x8fd16a), pal::kInk, b.w * 0.02);
  }
  // The fluffy bloom: puffs round a golden heart.
  const double fx = b.cx(), fy = b.y + b.h * 0.34;
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * 3.14159265 / 7;
    EllipsePath(cr, fx + std::cos(a) * b.w * 0.14, fy + std::sin(a) * b.w * 0.14, b.w * 0.1, b.w * 0.1);
    FillStroke(cr, Hex(0xffb6d2), pal::kInk, b.w * 0.02);
  }
  EllipsePath(cr, fx, fy, b.w * 0.1, b.w * 0.1);
  FillStroke(cr, pal::kGold, pal::kInk, b.w * 0.02);
  DrawSparkle(cr, b.x + b.w * 0.8, b.y + b.h * 0.18, b.w * 0.07, pal::kWhite);
  RoundRectPath(cr, b, r);
  SetColor(cr, pal::kInk);
  cairo_set_line_width(cr, b.w * 0.035);
  cairo_stroke(cr);
  RoundRectPath(cr, {b.x + b.w * 0.12, b.y + b.h * 0.06, b.w * 0.76, b.h * 0.16}, b.h * 0.08);
  SetColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
}

void AddPromo(Pack& pack, Lang lang) {
  Canvas c(UiPixels(kPromoW), UiPixels(kPromoH));
  cairo_t* cr = c.cr();
  const Box p{0, 0, double(c.width()), double(c.height())};
  DrawPanel(cr, p, p.h * 0.1, Hex(0xf4ffe8));
  DrawText(cr, txt::kPromoTitle(lang), p.Part(0.08, 0.1, 0.84, 0.13), p.h * 0.1, {Hex(0x3f7a24)});
  const double side = p.h * 0.42;
  DrawAppIcon(cr, {p.w * 0.07, p.h * 0.25, side, side});
  DrawParagraph(cr, txt::kPromoBody(lang), p.Part(0.33, 0.25, 0.6, 0.42), p.h * 0.075, {pal::kInk});
  DrawText(cr, txt::kPromoTap(lang), p.Part(0.2, 0.75, 0.72, 0.12), p.h * 0.075, {Hex(0x3f7a24)});
  const Box close = At(p, kPromoClose);
  DrawIconDisc(cr, close.Inset(close.w * 0.12), pal::kNo, Glyph::Cross);
  pack.AddImage(std::string("img/tobrel_desc") + Suffix(lang), "dialogs", c);
}

void AddRewardPrompt(Pack& pack, Lang lang) {
  Canvas c(UiPixels(kRewardW), UiPixels(kRewardH));
  cairo_t* cr = c.cr();
  const Box p{0, 0, double(c.width()), double(c.height())};
  DrawPanel(cr, p, p.h * 0.08);
  DrawText(cr, txt::kRewardTitle(lang), p.Part(0.08, 0.08, 0.84, 0.09), p.h * 0.06, {pal::kInk});
  const Box screen = p.Part(0.3, 0.18, 0.4, 0.27);
  RoundRectPath(cr, screen, screen.h * 0.15);
  FillStroke(cr, Hex(0xcfeefc), pal::kInk, 4);
  for (int i = 0; i < 3; ++i)
    DrawCreatureInBox(cr, 0, Pose::Walk1, screen.x + screen.w * (0.05 + 0.3 * i), screen.y + screen.h * 0.2,
                      screen.w * 0.3, screen.h * 0.72);
  DrawIconDisc(cr, p.Part(0.66, 0.14, 0.14, 0.14 * kRewardW / kRewardH), pal::kNo, Glyph::Play);
  DrawParagraph(cr, txt::kRewardBody(lang), p.Part(0.07, 0.47, 0.86, 0.21), p.h * 0.05, {pal::kInk});
  Button(cr, p, kRewardNo, pal::kGrey, txt::kRewardNo(lang));
  Button(cr, p, kRewardYes, pal::kYes, txt::kRewardYes(lang));
  pack.AddImage(std::string("img/rewardvideo") + Suffix(lang), "dialogs", c);
}

void AddRewardIcon(Pack& pack, Lang lang) {
  Canvas c(UiPixels(100), UiPixels(100));
  cairo_t* cr = c.cr();
  const Box p{0, 0, double(c.width()), double(c.height())};
  DrawIconDisc(cr, p.Part(0.08, 0.0, 0.84, 0.84), pal::kNo, Glyph::Play);
  const Box ribbon = p.Part(0.02, 0.66, 0.96, 0.3);
  RoundRectPath(cr, ribbon, ribbon.h * 0.45);
  FillStroke(cr, pal::kGold, pal::kInk, 3);
  DrawText(cr, txt::kRewardIcon(lang), ribbon.Inset(ribbon.h * 0.08), ribbon.h * 0.6, {pal::kWhite, 3, pal::kInk});
  pack.AddImage(std::string("img/bt_reward") + Suffix(lang), "dialogs", c);
}

// The ending percentage label: white digits land on its dark slot at 0.65 to
// 0.87 of the width (three 15.3-wide cells); the slot reaches on under the per-cent
// sign, so the number and its sign sit in one well.
void AddEndingPer(Pack& pack, Lang lang) {
  Canvas c(UiPixels(212), UiPixels(30));
  cairo_t* cr = c.cr();
  const Box p{0, 0, double(c.width()), double(c.height())};
  RoundRectPath(cr, p.Inset(2), p.h / 2);
  FillStroke(cr, Hex(0xa0643c), pal::kInk, 3);
  RoundRectPath(cr, p.Part(0.635, 0.12, 0.34, 0.76), p.h * 0.3);
  SetColor(cr, Hex(0x6b3f22));
  cairo_fill(cr);
  DrawText(cr, txt::kEndingPer(lang), p.Part(0.05, 0.1, 0.56, 0.8), p.h * 0.62, {pal::kWhite, 2.5, pal::kInk});
  DrawText(cr, "%", p.Part(0.87, 0.14, 0.098, 0.72), p.h * 0.56, {pal::kWhite, 2.5, pal::kInk});
  pack.AddImage(std::string("img/ending_per") + Suffix(lang), "dialogs", c);
}

// Laid over an answer's tap rectangle after its first tap: the painted button
// looks pushed in, with a golden rim, until the second tap.
void AddPressed(Pack& pack) {
  Canvas c(UiPixels(kQueryBtnW), UiPixels(kQueryBtnH));
  cairo_t* cr = c.cr();
  const Box hit{0, 0, double(c.width()), double(c.height())};
  const double in = hit.h * 0.06;
  const Box b{hit.x + in, hit.y + in, hit.w - 2 * in, hit.h - 2 * in};
  RoundRectPath(cr, b, b.h * 0.32);
  SetColor(cr, pal::kInk, 0.28);
  cairo_fill_preserve(cr);
  SetColor(cr, pal::kGold);
  cairo_set_line_width(cr, in * 1.6);
  cairo_stroke(cr);
  RoundRectPath(cr, b.Inset(in * 1.2), b.h * 0.26);
  SetColor(cr, pal::kWhite, 0.8);
  cairo_set_line_width(cr, in * 0.5);
  cairo_stroke(cr);
  pack.AddImage("img/a_query/query_pressed", "dialogs", c);
}

}  // namespace

void AddDialogs(Pack& pack) {
  AddPressed(pack);
  for (Lang lang : kAllLangs) {
    for (const Question& q : kQuestions) AddQuestion(pack, q, lang);
    AddGuide(pack, lang);
    AddEndingPer(pack, lang);
  }
  for (Lang lang : kJaEnLangs) {
    AddReview(pack, lang);
    AddPromo(pack, lang);
    AddRewardPrompt(pack, lang);
    AddRewardIcon(pack, lang);
  }
}

}  // namespace artgen
