#pragma once
// The steps every layout takes when a screen is entered: size the next widget into
// the scratch size, read a laid-out slot's rectangle, place a picture widget.
// Sizes are design pixels of the 640-wide screen, scaled by the screen width.
#include "engine/core/math.h"
#include "game/gui/gui_resources.h"

namespace game::layout {

// The size of the widget about to be placed, kept in the scratch size as the layouts do.
inline Size R(float a, float b) {
  GuiResources::size = Size::GetRectByWidth(a, b);
  return GuiResources::size;
}

// A slot's rectangle; an empty slot (a layout run out of order) places from the corner.
template <class W>
engine::Rect Of(const GuiResources::Slot<W>& slot) {
  return slot ? slot->rect : engine::Rect{};
}

// A picture widget of the scratch size.
inline void Place(GuiResources::Slot<GuiUtils>& slot, float left, float top) {
  slot.emplace(left, top, GuiResources::size.w, GuiResources::size.h);
}

}  // namespace game::layout
