// The collection book: its panel, buttons, tabs, marks, badges and page texts.
// The panel's labels and number slots sit where the book layout puts the
// white digit widgets over it (worked out for the 1080 x 1920 reference screen).
#include <string>
#include <vector>

#include "book_text.hpp"
#include "creature_draw.hpp"
#include "generators.hpp"
#include "icons.hpp"
#include "strings.hpp"
#include "text.hpp"

namespace artgen {

namespace {

constexpr double kBookW = 457.2, kBookH = 636.3;
constexpr double kPad = (1920.0 / 80) / (1080.0 / 640);  // spacing unit in design pixels
constexpr double kCellW = 23.2, kCellH = 26.4;           // one digit of the page numbers

// Number rows of the page, in design pixels from the panel's top-left corner.
constexpr double kLevelTop = 2 * kPad + 1.55 * 22.5;
constexpr double kLevelLeft = 0.4 * kBookW - kCellW - kPad;
constexpr double kClassTop = kLevelTop + 1.33 * kCellH;
constexpr double kClassLeft = 0.25 * kBookW - kCellW + 0.8 * kCellW;
constexpr double kHeightTop = kClassTop + 1.4 * kCellH;
constexpr double kHeightLeft = 0.24 * kBookW - kCellW;
constexpr double kWeightTop = kHeightTop + 1.3 * kCellH;
constexpr double kWeightLeft = 0.25 * kBookW - kCellW - kPad;
constexpr double kDescTop = 0.5 * kBookH - 2 * kPad;
constexpr double kButtonH = 74.7;
constexpr double kButtonTop = kBookH - 1.4 * kButtonH;
constexpr double kButtonLeft = 0.05 * kBookW;
constexpr double kButtonRowW = 108.9 + 84.6 + 84.6 + 135;  // back, previous, next, switch

std::string Folder(const char* base, Lang lang) { return std::string(base) + Suffix(lang) + "/"; }
Box Whole(const Canvas& c) { return {0, 0, double(c.width()), double(c.height())}; }
Box Design(double x, double y, double w, double h) {
  return {x * kUiScale, y * kUiScale, w * kUiScale, h * kUiScale};
}

void Slot(cairo_t* cr, const Box& b) {
  RoundRectPath(cr, b, b.h * 0.3);
  FillStroke(cr, Hex(0xb07a4a), Hex(0x7a4a2a), 2.5);
}

// Labels start clear of the panel's stitched rim.
constexpr double kColumnLeft = 30;

// One row of the left column: label, dark slot behind the digits, unit after them.
void Row(cairo_t* cr, const char* label, double left, double top, int cells, const char* unit) {
  const Box slot = Design(left - 3, top - 2, cells * kCellW + 6, kCellH + 4);
  DrawText(cr, label, Design(kColumnLeft, top, left - kColumnLeft - 6, kCellH), kCellH * 1.25, {pal::kInk}, Align::Right);
  Slot(cr, slot);
  if (unit) DrawText(cr, unit, Design(left + cells * kCellW + 5, top, 40, kCellH), kCellH * 1.2, {pal::kInk}, Align::Left);
}

// Height and weight have no room for a word before their digits: a glyph says which is which.
void GlyphRow(cairo_t* cr, Glyph glyph, double left, double top, int cells, const char* unit) {
  const Box slot = Design(left - 3, top - 2, cells * kCellW + 6, kCellH + 4);
  DrawGlyph(cr, glyph, Design(left - 6 - kCellH, top, kCellH, kCellH), Hex(0xf7a43f));
  Slot(cr, slot);
  DrawText(cr, unit, Design(left + cells * kCellW + 5, top, 40, kCellH), kCellH * 1.2, {pal::kInk}, Align::Left);
}

void AddPanel(Pack& pack, Lang lang) {
  Canvas c(UiPixels(kBookW), UiPixels(kBookH));
  cairo_t* cr = c.cr();
  const Box p = Whole(c);
  DrawPanel(cr, p, p.w * 0.06);
  // Picture stage on the right, where the creature hangs from the book's edge: as wide and
  // tall as the pictures' rectangles reach inside the panel, down to the profile heading.
  const Box stage = Design(190, 14, kBookW - 190 - 12, kDescTop - 31.5 - 14 - 4);
  RoundRectPath(cr, stage, stage.w * 0.2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, stage.y, 0, stage.bottom());
  cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.95, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 0.62, 0.93, 0.98, 0.9);
  cairo_pattern_add_color_stop_rgb(g, 0.63, 0.72, 0.88, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.8, 0.45);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, Hex(0xe2c79a));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Row(cr, txt::kNo(lang), kLevelLeft, kLevelTop, 2, nullptr);
  // The class badge is its own picture; only a frame for it here.
  DrawText(cr, txt::kClass(lang), Design(kColumnLeft, kClassTop, kClassLeft - kColumnLeft - 6, kCellH), kCellH * 1.25,
           {pal::kInk}, Align::Right);
  GlyphRow(cr, Glyph::Ruler, kHeightLeft, kHeightTop, 2, txt::kMetres(lang));
  GlyphRow(cr, Glyph::Weight, kWeightLeft, kWeightTop, 4, txt::kKilos(lang));
  // A ruled strip behind the description box and the button row.
  RoundRectPath(cr, Design(14, kDescTop - 36, kBookW - 28, kButtonTop - kDescTop + 30), 24);
  SetColor(cr, Hex(0xf3e3c3), 0.8);
  cairo_fill(cr);
  // The button row's bed: a dimmed button shows this plain tray, never the rim's stitches.
  RoundRectPath(cr, Design(kButtonLeft - 5, kButtonTop - 4, kButtonRowW + 10, kButtonH + 8), 22);
  FillStroke(cr, Hex(0xe9d3ab), Hex(0xd2b689), 3);
  pack.AddImage(Folder("img/a_book", lang) + "book_back", "book", c);
}

