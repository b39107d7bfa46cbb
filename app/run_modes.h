#pragma once
// The ways `pucco` runs: in a desktop window, or headless from a script; or playing itself, in either.
#include "app/options.h"

namespace app {

int RunWindow(const Options& options);
int RunHeadless(const Options& options);
int RunAutoplayWindow(const Options& options);
int RunAutoplayHeadless(const Options& options);

}  // namespace app
