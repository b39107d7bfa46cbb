#pragma once
// Filling and emptying catalog slots from the load tables.
#include <span>
#include <string>

#include "game/assets/catalog_tables.h"

namespace game::catalog {

void Load(const SlotLoad& load, const std::string& prefix);
void Load(std::span<const SlotLoad> group, const std::string& prefix);
void LoadFrames(std::span<const FrameLoad> frames, const std::string& base);

// The release step: empty the group, then let the store drop whatever no one else holds.
void Release(std::span<const SlotLoad> group);
void Release(std::span<const FrameLoad> group);
void Release(std::span<TextureSlot* const> group);
void Release(std::span<SpriteSlot* const> group);

}  // namespace game::catalog