void Pill(Pack& pack, const std::string& path, double w, double h, const char* text, Rgb color) {
  Canvas c(UiPixels(w), UiPixels(h));
  DrawPill(c.cr(), {0, 0, double(c.width()), double(c.height())}, color, text);
  pack.AddImage(path, "book", c);
}

// Completion label: the white digits take 0.6 to 0.875 of its width.
void AddComplete(Pack& pack, Lang lang) {
  Canvas c(UiPixels(205.5), UiPixels(26.25));
  cairo_t* cr = c.cr();
  const Box b = Whole(c);
  RoundRectPath(cr, b.Inset(2), b.h / 2);
  FillStroke(cr, pal::kOrange, pal::kInk, 3);
  // The well holds the digits and their sign; the word keeps clear of it.
  RoundRectPath(cr, b.Part(0.585, 0.12, 0.39, 0.76), b.h * 0.3);
  SetColor(cr, Hex(0xb8661c));
  cairo_fill(cr);
  DrawText(cr, txt::kComplete(lang), b.Part(0.06, 0.14, 0.5, 0.72), b.h * 0.6, {pal::kWhite, 2.5, pal::kInk});
  DrawText(cr, "%", b.Part(0.874, 0.14, 0.098, 0.72), b.h * 0.56, {pal::kWhite, 2.5, pal::kInk});
  pack.AddImage(Folder("img/a_book", lang) + "book_complete", "book", c);
}

// Play-through tab above the book: three digit cells from 0.15 to 0.55 of its width.
void AddTurn(Pack& pack, Lang lang) {
  Canvas c(UiPixels(162), UiPixels(52.2));
  cairo_t* cr = c.cr();
  const Box b = Whole(c);
  RoundRectPath(cr, {b.x + 2, b.y + 2, b.w - 4, b.h * 1.2}, b.h * 0.35);
  FillStroke(cr, Hex(0x8fc8e8), pal::kInk, 3);
  RoundRectPath(cr, b.Part(0.13, 0.2, 0.83, 0.6), b.h * 0.2);
  SetColor(cr, Hex(0x4a86b0));
  cairo_fill(cr);
  // The word follows the units digit at once, as "1周目" or "1.ª vez" are written.
  DrawText(cr, txt::kTurnSuffix(lang), b.Part(0.555, 0.12, 0.42, 0.76), b.h * 0.4, {pal::kWhite, 2.5, pal::kInk},
           Align::Left);
  pack.AddImage(Folder("img/a_book", lang) + "book_turn", "book", c);
}

