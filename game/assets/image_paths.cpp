#include "game/assets/image_paths.h"

#include <array>

#include "game/state/data.h"

namespace game {
namespace {

std::string Num(int n) { return std::to_string(n); }

std::string_view Suffix(const std::string& prefix, Localised localised) {
  switch (localised) {
    case Localised::NO: return {};
    case Localised::YES: return prefix;
    case Localised::JA_EN: return prefix == "_es" ? std::string_view("_en") : std::string_view(prefix);
  }
  return {};
}

template <class Table>
bool InRange(const Table& table, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < table.size();
}

// Which book pages show a standing frame rather than the first walk frame, by [type][page].
constexpr std::array<std::array<bool, Data::LEVEL_MAX>, Data::PUCCO_TYPE_MAX> BOOK_STANDS = {{
    {false, false, false, false, true, true, false, false},
    {false, false, false, true, true, true, true, true},
}};

// Rare forms 0 and 2 are described in the type-0 book folder, 1 and 3 in the type-1 one.
struct RareDesc {
  int folder;
  int number;
};
constexpr std::array<RareDesc, Data::RARE_MAX> RARE_DESC = {{{1, 1}, {2, 1}, {1, 2}, {2, 2}}};

std::string BookFolder(int folder, const std::string& prefix) { return "img/a_book_" + Num(folder) + prefix; }

std::string EndingFolder(const std::string& prefix) { return "img/a_ending" + prefix; }

}  // namespace

std::string ImagePath::For(const std::string& prefix) const {
  std::string path(head);
  path += Suffix(prefix, localised);
  path += tail;
  return path;
}

std::string NormalBase(int type, int level) {
  if (level == 0) return "img/a_pucco_1/pucco_1";
  const std::string n = Num(level + 1);
  return "img/a_pucco_" + Num(type + 1) + "_" + n + "/pucco_" + n;
}

std::string RareBase(int rare_level) {
  const std::string n = Num(rare_level + 1);
  return "img/a_pucco_rare_" + n + "/pucco_rare_" + n;
}

std::string LetteringPath(const std::string& prefix, std::string_view name) {
  return ImagePath{LETTERING_FOLDER, Localised::YES, "/"}.For(prefix) + std::string(name);
}

bool BookPageStands(int pucco_type, int page) {
  return InRange(BOOK_STANDS, pucco_type) && InRange(BOOK_STANDS[pucco_type], page) && BOOK_STANDS[pucco_type][page];
}

std::string BookDescNormal(const std::string& prefix, int pucco_type, int page) {
  // Level 0 looks the same in both lines, so both volumes share its description.
  const int folder = page == 0 ? 1 : pucco_type + 1;
  return BookFolder(folder, prefix) + "/book_desc_" + Num(page + 1);
}

std::string BookPictureNormal(int pucco_type, int page) {
  return NormalBase(pucco_type, page) + (BookPageStands(pucco_type, page) ? "_stay_1" : "_walk_1");
}

std::string BookDescRare(const std::string& prefix, int page, bool discovered) {
  if (!InRange(RARE_DESC, page)) return {};
  const RareDesc& d = RARE_DESC[page];
  // Both undiscovered forms of a line share one hint.
  if (!discovered) return BookFolder(d.folder, prefix) + "/book_desc_rare_1_cond";
  return BookFolder(d.folder, prefix) + "/book_desc_rare_" + Num(d.number);
}

std::string BookPictureRare(int page) { return RareBase(page) + (page == 0 ? "_walk_1" : "_stay_1"); }

std::string ClassBadgeNormal(int pucco_type, int page) {
  if (!InRange(Data::LEVEL_CLASS, pucco_type) || !InRange(Data::LEVEL_CLASS[pucco_type], page)) return {};
  return "img/a_book/class_" + Num(Data::LEVEL_CLASS[pucco_type][page]);
}

std::string ClassBadgeRare(int page) {
  if (!InRange(Data::LEVEL_CLASS_RARE, page)) return {};
  return "img/a_book/class_" + Num(Data::LEVEL_CLASS_RARE[page]);
}

std::string EndingDesc(const std::string& prefix, int ending_type) {
  return EndingFolder(prefix) + "/ending_desc_" + Num(ending_type + 1);
}

std::string EndingImg(int pucco_type, int page) {
  return std::string("img/a_ending/pucco") + (pucco_type == 0 ? "_A_" : "_B_") + "end_" + Num(page + 1);
}

std::string EndingStr(const std::string& prefix, int page, bool all_endings) {
  if (page != 1) return EndingFolder(prefix) + "/ending_1";
  return EndingFolder(prefix) + (all_endings ? "/ending_3" : "/ending_2");
}

std::string EndingEnglishStr(const std::string& prefix) { return EndingFolder(prefix) + "/ending_4"; }

}  // namespace game
