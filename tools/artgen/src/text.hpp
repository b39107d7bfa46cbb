#pragma once
// Every text of the pack goes through here: one rounded bold face, fitted
// into the box the picture gives it.
#include <cairo.h>

#include <string>
#include <vector>

#include "style.hpp"

namespace artgen {

struct Ink {
  Rgb fill = pal::kInk;
  double outline = 0;  // outline width in pixels, 0 for none
  Rgb outline_color = pal::kWhite;
};

enum class Align { Left, Center, Right };

// Draws `text` inside `box` on the lines its own line breaks give, starting
// at font_px and shrinking until it fits. Returns the size used.
// Every line must read on a phone: a text never shrinks below 32 px as shown
// on the 1080 x 1920 screen (the font's em, at the picture's ShownScale); one
// that would have to, or that overflows its box even so, is a text fault.
double DrawText(cairo_t* cr, const std::string& text, const Box& box, double font_px, const Ink& ink,
                Align align = Align::Center, bool vertical_center = true);

// The same for a paragraph: its own line breaks start paragraphs, and each wraps at the box's width.
// `baselines`, when given, receives each laid-out line's baseline (a ruled page draws its lines there).
double DrawParagraph(cairo_t* cr, const std::string& text, const Box& box, double font_px, const Ink& ink,
                     Align align = Align::Center, std::vector<double>* baselines = nullptr);

inline constexpr double kMinShownPx = 32;
// Screen pixels per picture pixel of a GUI picture on the 1080 x 1920 screen
// (1.6875 per design pixel, pictures drawn at two pixels per design pixel).
inline constexpr double kUiShown = 1080.0 / 640.0 / kUiScale;

// The shown scale of the pictures the calling thread draws while it lives; 0
// checks nothing (the number cells and the review sheets, whose sizes are not text sizes).
class ShownScale {
public:
  explicit ShownScale(double scale);
  ~ShownScale();
  ShownScale(const ShownScale&) = delete;
  ShownScale& operator=(const ShownScale&) = delete;
  static double Current();

private:
  double previous_;
};

// Records a text that cannot be drawn at the size a phone needs; drawing goes on.
void TextFault(const std::string& text, const std::string& why);
// Prints every text fault of the run; false when there was one.
bool ReportTextFaults();

}  // namespace artgen
