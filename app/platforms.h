#pragma once
// The two ways `pucco` runs: in a desktop window, or headless from a script.
#include "app/options.h"

namespace app {

int RunWindow(const Options& options);
int RunHeadless(const Options& options);

}  // namespace app
