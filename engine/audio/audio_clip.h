#pragma once
// A sound known by its resource path and length; mixers keep their samples in `backend_cache`.
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
  std::string path;
  std::string file;
  std::string name;  // last path component
  float length = 0;  // seconds
  mutable std::shared_ptr<void> backend_cache;
};

}  // namespace engine
