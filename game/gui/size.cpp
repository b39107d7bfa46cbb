#include "game/gui/size.h"

#include "engine/device/screen.h"

namespace game {

namespace {

bool UprightPortrait() { return engine::Screen::orientation == engine::Orientation::Portrait; }

// The screen side that is the portrait width (or height) in any orientation.
float PortraitWidth() {
  return static_cast<float>(UprightPortrait() ? engine::Screen::width : engine::Screen::height);
}
float PortraitHeight() {
  return static_cast<float>(UprightPortrait() ? engine::Screen::height : engine::Screen::width);
}

}  // namespace

Size::Size(float w, float h) : w(w), h(h), wh(w * 0.5f), hh(h * 0.5f) {
  if (w / h > SAMPLE_RATIO) ratio_type = RATIO_TYPE::HEIGHT;
}

Size Size::GetRectByWidth(float rw, float rh) {
  const float width = (rw / SAMPLE_WIDTH) * PortraitWidth();
  return Size(width, (rh / rw) * width);
}

Size Size::GetRectByHeight(float rw, float rh) {
  const float height = (rh / SAMPLE_HEIGHT) * PortraitHeight();
  return Size((rw / rh) * height, height);
}

Size Size::GetRect(float rw, float rh) {
  return ratio_type == RATIO_TYPE::HEIGHT ? GetRectByHeight(rw, rh) : GetRectByWidth(rw, rh);
}

}  // namespace game
