#include <array>

#include "engine/resources/resources.h"
#include "game/assets/catalog_loading.h"
#include "game/assets/textures.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {
namespace {

constexpr std::array<TextureSlot*, 1> ENDING_GROUP = {&Textures::ending};

void ShowEnding(const std::string& path) {
  Textures::StopEnding();
  Textures::ending = engine::Resources::LoadTexture(path);
}

}  // namespace

void Textures::StartEndingDesc(int ending_type) { ShowEnding(EndingDesc(Data::prefix, ending_type)); }

void Textures::StartEndingImg(int pucco_type, int page) { ShowEnding(EndingImg(pucco_type, page)); }

void Textures::StartEndingStr(int page) {
  ShowEnding(EndingStr(Data::prefix, page, AllEndingsReached()));
}

void Textures::StartEndingEnglishStr() { ShowEnding(EndingEnglishStr(Data::prefix)); }

void Textures::StopEnding() { catalog::Release(ENDING_GROUP); }

}  // namespace game
