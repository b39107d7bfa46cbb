#pragma once
// The ending's night sky over its backdrop: the moon and a scatter of stars at
// fixed places of the screen, sized by its width, so every screen shape shows
// them whole and sharp. Drawn by the ending's GUI pass; allocates nothing.
#include "engine/core/math.h"

namespace game {

// Draws the moon and the stars under `tint` (the backdrop's, so they fade in with it).
void DrawNightSky(engine::Color tint);

}  // namespace game
