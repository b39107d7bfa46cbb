// Main-screen pieces: gauge parts, gauge labels and the round HUD icons.
#include <string>

#include "generators.hpp"
#include "icons.hpp"
#include "text.hpp"

namespace artgen {

namespace {

// Gauge pictures are stretched over 178 x 26 (experience, rival) and
// 106.8 x 26 (power) design pixels; they are drawn for the longer one.
constexpr double kGaugeW = 178, kGaugeH = 26;

Box Full(const Canvas& c) { return {0, 0, double(c.width()), double(c.height())}; }

void Track(cairo_t* cr, const Box& b) {
  RoundRectPath(cr, b.Inset(b.h * 0.08), b.h * 0.42);
  SetColor(cr, Hex(0x6b4a36));
  cairo_fill(cr);
  RoundRectPath(cr, b.Inset(b.h * 0.18), b.h * 0.32);
  SetColor(cr, Hex(0x4a3024));
  cairo_fill(cr);
}

// The fill is stretched sideways only, so it carries a vertical gradient alone.
void FillBand(cairo_t* cr, const Box& b, Rgb color) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.bottom());
  const Rgb hi = Mix(color, pal::kWhite, 0.55);
  const Rgb lo = Mix(color, pal::kInk, 0.2);
  cairo_pattern_add_color_stop_rgb(g, 0.15, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, color.r, color.g, color.b);
  cairo_pattern_add_color_stop_rgb(g, 0.85, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Frame(cairo_t* cr, const Box& b, Rgb rim) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundRectPath(cr, b.Inset(1), b.h * 0.48);
  RoundRectPath(cr, b.Inset(b.h * 0.18), b.h * 0.32);
  SetColor(cr, rim);
  cairo_fill_preserve(cr);
  SetColor(cr, pal::kInk);
  cairo_set_line_width(cr, b.h * 0.06);
  cairo_stroke(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RoundRectPath(cr, {b.x + b.h * 0.35, b.y + b.h * 0.24, b.w - b.h * 0.7, b.h * 0.14}, b.h * 0.07);
  SetColor(cr, pal::kWhite, 0.45);
  cairo_fill(cr);
}

void AddGauge(Pack& pack, const std::string& name, Rgb rim, Rgb full) {
  const std::string path = "img/a_gauge/" + name;
  {
    Canvas c(UiPixels(kGaugeW), UiPixels(kGaugeH));
    Frame(c.cr(), Full(c), rim);
    pack.AddImage(path + "_gauge_front", "gui", c);
  }
  Canvas c(UiPixels(kGaugeW), UiPixels(kGaugeH));
  const Box b = Full(c);
  Track(c.cr(), b);
  RoundRectPath(c.cr(), b.Inset(b.h * 0.18), b.h * 0.32);
  FillBand(c.cr(), b, full);
  Frame(c.cr(), b, rim);
  DrawText(c.cr(), "MAX!", b.Inset(b.h * 0.16), b.h * 0.62, {pal::kWhite, b.h * 0.07, pal::kInk});
  pack.AddImage(path + "_gauge_max", "gui", c);
}

// The gauges' labels are too small a frame for a word a phone can read: a glyph names them.
void AddLabel(Pack& pack, const std::string& path, double w, double h, Glyph glyph, Rgb color) {
  Canvas c(UiPixels(w), UiPixels(h));
  const Box b{0, 0, double(c.width()), double(c.height())};
  RoundRectPath(c.cr(), b.Inset(2), b.h / 2);
  FillStroke(c.cr(), color, pal::kInk, 3);
  DrawGlyph(c.cr(), glyph, {b.cx() - b.h * 0.5, b.y, b.h, b.h});
  pack.AddImage(path, "gui", c);
}

// The narrowest HUD rectangle (the review icon, 58.5 design pixels) sets every disc.
constexpr double kIconDisc = 58;

struct Icon {
  const char* path;
  double w, h;  // design pixels of the HUD slot
  Rgb disc;
  Glyph glyph;
};

const Icon kIcons[] = {
    {"img/icon_status", 90, 90, pal::kOrange, Glyph::Book},
    {"img/icon_retry", 90, 90, pal::kYes, Glyph::Retry},
    {"img/review_icon", 58.5, 76.5, pal::kGold, Glyph::Star},
    {"img/icon_tobrel", 71.25, 83.25, Hex(0x9fdc7c), Glyph::Flower},
    {"img/twitter", 82, 68, pal::kBlue, Glyph::Share},
    {"img/icon_vol_on", 82, 68, Hex(0x8fc8e8), Glyph::SpeakerOn},
    {"img/icon_vol_off", 82, 68, pal::kGrey, Glyph::SpeakerOff},
};

}  // namespace

void AddHud(Pack& pack) {
  {
    Canvas c(UiPixels(kGaugeW), UiPixels(kGaugeH));
    Track(c.cr(), Full(c));
    pack.AddImage("img/a_gauge/any_gauge_back", "gui", c);
  }
  {
    Canvas c(64, UiPixels(kGaugeH));
    const Box b = Full(c);
    cairo_rectangle(c.cr(), 0, b.h * 0.18, b.w, b.h * 0.64);
    FillBand(c.cr(), {0, b.h * 0.18, b.w, b.h * 0.64}, pal::kLeaf);
    pack.AddImage("img/a_gauge/any_gauge", "gui", c);
  }
  {
    // Left cap: the rounded start of the fill, one tenth of the bar.
    Canvas c(UiPixels(kGaugeW * 0.1), UiPixels(kGaugeH));
    const Box b = Full(c);
    RoundRectPath(c.cr(), {b.h * 0.18, b.h * 0.18, b.w * 2, b.h * 0.64}, b.h * 0.32);
    FillBand(c.cr(), {0, b.h * 0.18, b.w, b.h * 0.64}, pal::kLeaf);
    pack.AddImage("img/a_gauge/any_gauge_l", "gui", c);
  }
  AddGauge(pack, "any", Hex(0xffd98a), pal::kGold);
  AddGauge(pack, "power", Hex(0xffa07a), Hex(0xff6b5a));
  AddGauge(pack, "enemy", Hex(0xc8a8f0), Hex(0x9a6ae0));
  AddLabel(pack, "img/a_gauge/energy_str", 37, 18, Glyph::Sprout, pal::kOrange);
  AddLabel(pack, "img/a_gauge/power_str", 65, 18, Glyph::Bolt, Hex(0xf26b5a));
  AddLabel(pack, "img/a_gauge/enemy_str", 65, 18, Glyph::Horns, Hex(0x9a6ae0));
  for (const Icon& icon : kIcons) {
    // One disc size for the whole row, standing on the rectangles' common bottom line.
    Canvas c(UiPixels(icon.w), UiPixels(icon.h));
    const double d = UiPixels(kIconDisc);
    DrawIconDisc(c.cr(), {(c.width() - d) / 2, c.height() - d - UiPixels(2), d, d}, icon.disc, icon.glyph);
    pack.AddImage(icon.path, "gui", c);
  }
  {
    // The "none" mark stands in for a locked rare form's numbers and class.
    Canvas c(UiPixels(22.1), UiPixels(36.4));
    DrawText(c.cr(), "?", Full(c).Inset(2), c.height() * 0.9, {pal::kWhite, 4, pal::kInk});
    pack.AddImage("img/none", "gui", c);
  }
}

}  // namespace artgen
