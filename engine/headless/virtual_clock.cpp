#include "engine/headless/virtual_clock.h"
