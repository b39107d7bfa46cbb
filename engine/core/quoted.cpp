#include "engine/core/quoted.h"

#include <cstdio>

namespace engine {
namespace {

struct Escape {
  char byte;
  const char* text;
};
constexpr Escape NAMED[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}};

void Append(std::string& out, unsigned char c) {
  for (const Escape& e : NAMED)
    if (c == static_cast<unsigned char>(e.byte)) {
      out += e.text;
      return;
    }
  if (c >= 0x20 && c <= 0x7e) {
    out += static_cast<char>(c);
    return;
  }
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02x", c);
  out += hex;
}

// Appends rather than concatenates: GCC 12 at -O3 warns falsely on "..." + a moved string.
void AppendEscaped(std::string& out, std::string_view text) {
  for (unsigned char c : text) Append(out, c);
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  AppendEscaped(out, text.substr(0, QUOTED_BYTES));
  out += '"';
  if (text.size() > QUOTED_BYTES) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string Escaped(std::string_view text, size_t max) {
  std::string out;
  AppendEscaped(out, text.substr(0, max));
  if (text.size() > max) out += "...";
  return out;
}

}  // namespace engine
