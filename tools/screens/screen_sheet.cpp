// screen-sheet OUT.png TITLE LABEL=SHOT.png...: one review sheet of screenshots,
// each scaled to a common thumbnail height with its label under it, in rows.
// A screenshot that cannot be read is a one-line error and exit 1; nothing is written.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 8;
constexpr int kThumbHeight = 560;  // a 9:16 screen is 315 wide at this height
constexpr int kGap = 16;
constexpr int kLabel = 44;
constexpr int kTitle = 64;

struct Shot {
  std::string label;
  cairo_surface_t* image;
};

void Text(cairo_t* cr, const std::string& text, double x, double y, double w, double px) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans, IPAGothic");
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: screen-sheet OUT.png TITLE LABEL=SHOT.png...\n");
    return 2;
  }
  std::vector<Shot> shots;
  int exit_code = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "screen-sheet: %s is not LABEL=FILE\n", argv[i]);
      return 2;
    }
    cairo_surface_t* image = cairo_image_surface_create_from_png(arg.substr(eq + 1).c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "screen-sheet: cannot read %s\n", arg.substr(eq + 1).c_str());
      cairo_surface_destroy(image);
      exit_code = 1;
      continue;
    }
    shots.push_back({arg.substr(0, eq), image});
  }
  if (exit_code != 0) {
    for (Shot& s : shots) cairo_surface_destroy(s.image);
    return exit_code;
  }
  int widest = 1;
  for (const Shot& s : shots) {
    const double k = static_cast<double>(kThumbHeight) / cairo_image_surface_get_height(s.image);
    widest = std::max(widest, static_cast<int>(std::lround(cairo_image_surface_get_width(s.image) * k)));
  }
  const int cell_w = widest + kGap, cell_h = kThumbHeight + kLabel + kGap;
  const int columns = std::min<int>(kColumns, static_cast<int>(shots.size()));
  const int rows = static_cast<int>((shots.size() + kColumns - 1) / kColumns);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kGap + columns * cell_w, kTitle + rows * cell_h);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.93, 0.91, 0.87);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
  Text(cr, argv[2], kGap, 14, columns * cell_w, 32);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const double x = kGap + static_cast<double>(i % kColumns) * cell_w;
    const double y = kTitle + static_cast<double>(i / kColumns) * cell_h;
    const double k = static_cast<double>(kThumbHeight) / cairo_image_surface_get_height(shots[i].image);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, shots[i].image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    Text(cr, shots[i].label, x, y + kThumbHeight + 6, widest, 22);
    cairo_surface_destroy(shots[i].image);
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet);
  const cairo_status_t written = cairo_surface_write_to_png(sheet, argv[1]);
  cairo_surface_destroy(sheet);
  if (written != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "screen-sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
