// Every creature sprite the game can ask for, by form and pose.
#include <span>
#include <string>

#include "creature_draw.hpp"
#include "generators.hpp"

namespace artgen {

namespace {

struct Sprite {
  const char* name;
  Pose pose;
};

constexpr Sprite kNormalSprites[] = {
    {"_stay_1", Pose::Stay1},     {"_stay_2", Pose::Stay2},     {"_walk_1", Pose::Walk1},
    {"_walk_2", Pose::Walk2},     {"_attack_1", Pose::Attack1}, {"_attack_2", Pose::Attack2},
    {"_damage", Pose::Damage},    {"_mix", Pose::Mix},
};
// Rare forms strike in one pose and are never hurt.
constexpr Sprite kRareSprites[] = {
    {"_walk_1", Pose::Walk1}, {"_walk_2", Pose::Walk2}, {"_stay_1", Pose::Stay1},
    {"_stay_2", Pose::Stay2}, {"_attack", Pose::Attack2}, {"_mix", Pose::Mix},
};

void AddPose(Pack& pack, int form, const std::string& path, Pose pose) {
  const FormLook& look = Look(form);
  const CanvasSize size = CanvasOf(look);
  Canvas canvas(size.w, size.h);
  DrawCreature(canvas.cr(), look, pose);
  pack.AddImage(path, "creatures", canvas);
}

}  // namespace

void AddCreatures(Pack& pack) {
  for (int form = 0; form < kFormCount; ++form) {
    // Level 0 of line 1 is the very same food creature as level 0 of line 0.
    if (form == 8) continue;
    const std::string base = FormBase(form);
    const bool rare = form >= 16;
    for (const Sprite& s : rare ? std::span<const Sprite>(kRareSprites) : std::span<const Sprite>(kNormalSprites))
      AddPose(pack, form, base + s.name, s.pose);
    // Lying pose: the food creatures, and the level-6 forms when they are the rival.
    if (!rare && (form % 8 == 0 || form % 8 == 6)) AddPose(pack, form, base + "_down", Pose::Down);
  }
  AddPose(pack, 0, "img/a_pucco_1/pucco_trans", Pose::Trans);
}

}  // namespace artgen
