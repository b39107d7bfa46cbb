#pragma once
// Outside input named in an error line: in double quotes, cut short, every byte outside
// printable ASCII escaped, so that the line stays one short line whatever it quotes.
#include <string>
#include <string_view>

namespace app {

std::string Quoted(std::string_view token);

}  // namespace app
