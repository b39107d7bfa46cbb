#pragma once
// What each of the twenty creature forms looks like, as data: the drawing
// code reads these rows and knows nothing about individual forms.
#include <array>
#include <string>

#include "style.hpp"

namespace artgen {

enum class Ears { None, Round, Pointy, Long, Fin };
enum class Tail { None, Puff, Curl, Flame, Fish, Wisp };
enum class Horns { None, Nubs, Curved, Crystal, Moon };

// Extras drawn on top of the base body.
enum Feature : unsigned {
  kSprout = 1u << 0,
  kMane = 1u << 1,
  kCrest = 1u << 2,
  kWings = 1u << 3,
  kCrown = 1u << 4,
  kHalo = 1u << 5,
  kStripes = 1u << 6,
  kSpots = 1u << 7,
  kStarSkin = 1u << 8,
  kSparkles = 1u << 9,
  kFloats = 1u << 10,  // no feet: hovers over its shadow
  kAntenna = 1u << 11,
  kGloss = 1u << 12,  // metallic gold sheen
  kBrows = 1u << 13,  // stern brows even at rest
  kWhiskers = 1u << 14,
};

struct FormLook {
  double frame_aspect;     // width / height of the form's picture frame in the book
  double size;             // body height in pixels (100 px = one world unit)
  double aspect;           // body width / body height
  double top_round, bottom_round;  // egg shaping of the body outline
  Rgb body, shade, belly, line, iris;
  Ears ears;
  double ear_len;  // in body heights
  Tail tail;
  Horns horns;
  unsigned features;
  double eye;  // eye radius in body heights
  Rgb accent;  // crests, spots, mane, wings
};

// Form index as the game counts it: level + 8 * line, then the four rare forms.
inline constexpr int kFormCount = 20;
const FormLook& Look(int form);

// Where a form's pictures live and what its files are called.
std::string FormBase(int form);

}  // namespace artgen
