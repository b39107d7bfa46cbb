#pragma once
// Where a desktop window sits and how big it is, in desktop coordinates, and whether it fills
// its display: what the desktop remembers between runs.
namespace engine {

struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;  // the window as it is when not full screen
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

}  // namespace engine
