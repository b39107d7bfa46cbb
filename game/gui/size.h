#pragma once
// A width and height in screen pixels, made from a rectangle of the 640 x 960
// design screen every layout is drawn for. Layouts build one per widget when a
// screen is entered; nothing here runs in a GUI pass.

namespace game {

class Size {
 public:
  enum class RATIO_TYPE { WIDTH = 0, HEIGHT = 1 };

  static constexpr float SAMPLE_WIDTH = 640;
  static constexpr float SAMPLE_HEIGHT = 960;
  // Kept as the design tools wrote it, a little under 2/3.
  static constexpr float SAMPLE_RATIO = 0.6666f;
  // Which side GetRect scales by; the first Size wider than the design screen turns it to HEIGHT for good.
  static inline RATIO_TYPE ratio_type = RATIO_TYPE::WIDTH;

  float w = 0;
  float h = 0;
  float wh = 0;  // half of w when built; layouts that rewrite w leave it
  float hh = 0;  // half of h when built

  Size() = default;
  Size(float w, float h);

  // Design width and height (rw > 0) scaled by the portrait screen width: one design pixel is scr_w / 640.
  static Size GetRectByWidth(float rw, float rh);
  // The same scaled by the portrait screen height (rh > 0).
  static Size GetRectByHeight(float rw, float rh);
  static Size GetRect(float rw, float rh);

  static void Reset() { ratio_type = RATIO_TYPE::WIDTH; }
};

}  // namespace game
