#pragma once
// The resource path scheme of the catalog: where each image lives and how the
// language suffix enters its path. Loaders and AllPaths both build paths here.
#include <string>
#include <string_view>

namespace game {

// How an image takes the language suffix.
enum class Localised {
  NO,
  YES,
  JA_EN,  // drawn in Japanese and English only: Spanish uses English
};

// head + suffix + tail, e.g. "img/a_button" + "_en" + "/back".
struct ImagePath {
  std::string_view head;
  Localised localised = Localised::NO;
  std::string_view tail = {};
  std::string For(const std::string& prefix) const;
};

inline constexpr std::string_view LETTERING_FOLDER = "img/a_pucco_se";

// A page outside a lookup table gives the empty path, which names no resource.
// Base name of a normal form's frames; level 0 of both types is the food creatures' form.
std::string NormalBase(int type, int level);
std::string RareBase(int rare_level);
std::string LetteringPath(const std::string& prefix, std::string_view name);

bool BookPageStands(int pucco_type, int page);
std::string BookDescNormal(const std::string& prefix, int pucco_type, int page);
std::string BookPictureNormal(int pucco_type, int page);
std::string BookDescRare(const std::string& prefix, int page, bool discovered);
std::string BookPictureRare(int page);
std::string ClassBadgeNormal(int pucco_type, int page);
std::string ClassBadgeRare(int page);

std::string EndingDesc(const std::string& prefix, int ending_type);
std::string EndingImg(int pucco_type, int page);
std::string EndingStr(const std::string& prefix, int page, bool all_endings);
std::string EndingEnglishStr(const std::string& prefix);

}  // namespace game
