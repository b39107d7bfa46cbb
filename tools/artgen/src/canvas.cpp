/*
 * Ties a Cairo surface to its context for drawing and makes reduced copies of finished surfaces.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// The context goes first because it draws on the surface.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// The caller owns the result and must destroy it. A 1000x500 source with max_side 250 gives
// 250x125; a smaller source keeps its size.
cairo_surface_t* MakeThumbnail(cairo_surface_t* source, int max_side) {
  const int w = cairo_image_surface_get_width(source);
  const int h = cairo_image_surface_get_height(source);
  const double k = std::min(1.0, static_cast<double>(max_side) / std::max(w, h));
  // Rounding could take a very thin side to 0, so each side stays at least 1.
  const int tw = std::max(1, static_cast<int>(std::lround(w * k)));
  const int th = std::max(1, static_cast<int>(std::lround(h * k)));
  cairo_surface_t* thumb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
  cairo_t* cr = cairo_create(thumb);
  cairo_scale(cr, static_cast<double>(tw) / w, static_cast<double>(th) / h);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  return thumb;
}

}  // namespace artgen
