#include "engine/resources/resources.h"
#include "game/assets/catalog_loading.h"
#include "game/assets/textures.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {
namespace {

using namespace catalog;

// Form indexes: the normal forms of both lines first, then the rare forms.
constexpr int FIRST_RARE_FORM = Data::PUCCO_TYPE_MAX * Data::LEVEL_MAX;

void LoadLettering(int form) {
  // A form index outside the tables (out-of-range stored progress) shows no lettering.
  const bool known = form >= 0 && form < Textures::FORM_COUNT;
  for (const LetteringLoad& l : LETTERING)
    *l.slot = known ? engine::Resources::LoadSprite(LetteringPath(Data::prefix, (*l.names)[form])) : nullptr;
}

}  // namespace

int Textures::GetSeIndex(int level) {
  if (Data::rare != 0) return FIRST_RARE_FORM + Data::rare_level;
  return level + Data::LEVEL_MAX * Data::pucco_type;
}

void Textures::StartPucco(int level) {
  if (Data::rare != 0) StartPuccoRare(Data::rare_level);
  else StartPuccoNormal(Data::pucco_type, level);
}

void Textures::StartPuccoNormal(int type, int level) {
  StopPucco();
  const std::string base = NormalBase(type, level);
  LoadFrames(NORMAL_FRAMES, base);
  if (level == 0) {
    // Level 0 walks with the food creatures' very sprites.
    pucco_walk_1 = pucco_food_walk_1;
    pucco_walk_2 = pucco_food_walk_2;
  } else {
    LoadFrames(NORMAL_WALK, base);
  }
  if (!pucco_stay_1) {
    pucco_stay_1 = pucco_walk_1;
    pucco_stay_2 = pucco_walk_2;
  }
  LoadLettering(GetSeIndex(level));
}

void Textures::StartPuccoRare(int level) {
  StopPucco();
  LoadFrames(RARE_FRAMES, RareBase(level));
  LoadLettering(FIRST_RARE_FORM + Data::rare_level);
}

void Textures::StopPucco() { Release(PLAYER); }

void Textures::LoatAnother() {
  pucco_another = engine::Resources::LoadSprite(ANOTHER.For(Data::prefix));
  LoadFrames(ESCAPE_WALK, NormalBase(OtherType(Data::pucco_type), ESCAPE_LEVEL));
}

void Textures::UnLoadAnother() { Release(WANDERER); }

void Textures::StartEnemyPucco() {
  StopEnemyPucco();
  LoadFrames(ENEMY_FRAMES, NormalBase(OtherType(Data::pucco_type), ENEMY_FORM_LEVEL));
  if (!pucco_enemy_stay_1) {
    pucco_enemy_stay_1 = pucco_enemy_walk_1;
    pucco_enemy_stay_2 = pucco_enemy_walk_2;
  }
}

void Textures::StopEnemyPucco() { Release(ENEMY_FRAMES); }

TextureSlot Textures::LoadPucco(const std::string& str) { return engine::Resources::LoadTexture(str); }

}  // namespace game
