#include "app/automation/quoted.h"

#include <cstdio>

namespace app {
namespace {

// Enough to recognise a token; a longer one says how long it was.
constexpr size_t SHOWN_BYTES = 40;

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

}  // namespace

std::string Quoted(std::string_view token) {
  std::string out = "\"";
  for (unsigned char c : token.substr(0, SHOWN_BYTES)) Append(out, c);
  out += '"';
  if (token.size() > SHOWN_BYTES) out += "... (" + std::to_string(token.size()) + " bytes)";
  return out;
}

}  // namespace app
