// The ending screen's layout: the backdrop over the whole screen and the three
// picture widgets centred on it. Sizes are design pixels of the 640-wide screen.
#include "game/gui/gui_resources.h"

namespace game {

namespace {

using G = GuiResources;

// A widget of design size `w` x `h`, centred across and `up` of its height above the middle.
void PlaceCentred(G::Slot<GuiUtils>& slot, float w, float h, float up) {
  G::size = Size::GetRectByWidth(w, h);
  slot.emplace(G::scr_wc - 0.5f * G::size.w, G::scr_hc - up * G::size.h, G::size.w, G::size.h);
}

}  // namespace

void GuiResources::StartEnding() {
  PlaceCentred(ending_desc, 476.40002f, 512.4f, 0.5f);
  // Far larger than any screen, from the corner: it covers everything whatever the metrics.
  size = Size::GetRectByWidth(scr_w * 10, scr_h * 10);
  ending_back.emplace(0, 0, size.w, size.h);
  PlaceCentred(ending_img, 640, 400, 0.8f);
  PlaceCentred(ending_str, 397, 50, 1);
}

}  // namespace game
