#include <algorithm>

#include "game/assets/catalog_tables.h"
#include "game/assets/textures.h"
#include "game/state/data.h"

namespace game {
namespace {

using namespace catalog;

void AddFrames(std::vector<std::string>& out, std::span<const FrameLoad> frames, const std::string& base) {
  for (const FrameLoad& f : frames) out.push_back(base + std::string(f.frame));
}

void AddGroup(std::vector<std::string>& out, std::span<const SlotLoad> group, const std::string& prefix) {
  for (const SlotLoad& load : group) out.push_back(load.path.For(prefix));
}

void AddCreatures(std::vector<std::string>& out, const std::string& prefix) {
  for (int type = 0; type < Data::PUCCO_TYPE_MAX; ++type) {
    for (int level = 0; level < Data::LEVEL_MAX; ++level) {
      AddFrames(out, NORMAL_FRAMES, NormalBase(type, level));
      if (level != 0) AddFrames(out, NORMAL_WALK, NormalBase(type, level));
    }
    AddFrames(out, ESCAPE_WALK, NormalBase(type, ESCAPE_LEVEL));
    AddFrames(out, ENEMY_FRAMES, NormalBase(type, ENEMY_FORM_LEVEL));
  }
  for (int r = 0; r < Data::RARE_MAX; ++r) AddFrames(out, RARE_FRAMES, RareBase(r));
  out.push_back(ANOTHER.For(prefix));
  for (const LetteringLoad& l : LETTERING)
    for (std::string_view name : *l.names) out.push_back(LetteringPath(prefix, name));
}

void AddBook(std::vector<std::string>& out, const std::string& prefix) {
  AddGroup(out, BOOK_FIXED, prefix);
  for (const ImagePath& tab : BOOK_TYPES) out.push_back(tab.For(prefix));
  out.push_back(BOOK_HEADING.For(prefix));
  out.push_back(BOOK_HEADING_HIDDEN.For(prefix));
  for (int type = 0; type < Data::PUCCO_TYPE_MAX; ++type) {
    for (int page = 0; page < Data::LEVEL_MAX; ++page) {
      out.push_back(BookDescNormal(prefix, type, page));
      out.push_back(BookPictureNormal(type, page));
      out.push_back(ClassBadgeNormal(type, page));
    }
  }
  for (int page = 0; page < Data::RARE_MAX; ++page) {
    for (bool discovered : {false, true}) out.push_back(BookDescRare(prefix, page, discovered));
    out.push_back(BookPictureRare(page));
    out.push_back(ClassBadgeRare(page));
  }
}

void AddEnding(std::vector<std::string>& out, const std::string& prefix) {
  for (int e = 0; e < Data::ENDING_MAX; ++e) out.push_back(EndingDesc(prefix, e));
  for (int type = 0; type < Data::PUCCO_TYPE_MAX; ++type)
    for (int page = 0; page < ENDING_PAGES; ++page) out.push_back(EndingImg(type, page));
  for (int page = 0; page < ENDING_STR_PAGES; ++page)
    for (bool all_endings : {false, true}) out.push_back(EndingStr(prefix, page, all_endings));
  // The ending sequence shows this text on English devices only.
  if (prefix == "_en") out.push_back(EndingEnglishStr(prefix));
}

}  // namespace

std::vector<std::string> Textures::AllPaths(const std::string& prefix) {
  std::vector<std::string> out;
  for (std::size_t d = 0; d < num.size(); ++d) {
    out.push_back(std::string(NUMBER_FOLDER) + std::to_string(d));
    out.push_back(std::string(NUMBER_W_FOLDER) + std::to_string(d));
  }
  AddGroup(out, START_UP, prefix);
  AddGroup(out, DECORATIONS, prefix);
  for (const ImagePath& p : {VOLUME_ON, VOLUME_OFF, GAME_DESC}) out.push_back(p.For(prefix));
  AddGroup(out, ENEMY_FIGHT, prefix);
  for (const ImagePath& q : QUERIES) out.push_back(q.For(prefix));
  AddCreatures(out, prefix);
  AddBook(out, prefix);
  AddEnding(out, prefix);
  std::ranges::sort(out);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace game
