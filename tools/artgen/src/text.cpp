#include "text.hpp"

#include <pango/pangocairo.h>

#include <algorithm>

namespace artgen {

namespace {

// DejaVu first so Latin gets the rounded bold; Japanese falls through to IPA Gothic.
constexpr const char* kFamily = "DejaVu Sans, IPAGothic";

PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const Box& box, double font_px, Align align) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(kFamily);
  pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_font_description_set_absolute_size(font, font_px * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_width(layout, static_cast<int>(box.w * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_alignment(layout, align == Align::Left    ? PANGO_ALIGN_LEFT
                                     : align == Align::Right ? PANGO_ALIGN_RIGHT
                                                             : PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

// A word too long for the line overflows the width instead of breaking, so
// measuring the logical extents tells whether the size has to shrink.
// The text must keep exactly its own lines.
bool Fits(PangoLayout* layout, const Box& box, int lines) {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  if (lines > 0 && pango_layout_get_line_count(layout) > lines) return false;
  return logical.width <= box.w + 0.5 && logical.height <= box.h + 0.5;
}

}  // namespace

double DrawText(cairo_t* cr, const std::string& text, const Box& box, double font_px, const Ink& ink,
                Align align, bool vertical_center) {
  double size = font_px;
  // Lines are broken by hand where the text wants them; the size shrinks instead of wrapping.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  PangoLayout* layout = MakeLayout(cr, text, box, size, align);
  while (!Fits(layout, box, lines) && size > 4) {
    g_object_unref(layout);
    size *= 0.94;
    layout = MakeLayout(cr, text, box, size, align);
  }
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  const double y = vertical_center ? box.y + (box.h - logical.height) / 2.0 - logical.y : box.y;
  cairo_save(cr);
  cairo_move_to(cr, box.x, y);
  pango_cairo_layout_path(cr, layout);
  if (ink.outline > 0) {
    SetColor(cr, ink.outline_color);
    cairo_set_line_width(cr, ink.outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, ink.fill);
  cairo_fill(cr);
  cairo_restore(cr);
  g_object_unref(layout);
  return size;
}

}  // namespace artgen
