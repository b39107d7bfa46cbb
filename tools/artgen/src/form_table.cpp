/*
 * Holds the drawing data of the creature forms in one constant table and turns a form index into
 * that data or into a picture path. A row's position is its form index: 0 to 7 for the first line,
 * 8 to 15 for the second, 16 to 19 for the rare forms. Look reads the table by that index, while
 * FormBase works out the path from the same numbering without touching the table. Moving or
 * inserting a row therefore pairs a creature's drawing with another form's file name unless
 * FormBase changes with it.
 */
#include "form_table.hpp"

#include <cmath>

namespace artgen {

namespace {

// The book's picture frame of the form is kept as an aspect: the canvas takes
// it, so the page shows the sprite unstretched.
constexpr FormLook Row(double frame_w, double frame_h, double size, double aspect,
                       double top, double bottom, unsigned body, unsigned shade, unsigned belly,
                       unsigned line, unsigned iris, Ears ears, double ear_len, Tail tail, Horns horns,
                       unsigned features, double eye, unsigned accent) {
  // The values are matched to the fields of FormLook by position, so a field added or moved there
  // must be moved here too. Only the frame is reduced, to width over height: 371.7 by 306.0
  // becomes about 1.21, and the absolute frame size is not kept.
  return {frame_w / frame_h, size, aspect, top, bottom,
          Hex(body), Hex(shade), Hex(belly), Hex(line), Hex(iris), ears, ear_len, tail, horns,
          features, eye, Hex(accent)};
}

// clang-format off
const std::array<FormLook, kFormCount> kLooks{{
  // Line 0: round and warm.
  Row(162.9, 251.2, 86, 1.00, 0.62, 0.70, 0xffe38f, 0xf5c15e, 0xfff4cf, 0x8a5526, 0x5a3512, Ears::None,   0.00, Tail::None,  Horns::None,    kSprout, 0.135, 0x86cf5e),
  Row(181.8, 289.6, 104, 1.02, 0.62, 0.72, 0xffbf73, 0xf29a4a, 0xffe7c2, 0x8c4a1c, 0x5c2c0e, Ears::Round,  0.16, Tail::Puff,  Horns::None,    kSprout, 0.13, 0x86cf5e),
  Row(231.2, 294.1, 122, 1.10, 0.64, 0.78, 0xffa860, 0xec8338, 0xffe2bd, 0x8a3f16, 0x5a260a, Ears::Round,  0.18, Tail::Curl,  Horns::None,    kSpots, 0.125, 0xe7772f),
  Row(265.6, 358.4, 146, 1.04, 0.58, 0.76, 0xff9a5c, 0xe5733a, 0xffdcb8, 0x86391a, 0x55220c, Ears::Pointy, 0.22, Tail::Curl,  Horns::None,    kStripes | kWhiskers, 0.12, 0xc95524),
  Row(371.7, 306.0, 150, 1.55, 0.70, 0.86, 0xffb870, 0xf08f45, 0xfff0d6, 0x8c4518, 0x5a2a0a, Ears::Round,  0.16, Tail::Puff,  Horns::None,    kSpots | kWhiskers, 0.10, 0xe98a3a),
  Row(358.5, 358.5, 170, 1.18, 0.66, 0.82, 0xffa24f, 0xe57c2a, 0xffe6bf, 0x843a10, 0x552208, Ears::Pointy, 0.18, Tail::Flame, Horns::None,    kMane, 0.11, 0xffe2a3),
  Row(380.8, 395.5, 240, 1.10, 0.62, 0.82, 0xf2723e, 0xcf4e24, 0xffd6a8, 0x7a2812, 0x4a1206, Ears::Pointy, 0.16, Tail::Flame, Horns::Curved,  kMane | kBrows, 0.095, 0xffc866),
  Row(362.4, 356.0, 230, 1.16, 0.64, 0.82, 0xffcf4a, 0xefa51f, 0xfff3c4, 0x8a5210, 0x5a3300, Ears::Pointy, 0.16, Tail::Flame, Horns::None,    kMane | kCrown | kGloss | kSparkles, 0.10, 0xffefb0),
  // Line 1: tall and cool.
  Row(181.0, 282.6, 86, 1.00, 0.62, 0.70, 0xffe38f, 0xf5c15e, 0xfff4cf, 0x8a5526, 0x5a3512, Ears::None,   0.00, Tail::None,  Horns::None,    kSprout, 0.135, 0x86cf5e),
  Row(181.8, 289.6, 104, 0.86, 0.55, 0.68, 0x9fd8f5, 0x6fb5e3, 0xe6f6ff, 0x2e5c8a, 0x1c3a66, Ears::Long,   0.42, Tail::None,  Horns::None,    0, 0.13, 0x6fb5e3),
  Row(240.0, 304.0, 128, 0.84, 0.52, 0.68, 0x86cdea, 0x58a8d8, 0xe2f4ff, 0x28517e, 0x173763, Ears::Long,   0.46, Tail::Fish,  Horns::None,    kAntenna, 0.12, 0x4f95d0),
  Row(315.0, 342.0, 150, 0.86, 0.50, 0.66, 0x79d1d6, 0x4aaeb8, 0xe0fafa, 0x1f5b66, 0x123f4a, Ears::Fin,    0.30, Tail::Fish,  Horns::None,    kCrest, 0.115, 0x3b95c9),
  Row(304.0, 360.0, 176, 0.80, 0.48, 0.66, 0x7fb7f0, 0x5490d8, 0xe4f0ff, 0x22427e, 0x14285e, Ears::Fin,    0.30, Tail::Fish,  Horns::Nubs,    kCrest | kWings, 0.105, 0x4a7fd0),
  Row(285.0, 390.0, 212, 0.72, 0.45, 0.64, 0x7e9ff0, 0x5676d6, 0xe2e8ff, 0x22307a, 0x141c5c, Ears::Fin,    0.34, Tail::Fish,  Horns::Curved,  kCrest | kWings, 0.095, 0x5f6fd8),
  Row(266.0, 406.0, 300, 0.62, 0.42, 0.62, 0x7c7fe6, 0x5556c8, 0xe0e0ff, 0x231e6e, 0x120e4a, Ears::Fin,    0.30, Tail::Fish,  Horns::Crystal, kCrest | kWings | kBrows, 0.08, 0x9de6ff),
  Row(304.0, 176.0, 120, 2.05, 0.62, 0.60, 0xd9d2ff, 0xaea3ef, 0xffffff, 0x4a3d8c, 0x2d2468, Ears::Fin,    0.22, Tail::Wisp,  Horns::None,    kHalo | kFloats | kSparkles, 0.12, 0xfff1a8),
  // Rare forms.
  Row(266.4, 255.6, 112, 1.20, 0.66, 0.74, 0xffd84a, 0xf0ae1c, 0xfff4c0, 0x8c5a0a, 0x5a3300, Ears::Round,  0.12, Tail::Puff,  Horns::None,    kGloss | kSparkles | kStarSkin, 0.12, 0xff8fb0),
  Row(172.8, 313.2, 124, 0.82, 0.55, 0.68, 0xffb7d8, 0xf28fbd, 0xfff0f7, 0x8c2e5e, 0x5e1440, Ears::Long,   0.50, Tail::Puff,  Horns::None,    kAntenna | kSparkles, 0.13, 0xffe066),
  Row(180.0, 264.0, 96, 1.00, 0.62, 0.70, 0xfffdf4, 0xe8e0d0, 0xffffff, 0x8c6a2a, 0x4a3a1a, Ears::None,   0.00, Tail::None,  Horns::None,    kHalo | kWings | kFloats | kSparkles, 0.135, 0xffe27a),
  Row(172.8, 313.2, 134, 0.80, 0.52, 0.68, 0x3d4a8f, 0x2a3270, 0x8a96d8, 0x141a44, 0x0a0e2a, Ears::Long,   0.40, Tail::Wisp,  Horns::Moon,    kStarSkin | kSparkles, 0.125, 0xffd94a),
}};
// clang-format on

}  // namespace

// Uses at() so that a bad index throws std::out_of_range instead of reading past the table. A
// negative form is caught as well, since the cast turns it into a huge unsigned number. The
// reference points into the table itself, so callers need not copy the row.
const FormLook& Look(int form) { return kLooks.at(static_cast<std::size_t>(form)); }

// Gives folder and file stem with no extension. Unlike Look it does not check the range, so the
// index must already be 0 to 19: 20 would quietly yield a fifth rare name.
std::string FormBase(int form) {
  // Rare forms are numbered from 1 in their paths: form 16 gives 1 and form 19 gives 4. They must
  // be taken out first, or form 16 would pass for level 0 below.
  if (form >= 16) {
    const std::string n = std::to_string(form - 15);
    return "img/a_pucco_rare_" + n + "/pucco_rare_" + n;
  }
  const int level = form % 8;
  // Both lines start from the same creature: forms 0 and 8 share this path, and their rows differ
  // only in the frame size.
  if (level == 0) return "img/a_pucco_1/pucco_1";
  const std::string l = std::to_string(level + 1);
  // Line and level both count from 1 here. Form 13 becomes img/a_pucco_2_6/pucco_6, and form 5
  // becomes img/a_pucco_1_6/pucco_6, so only the folder tells the two lines apart.
  return "img/a_pucco_" + std::to_string(form / 8 + 1) + "_" + l + "/pucco_" + l;
}

}  // namespace artgen
