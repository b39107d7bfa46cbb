#pragma once
// The three languages the pack is drawn in, and the suffix each takes in a path.
#include <array>

namespace artgen {

enum class Lang { Ja, En, Es };

inline constexpr std::array<Lang, 3> kAllLangs{Lang::Ja, Lang::En, Lang::Es};
// Pictures the game only ever looks up in Japanese or English.
inline constexpr std::array<Lang, 2> kJaEnLangs{Lang::Ja, Lang::En};

constexpr const char* Suffix(Lang lang) {
  switch (lang) {
    case Lang::Ja: return "";
    case Lang::En: return "_en";
    case Lang::Es: return "_es";
  }
  return "";
}

// One text in every language.
struct Words {
  const char* ja;
  const char* en;
  const char* es;
  constexpr const char* operator()(Lang lang) const {
    return lang == Lang::Ja ? ja : lang == Lang::En ? en : es;
  }
};

}  // namespace artgen
