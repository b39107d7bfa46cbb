#pragma once
// A transparent ARGB drawing surface and its Cairo context, freed together.
#include <cairo.h>

namespace artgen {

class Canvas {
public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A downscaled copy of `source` no larger than max_side, for the contact sheets.
cairo_surface_t* MakeThumbnail(cairo_surface_t* source, int max_side);

}  // namespace artgen
