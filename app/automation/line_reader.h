#pragma once
// One line of a script or a recording, read without holding more than the longest line a
// script may have: a longer one is an error, not a reason to fill the memory.
#include <cstddef>
#include <istream>
#include <string>

namespace app {

// The longest line of a script: far more than any command or recorded value needs.
constexpr size_t MAX_LINE_BYTES = 65536;

enum class LineRead { Line, End, TooLong };

// The next line without its "\n" (and a "\r" before it stays, as std::getline leaves it).
LineRead ReadLine(std::istream& in, std::string& line, size_t max = MAX_LINE_BYTES);

}  // namespace app
