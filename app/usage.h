#pragma once
// `pucco --help`: the flags and the script's commands, from their tables.
#include <string>

namespace app {

std::string UsageText();

}  // namespace app
