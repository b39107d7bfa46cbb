/*
 * Lays out the thumbnails of a pack as labelled tiles and writes them as numbered PNG pages, group
 * by group. WriteContactSheets first sorts the thumbnails into groups, then cuts each group into
 * pages and has Tile place each picture on a checkerboard, which makes transparent areas visible.
 * Each page gets its own Canvas, which is freed before the next one starts.
 */
#include "contact_sheet.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "text.hpp"

namespace artgen {

namespace {

// The label strip is part of the cell: a 250 cell leaves 240x200 for the picture. A full page
// measures 2000x1550.
constexpr int kColumns = 8;
constexpr int kRows = 6;
constexpr int kCell = 250;
constexpr int kLabel = 40;
constexpr int kTitle = 50;

void Checkerboard(cairo_t* cr, const Box& b) {
  const double step = 12;
  cairo_save(cr);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_clip(cr);
  for (double y = b.y; y < b.bottom(); y += step)
    for (double x = b.x; x < b.right(); x += step) {
      // Column plus row number decides the colour, so neighbouring squares always differ.
      const bool dark = (static_cast<int>((x - b.x) / step) + static_cast<int>((y - b.y) / step)) % 2;
      cairo_rectangle(cr, x, y, step, step);
      SetColor(cr, dark ? Hex(0xd8d8d8) : Hex(0xf2f2f2));
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

void Tile(cairo_t* cr, const Thumb& t, double x, double y) {
  const Box area{x + 5, y + 5, kCell - 10.0, kCell - kLabel - 10.0};
  Checkerboard(cr, area);
  const int tw = cairo_image_surface_get_width(t.image);
  const int th = cairo_image_surface_get_height(t.image);
  // Fits the picture into the area but enlarges it at most twice.
  const double k = std::min({area.w / tw, area.h / th, 2.0});
  cairo_save(cr);
  cairo_translate(cr, area.cx() - tw * k / 2, area.cy() - th * k / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, t.image, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  // Drops the path up to its first slash. Without a slash, find gives npos, and npos + 1 wraps to
  // 0, which keeps the whole path.
  DrawText(cr, t.path.substr(t.path.find('/') + 1) + "  " + std::to_string(t.width) + "x" + std::to_string(t.height),
           {x + 4, y + kCell - kLabel - 4.0, kCell - 8.0, kLabel + 0.0}, 13, {pal::kInk});
}

}  // namespace

std::vector<std::filesystem::path> WriteContactSheets(const Pack& pack, const std::filesystem::path& dir) {
  std::map<std::string, std::vector<const Thumb*>> groups;
  // The map sorts by name, so this list keeps the groups in order of first appearance.
  std::vector<std::string> order;
  for (const Thumb* t : pack.thumbs()) {
    if (!groups.count(t->group)) order.push_back(t->group);
    groups[t->group].push_back(t);
  }
  std::filesystem::create_directories(dir);
  const ShownScale review_only(0);  // labels of a review sheet, never shown in the game
  std::vector<std::filesystem::path> files;
  const std::size_t per_page = kColumns * kRows;
  for (const std::string& g : order) {
    const auto& list = groups[g];
    // Rounds up: 50 thumbnails make 2 pages, the second with 2 tiles in a single row.
    const std::size_t pages = (list.size() + per_page - 1) / per_page;
    for (std::size_t page = 0; page < pages; ++page) {
      const std::size_t first = page * per_page;
      const std::size_t count = std::min(per_page, list.size() - first);
      const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
      Canvas sheet(kColumns * kCell, kTitle + rows * kCell);
      cairo_t* cr = sheet.cr();
      SetColor(cr, pal::kCream);
      cairo_paint(cr);
      DrawText(cr, g + "  (" + std::to_string(page + 1) + "/" + std::to_string(pages) + ")",
               {10, 5, kColumns * kCell - 20.0, kTitle - 10.0}, 28, {pal::kInk}, Align::Left);
      for (std::size_t i = 0; i < count; ++i)
        Tile(cr, *list[first + i], static_cast<double>((i % kColumns) * kCell),
             static_cast<double>(kTitle + (i / kColumns) * kCell));
      const std::filesystem::path file = dir / (g + "_" + std::to_string(page + 1) + ".png");
      cairo_surface_flush(sheet.surface());
      if (cairo_surface_write_to_png(sheet.surface(), file.string().c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
      files.push_back(file);
    }
  }
  return files;
}

}  // namespace artgen
