#pragma once
// An image known by its resource path and pixel size. Backends keep their own
// pixel data for it in `backend_cache`, one slot per renderer kind.
#include <memory>
#include <string>

namespace engine {

struct Texture {
  std::string path;  // resource path without extension
  std::string file;  // file it was read from
  int width = 0;
  int height = 0;
  // Its file is still on its way (a browser downloads the pack in parts): it draws nothing, and
  // the store clears this when the file lands.
  bool pending = false;
  mutable std::shared_ptr<void> backend_cache[2];
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  float pivot_x = 0.5f, pivot_y = 0.5f;  // fraction of the image, from the bottom-left
  float pixels_per_unit = 100;
  std::string name;  // last path component of its file
};

}  // namespace engine
