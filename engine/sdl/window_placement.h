#pragma once
// Where a desktop window sits and how big it is, in desktop coordinates, and whether it fills
// its display: what the desktop remembers between runs.
namespace engine {

struct WindowPlacement {
  // Out of full screen: where a new window asks to be put, and the size of what it shows.
  int x = 0, y = 0, width = 0, height = 0;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

}  // namespace engine
