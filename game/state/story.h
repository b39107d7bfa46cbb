#pragma once
// The story's milestones and the rules on them: the levels where a game starts,
// branches and ends, the two creature lines, and each line's two endings. Whatever
// asks "is this the rival's level?" or "which ending now?" reads the answer here.
#include <algorithm>

#include "game/state/data.h"

namespace game {

inline constexpr int FIRST_LEVEL = 0;
// Where a line's story branches: its first ending, the rival, or the last question.
inline constexpr int ENEMY_LEVEL = 6;
// Reached only by beating the rival; no experience is gathered past it.
inline constexpr int FINAL_LEVEL = Data::LEVEL_MAX - 1;

// Each ending is worth an equal share of the completion percentage.
inline constexpr int PERCENT_PER_ENDING = 100 / Data::ENDING_MAX;

inline bool IsLine(int pucco_type) { return pucco_type >= 0 && pucco_type < Data::PUCCO_TYPE_MAX; }
// The wanderer and the rival are of the line the player did not take.
inline int OtherType(int pucco_type) { return pucco_type != 0 ? 0 : 1; }

// A line's ending at the rival's level, before any rival: 0 for line 0, 1 for line 1.
inline int FirstEnding(int pucco_type) { return pucco_type == 0 ? 0 : 1; }
// A line's ending after the rival is beaten: 2 for line 0, 3 for line 1.
inline int FinalEnding(int pucco_type) { return pucco_type == 0 ? 2 : 3; }
// The final endings have their own music and story pictures.
inline bool IsFinalEnding(int ending) { return ending == FinalEnding(0) || ending == FinalEnding(1); }

inline bool EndingReached(int ending) { return Data::ending_enabled[ending] == Data::YES; }
// Until both lines' first endings are known, a game ends at the rival's level.
inline bool FirstEndingsReached() { return EndingReached(FirstEnding(0)) && EndingReached(FirstEnding(1)); }
// Rare forms, and the last ending text's second reading, wait for every ending.
inline bool AllEndingsReached() {
  return std::ranges::all_of(Data::ending_enabled, [](int e) { return e == Data::YES; });
}
inline int EndingPercent() {
  return PERCENT_PER_ENDING * static_cast<int>(std::ranges::count(Data::ending_enabled, Data::YES));
}

}  // namespace game
