#pragma once
// Outside bytes (a file's text, a stored value, a script's word) as a log or error line may
// hold them: every byte outside printable ASCII escaped and the text cut short, so the line
// stays one short line of plain text whatever it quotes.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Enough to recognise a token; a longer one says how long it was.
constexpr size_t QUOTED_BYTES = 40;

// A path, a link or a value read from a file is quoted whole in a log line, up to the longest
// path the desktop systems take.
constexpr size_t PATH_BYTES = 4096;

// In double quotes, cut to QUOTED_BYTES: `"abc\x01"`, or `"abc..."... (41 bytes)`.
std::string Quoted(std::string_view text);
// Without quotes, cut to `max` bytes with "..." after: for a message that quotes outside bytes.
std::string Escaped(std::string_view text, size_t max);

}  // namespace engine