void AddHeading(Pack& pack, Lang lang, const char* name, const char* text, Rgb color) {
  const double w = lang == Lang::En ? 201.6 : 125.1;
  Canvas c(UiPixels(w), UiPixels(31.5));
  cairo_t* cr = c.cr();
  const Box b = Whole(c);
  RoundRectPath(cr, {b.x + 2, b.y + 2, b.w - 4, b.h + 10}, b.h * 0.4);
  FillStroke(cr, color, pal::kInk, 3);
  DrawText(cr, text, b.Inset(b.h * 0.14), b.h * 0.62, {pal::kWhite, 2.5, pal::kInk});
  pack.AddImage(Folder("img/a_book", lang) + name, "book", c);
}

void AddRareBadge(Pack& pack, Lang lang) {
  Canvas c(UiPixels(42), UiPixels(42));
  cairo_t* cr = c.cr();
  const Box b = Whole(c);
  StarPath(cr, b.cx(), b.cy() + 3, b.w * 0.47, b.w * 0.28, 8);
  FillStroke(cr, pal::kGold, Hex(0x9a6a08), 3);
  DrawSparkle(cr, b.w * 0.78, b.h * 0.2, b.w * 0.12, pal::kWhite);
  // Too small a badge for a word: the star in a star says rare in every language.
  StarPath(cr, b.cx(), b.cy() + 3, b.w * 0.2, b.w * 0.09, 5);
  FillStroke(cr, pal::kWhite, Hex(0x9a6a08), 2);
  (void)lang;
  pack.AddImage(Folder("img/a_book", lang) + "book_rare_class", "book", c);
}

// Class badges 1 to 7: a shield whose letter and colour climb with the class.
void AddClassBadges(Pack& pack) {
  struct Badge { const char* letter; unsigned color; };
  const Badge kBadges[] = {{"E", 0xb9ab9c}, {"D", 0x8fd16a}, {"C", 0x62b1ea}, {"B", 0x9a8af0},
                           {"A", 0xf59ab9}, {"S", 0xf7a43f}, {"★", 0xf5c53e}};
  for (int i = 0; i < 7; ++i) {
    Canvas c(UiPixels(kCellW), UiPixels(kCellH));
    cairo_t* cr = c.cr();
    const Box b = Whole(c).Inset(2);
    cairo_move_to(cr, b.x, b.y + b.h * 0.1);
    cairo_line_to(cr, b.right(), b.y + b.h * 0.1);
    cairo_line_to(cr, b.right(), b.y + b.h * 0.55);
    cairo_curve_to(cr, b.right(), b.y + b.h * 0.8, b.cx(), b.bottom(), b.cx(), b.bottom());
    cairo_curve_to(cr, b.cx(), b.bottom(), b.x, b.y + b.h * 0.8, b.x, b.y + b.h * 0.55);
    cairo_close_path(cr);
    FillStroke(cr, Hex(kBadges[i].color), pal::kInk, 3);
    DrawText(cr, kBadges[i].letter, b.Part(0.1, 0.1, 0.8, 0.7), b.h * 0.6, {pal::kWhite, 2.5, pal::kInk});
    pack.AddImage("img/a_book/class_" + std::to_string(i + 1), "book", c);
  }
}

