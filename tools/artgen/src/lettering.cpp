// Comic sound words shown beside the creature while it walks, strikes and eats.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "generators.hpp"
#include "style.hpp"
#include "text.hpp"

namespace artgen {

namespace {

struct SoundWord {
  Words text;
  unsigned color;
  double tilt;  // degrees
};

// Index 0 is the empty lettering; 1..27 follow the names pucco_se_01..27.
// clang-format off
const SoundWord kWords[] = {
  {{"", "", ""}, 0, 0},
  {{"もぐもぐ", "Munch!", "¡Ñam ñam!"}, 0xffb347, -6},
  {{"ポカッ", "Bonk!", "¡Pum!"}, 0xff6b5a, -8},
  {{"ドスン", "Thud!", "¡Plaf!"}, 0xff8a3d, 6},
  {{"バシッ", "Whack!", "¡Zas!"}, 0xff5a7a, -10},
  {{"ガツガツ", "Gobble!", "¡Glotón!"}, 0xffa03d, -5},
  {{"ズシン", "Stomp!", "¡Bum!"}, 0xc98a4a, 4},
  {{"ドーン", "BOOM!", "¡BUM!"}, 0xff4f3d, -8},
  {{"ノッシノッシ", "Thump thump", "Pom pom"}, 0xd89a5a, 3},
  {{"ぷにっ", "Squish!", "¡Plof!"}, 0xff9ac8, -6},
  {{"ピシッ", "Swish!", "¡Fiu!"}, 0x5ab8ff, -8},
  {{"シュッ", "Zip!", "¡Zum!"}, 0x4ad0e0, 8},
  {{"るんるん", "La la la", "Tralará"}, 0x8fd16a, -4},
  {{"ぱくっ", "Chomp!", "¡Ñam!"}, 0x6ac0ff, -7},
  {{"ちゅるちゅる", "Slurp!", "¡Sorbe!"}, 0x5ad6c8, 5},
  {{"ビシィッ", "Zap!", "¡Zap!"}, 0x6a8cff, -9},
  {{"ごくん", "Gulp!", "¡Glup!"}, 0x7aa8ff, 6},
  {{"ばりばり", "Crunch!", "¡Crac crac!"}, 0x8a7aff, -5},
  {{"ズバッ", "Slash!", "¡Tajo!"}, 0x5a6aff, -10},
  {{"ピカッ", "Flash!", "¡Destello!"}, 0xffe04a, 7},
  {{"ゴゴゴ", "Rumble…", "Rum rum…"}, 0x8a6ad8, 0},
  {{"ズドーン", "KABOOM!", "¡PUMBA!"}, 0x6a4aff, -8},
  {{"ブンッ", "Whoosh!", "¡Zuum!"}, 0x5ac8a0, 6},
  {{"キラッ", "Twinkle!", "¡Chispa!"}, 0xffd23a, -7},
  {{"はむはむ", "Nom nom", "Ñam ñam"}, 0xff9ab9, 4},
  {{"うまうま", "Yum yum!", "¡Qué rico!"}, 0xff7fa8, -5},
  {{"ふわ〜ん", "Floaty~", "Flota~"}, 0xa89aff, 5},
  {{"コロコロ", "Roll roll", "Rueda rueda"}, 0xf5c53e, -6},
};
// clang-format on

constexpr int kWidth = 520;
constexpr int kHeight = 250;
constexpr double kMargin = 18;  // room for the white rim
// The smallest the field shows a lettering sprite: 1.2 screen pixels per sprite pixel on the
// 1080 x 1920 screen, times the smallest lettering scale in use (0.4) and creature scale (0.75).
constexpr double kShown = 1.2 * 0.4 * 0.75;

// The word's bounds once tilted, for fitting it into the canvas.
void TiltedSize(const PangoRectangle& ink, double tilt, double& w, double& h) {
  const double a = std::fabs(tilt * std::numbers::pi / 180);
  w = ink.width * std::cos(a) + ink.height * std::sin(a);
  h = ink.width * std::sin(a) + ink.height * std::cos(a);
}

void DrawWord(cairo_t* cr, const SoundWord& w, Lang lang) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans, IPAGothic");
  pango_font_description_set_weight(font, PANGO_WEIGHT_HEAVY);
  const double least = kMinShownPx / kShown;
  const double room_w = kWidth - 2 * kMargin, room_h = kHeight - 2 * kMargin;
  double size = least * 1.25;
  pango_layout_set_text(layout, w.text(lang), -1);
  // A long word may take two lines, broken between its words.
  pango_layout_set_width(layout, static_cast<int>(room_w * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  PangoRectangle ink;
  double tw = 0, th = 0;
  for (;;) {
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    TiltedSize(ink, w.tilt, tw, th);
    const bool fits = tw <= room_w && th <= room_h && pango_layout_get_line_count(layout) <= 2;
    if (fits) break;
    if (size <= least) {
      TextFault(w.text(lang), "the lettering does not fit its sprite at 32 px shown");
      break;
    }
    size = std::max(size * 0.94, least);
  }
  pango_font_description_free(font);
  cairo_translate(cr, kWidth / 2.0, kHeight / 2.0);
  cairo_rotate(cr, w.tilt * std::numbers::pi / 180);
  cairo_move_to(cr, -ink.x - ink.width / 2.0, -ink.y - ink.height / 2.0);
  pango_cairo_layout_path(cr, layout);
  g_object_unref(layout);
  const Rgb c = Hex(w.color);
  const double line = size * 0.1;
  SetColor(cr, pal::kWhite);
  cairo_set_line_width(cr, line * 3.2);
  cairo_stroke_preserve(cr);
  SetColor(cr, Mix(c, pal::kInk, 0.75));
  cairo_set_line_width(cr, line * 1.4);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -ink.height / 2.0, 0, ink.height / 2.0);
  const Rgb top = Mix(c, pal::kWhite, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.85, c.g * 0.85, c.b * 0.85);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

void AddLettering(Pack& pack) {
  for (Lang lang : kAllLangs) {
    const std::string folder = std::string("img/a_pucco_se") + Suffix(lang) + "/pucco_se_";
    // The empty lettering: a tiny fully transparent sprite.
    pack.AddImage(folder + "00", "lettering", Canvas(8, 8));
    for (int i = 1; i < static_cast<int>(std::size(kWords)); ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%02d", i);
      Canvas canvas(kWidth, kHeight);
      DrawWord(canvas.cr(), kWords[i], lang);
      pack.AddImage(folder + name, "lettering", canvas);
    }
  }
}

}  // namespace artgen
