#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/assets/catalog_loading.h"
#include "game/assets/textures.h"
#include "game/state/data.h"

namespace game {
namespace {

using namespace catalog;

constexpr std::array<TextureSlot*, 1> BOOK_TYPE_GROUP = {&Textures::book_type};

TextureSlot TextureOf(const SpriteSlot& sprite) { return sprite ? sprite->texture : nullptr; }

bool RareDiscovered(int page) {
  return page >= 0 && page < Data::RARE_MAX && Data::rare_enabled[page] == Data::YES;
}

}  // namespace

void Textures::StartBook() {
  Load(BOOK_FIXED, Data::prefix);
  ChangeBookType(Data::rare, Data::pucco_type);
}

void Textures::ChangeBookType(int rare, int pucco_type) {
  Release(BOOK_TYPE_GROUP);
  const ImagePath& tab = BOOK_TYPES[rare != 0 ? 2 : pucco_type != 0 ? 1 : 0];
  book_type = engine::Resources::LoadTexture(tab.For(Data::prefix));
}

void Textures::ChangeBookPage(int rare, int pucco_type, int page) {
  if (rare != 0) ChangeBookPageRare(page);
  else ChangeBookPageNormal(pucco_type, page);
  ChangeBookType(rare, pucco_type);
}

void Textures::ChangeBookPageNormal(int pucco_type, int page) {
  Release(BOOK_PAGE);
  const std::string& prefix = Data::prefix;
  book_desc = engine::Resources::LoadTexture(BookDescNormal(prefix, pucco_type, page));
  book_desc_title = engine::Resources::LoadTexture(BOOK_HEADING.For(prefix));
  const bool current = page != 0 && pucco_type == Data::pucco_type && page == Data::level && Data::rare != 1;
  // The current form's picture is the sprite already loaded for the field.
  if (current) book_pucco = TextureOf(BookPageStands(pucco_type, page) ? pucco_stay_1 : pucco_walk_1);
  else book_pucco = GetTexture(BookPictureNormal(pucco_type, page));
  book_class = engine::Resources::LoadTexture(ClassBadgeNormal(pucco_type, page));
}

void Textures::ChangeBookPageRare(int page) {
  Release(BOOK_PAGE);
  const std::string& prefix = Data::prefix;
  const bool discovered = RareDiscovered(page);
  book_desc_title = engine::Resources::LoadTexture((discovered ? BOOK_HEADING : BOOK_HEADING_HIDDEN).For(prefix));
  if (discovered) engine::Log::Write("book rare page " + std::to_string(page));
  book_desc = engine::Resources::LoadTexture(BookDescRare(prefix, page, discovered));
  if (Data::rare == 1 && page == Data::rare_level) book_pucco = TextureOf(page == 0 ? pucco_walk_1 : pucco_stay_1);
  else book_pucco = GetTexture(BookPictureRare(page));
  book_class = engine::Resources::LoadTexture(ClassBadgeRare(page));
}

TextureSlot Textures::GetTexture(const std::string& path) { return TextureOf(engine::Resources::LoadSprite(path)); }

void Textures::StopBook() { Release(BOOK); }

}  // namespace game
