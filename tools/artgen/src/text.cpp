#include "text.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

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

// What the player sees is the ink: it must lie inside the box, and a text
// keeps exactly its own lines unless it is a paragraph (`lines` 0) that wraps.
bool Fits(PangoLayout* layout, const Box& box, int lines) {
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  if (lines > 0 && pango_layout_get_line_count(layout) > lines) return false;
  return ink.x >= -0.5 && ink.x + ink.width <= box.w + 0.5 && ink.height <= box.h + 0.5;
}

double Draw(cairo_t* cr, const std::string& text, const Box& box, double font_px, const Ink& ink, Align align,
            bool vertical_center, int lines, std::vector<double>* baselines = nullptr);

thread_local double tl_shown = kUiShown;
std::mutex faults_mutex;
std::vector<std::string> faults;

}  // namespace

ShownScale::ShownScale(double scale) : previous_(tl_shown) { tl_shown = scale; }
ShownScale::~ShownScale() { tl_shown = previous_; }
double ShownScale::Current() { return tl_shown; }

void TextFault(const std::string& text, const std::string& why) {
  std::lock_guard lock(faults_mutex);
  faults.push_back("\"" + text + "\": " + why);
}

bool ReportTextFaults() {
  std::lock_guard lock(faults_mutex);
  std::sort(faults.begin(), faults.end());
  for (const std::string& f : faults) std::fprintf(stderr, "artgen: text fault: %s\n", f.c_str());
  return faults.empty();
}

double DrawText(cairo_t* cr, const std::string& text, const Box& box, double font_px, const Ink& ink,
                Align align, bool vertical_center) {
  // Lines are broken by hand where the text wants them; the size shrinks instead of wrapping.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  return Draw(cr, text, box, font_px, ink, align, vertical_center, lines);
}

// Japanese breaks between any two characters; ours is written with spaces between its
// words, so a word joiner inside each word leaves the spaces as the only places to break.
std::string BreakAtSpacesOnly(const std::string& text) {
  std::string out;
  bool word = false;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    const bool gap = c == ' ' || c == '\n';
    if (word && !gap) out += "\u2060";
    out.append(text, i, n);
    word = !gap;
    i += n;
  }
  return out;
}

double DrawParagraph(cairo_t* cr, const std::string& text, const Box& box, double font_px, const Ink& ink,
                     Align align, std::vector<double>* baselines) {
  // The lines it was written on, when they fit as they are at the least size a phone reads.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  const double shown = ShownScale::Current();
  PangoLayout* layout = MakeLayout(cr, text, box, shown > 0 ? kMinShownPx / shown : font_px, align);
  const bool as_written = Fits(layout, box, lines);
  g_object_unref(layout);
  if (as_written) return Draw(cr, text, box, font_px, ink, align, true, lines, baselines);
  // Otherwise it flows from line to line, breaking between words only.
  const bool japanese = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xe3; });
  std::string flowing = text;
  std::replace(flowing.begin(), flowing.end(), '\n', ' ');
  if (japanese) flowing = BreakAtSpacesOnly(flowing);
  return Draw(cr, flowing, box, font_px, ink, align, true, 0, baselines);
}

namespace {

double Draw(cairo_t* cr, const std::string& text, const Box& box, double font_px, const Ink& ink, Align align,
            bool vertical_center, int lines, std::vector<double>* baselines) {
  const double shown = ShownScale::Current();
  const double least = shown > 0 ? kMinShownPx / shown : 4;
  double size = std::max(font_px, least);
  PangoLayout* layout = MakeLayout(cr, text, box, size, align);
  while (!Fits(layout, box, lines) && size > least) {
    g_object_unref(layout);
    size = std::max(size * 0.94, least);
    layout = MakeLayout(cr, text, box, size, align);
  }
  PangoRectangle drawn;
  pango_layout_get_pixel_extents(layout, &drawn, nullptr);
  if (shown > 0 && !Fits(layout, box, lines)) {
    char why[160];
    std::snprintf(why, sizeof why, "%d x %d px at %.0f px shown overflows its %.0f x %.0f box", drawn.width,
                  drawn.height, size * shown, box.w, box.h);
    TextFault(text, why);
  }
  const double y = vertical_center ? box.y + (box.h - drawn.height) / 2.0 - drawn.y : box.y - drawn.y;
  if (baselines) {
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do baselines->push_back(y + pango_layout_iter_get_baseline(it) / double(PANGO_SCALE));
    while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
  }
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

}  // namespace

}  // namespace artgen
