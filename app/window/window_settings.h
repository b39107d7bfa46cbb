#pragma once
// The desktop's own settings, apart from the saved game: where the window was and whether it
// filled the screen, in `window.json` in the data folder.
#include <optional>
#include <string>

#include "engine/sdl/window_placement.h"

namespace app {

std::string WindowSettingsPath(const std::string& data_dir);
// Nothing when there is no file (`error` left empty) or it is damaged (a one-line `error`).
std::optional<engine::WindowPlacement> LoadWindowSettings(const std::string& path, std::string& error);
// Written whole or not at all (a new file moved over the old one); false with a one-line `error`.
bool SaveWindowSettings(const std::string& path, const engine::WindowPlacement& placement, std::string& error);

}  // namespace app