void DescBox(Pack& pack, const std::string& path, Lang lang, const std::string& title, const std::string& body) {
  const bool en = lang == Lang::En;
  Canvas c(UiPixels(en ? 417.05 : 395.1), UiPixels(en ? 240.35 : 227.7));
  cairo_t* cr = c.cr();
  const Box b = Whole(c);
  RoundRectPath(cr, b.Inset(3), b.h * 0.08);
  FillStroke(cr, pal::kWhite, Hex(0xc9a77a), 4);
  DrawText(cr, title, b.Part(0.05, 0.05, 0.9, 0.18), b.h * 0.13, {Hex(0xd9772a), 3, pal::kWhite});
  // The ruled lines lie under the laid-out lines, so the text always sits on them.
  std::vector<double> baselines;
  Canvas scratch(c.width(), c.height());
  DrawParagraph(scratch.cr(), body, b.Part(0.06, 0.25, 0.88, 0.7), b.h * 0.085, {pal::kInk}, Align::Center, &baselines);
  for (double y : baselines) {
    cairo_move_to(cr, b.w * 0.05, y + 6);
    cairo_line_to(cr, b.w * 0.95, y + 6);
  }
  SetColor(cr, Hex(0xf0e2c8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  DrawParagraph(cr, body, b.Part(0.06, 0.25, 0.88, 0.7), b.h * 0.085, {pal::kInk});
  pack.AddImage(path, "book", c);
}

void AddDescriptions(Pack& pack, Lang lang) {
  for (int line = 0; line < 2; ++line) {
    const std::string folder = Folder(line == 0 ? "img/a_book_1" : "img/a_book_2", lang);
    // Page 0 of both books reads the line-0 folder, so the line-1 book starts at page 1.
    for (int page = line == 0 ? 0 : 1; page < 8; ++page) {
      const FormText& t = BookText(page + 8 * line);
      DescBox(pack, folder + "book_desc_" + std::to_string(page + 1), lang, t.name(lang), t.note(lang));
    }
    // Rare forms 0 and 2 belong to line 0, forms 1 and 3 to line 1.
    for (int n = 0; n < 2; ++n) {
      const FormText& t = BookText(16 + line + 2 * n);
      DescBox(pack, folder + "book_desc_rare_" + std::to_string(n + 1), lang, t.name(lang), t.note(lang));
    }
    DescBox(pack, folder + "book_desc_rare_1_cond", lang, "? ? ?", RareHint(line)(lang));
  }
}

void AddButtons(Pack& pack, Lang lang) {
  struct Btn { const char* name; double w; Rgb color; Glyph glyph; const Words* label; };
  const Btn kButtons[] = {
      {"back", 108.9, pal::kNo, Glyph::ArrowLeft, &txt::kBack},
      {"prev", 84.6, pal::kBlue, Glyph::ArrowLeft, nullptr},
      {"next", 84.6, pal::kBlue, Glyph::ArrowRight, nullptr},
      {"book_chg", 135, pal::kOrange, Glyph::Book, &txt::kChangeBook},
  };
  for (const Btn& btn : kButtons) {
    Canvas c(UiPixels(btn.w), UiPixels(74.7));
    const Box b = Whole(c).Inset(5);
    DrawButton(c.cr(), b, btn.color, btn.label ? btn.label->operator()(lang) : "", b.h * 0.3);
    if (!btn.label) DrawGlyph(c.cr(), btn.glyph, b.Part(0.2, 0.1, 0.6, 0.72));
    pack.AddImage(Folder("img/a_button", lang) + btn.name, "book", c);
  }
  struct Tab { const char* name; int form; Rgb color; const Words& label; };
  const Tab kTabs[] = {{"book_1", 1, pal::kOrange, txt::kBookRound},
                       {"book_2", 9, pal::kBlue, txt::kBookTall},
                       {"book_3", 16, pal::kGold, txt::kBookRare}};
  for (const Tab& tab : kTabs) {
    Canvas c(UiPixels(108), UiPixels(93));
    cairo_t* cr = c.cr();
    const Box b = Whole(c);
    RoundRectPath(cr, b.Part(0.03, 0.04, 0.94, 0.9), b.h * 0.2);
    FillStroke(cr, tab.color, pal::kInk, 4);
    // A rare page's badge lies over the tab's lower right: the label goes on top, the
    // creature below it on the left.
    DrawText(cr, tab.label(lang), b.Part(0.06, 0.08, 0.88, 0.26), b.h * 0.2, {pal::kWhite, 2.5, pal::kInk});
    RoundRectPath(cr, b.Part(0.1, 0.36, 0.46, 0.5), b.h * 0.15);
    SetColor(cr, pal::kCream);
    cairo_fill(cr);
    DrawCreatureInBox(cr, tab.form, Pose::Stay1, b.w * 0.1, b.h * 0.36, b.w * 0.46, b.h * 0.5);
    pack.AddImage(Folder("img/a_button", lang) + tab.name, "book", c);
  }
}

}  // namespace

void AddBook(Pack& pack) {
  AddClassBadges(pack);
  for (Lang lang : kAllLangs) {
    const std::string folder = Folder("img/a_book", lang);
    AddPanel(pack, lang);
    Pill(pack, folder + "book_current", 105.3, 22.5, txt::kNow(lang), pal::kNo);
    Pill(pack, folder + "book_final", 105.3, 22.5, txt::kFinal(lang), Hex(0x9a6ae0));
    AddComplete(pack, lang);
    AddTurn(pack, lang);
    AddRareBadge(pack, lang);
    AddHeading(pack, lang, "book_back_spec", txt::kProfile(lang), pal::kOrange);
    AddHeading(pack, lang, "book_back_cond", txt::kHowToMeet(lang), Hex(0x9a6ae0));
    AddDescriptions(pack, lang);
    AddButtons(pack, lang);
  }
}

}  // namespace artgen
