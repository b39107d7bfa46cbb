#include "game/assets/catalog_loading.h"

#include "engine/resources/resources.h"

namespace game::catalog {

void Load(const SlotLoad& load, const std::string& prefix) {
  const std::string path = load.path.For(prefix);
  if (load.texture) *load.texture = engine::Resources::LoadTexture(path);
  else *load.sprite = engine::Resources::LoadSprite(path);
}

void Load(std::span<const SlotLoad> group, const std::string& prefix) {
  for (const SlotLoad& load : group) Load(load, prefix);
}

void LoadFrames(std::span<const FrameLoad> frames, const std::string& base) {
  for (const FrameLoad& f : frames) *f.slot = engine::Resources::LoadSprite(base + std::string(f.frame));
}

void Release(std::span<const SlotLoad> group) {
  for (const SlotLoad& load : group) {
    if (load.texture) load.texture->reset();
    else load.sprite->reset();
  }
  engine::Resources::ReleaseUnreferenced();
}

void Release(std::span<const FrameLoad> group) {
  for (const FrameLoad& f : group) f.slot->reset();
  engine::Resources::ReleaseUnreferenced();
}

void Release(std::span<TextureSlot* const> group) {
  for (TextureSlot* slot : group) slot->reset();
  engine::Resources::ReleaseUnreferenced();
}

void Release(std::span<SpriteSlot* const> group) {
  for (SpriteSlot* slot : group) slot->reset();
  engine::Resources::ReleaseUnreferenced();
}

}  // namespace game::catalog
