#include "game/assets/textures.h"

#include "engine/resources/resources.h"
#include "game/assets/catalog_loading.h"
#include "game/state/data.h"

namespace game {
namespace {

using namespace catalog;

constexpr std::array<TextureSlot*, 1> VOLUME_GROUP = {&Textures::icon_volume};
constexpr std::array<TextureSlot*, 1> QUERY_GROUP = {&Textures::query};

void LoadQuery(const ImagePath& path) {
  Textures::StopQuery();
  Textures::query = engine::Resources::LoadTexture(path.For(Data::prefix));
}

}  // namespace

void Textures::Init() {
  const std::string prefix = Data::prefix;
  for (std::size_t d = 0; d < num.size(); ++d) {
    num[d] = engine::Resources::LoadTexture(std::string(NUMBER_FOLDER) + std::to_string(d));
    num_w[d] = engine::Resources::LoadTexture(std::string(NUMBER_W_FOLDER) + std::to_string(d));
  }
  Load(START_UP, prefix);
  Load(DECORATIONS, prefix);
  pucco_food_stay_1 = pucco_food_walk_1;
}

void Textures::ChangeVolume(int volume) {
  Release(VOLUME_GROUP);
  icon_volume = engine::Resources::LoadTexture((volume == 1 ? VOLUME_ON : VOLUME_OFF).For(Data::prefix));
}

void Textures::GameFirst() { game_desc = engine::Resources::LoadTexture(GAME_DESC.For(Data::prefix)); }

void Textures::StartEnemyFight() { Load(ENEMY_FIGHT, Data::prefix); }

void Textures::StopEnemyFight() { Release(ENEMY_FIGHT); }

void Textures::StartFirstQuery() { LoadQuery(QUERY_FIRST); }

void Textures::StartLastQuery() { LoadQuery(QUERY_LAST); }

void Textures::StartRetryQuery() { LoadQuery(QUERY_RETRY); }

void Textures::StopQuery() { Release(QUERY_GROUP); }

void Textures::Reset() {
  for (const Slot& s : Slots()) {
    for (std::size_t i = 0; i < s.count; ++i) {
      if (s.texture) s.texture[i].reset();
      else s.sprite[i].reset();
    }
  }
}

}  // namespace game
