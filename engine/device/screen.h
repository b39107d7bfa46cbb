#pragma once
// The device screen: logical size in pixels and orientation.

namespace engine {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static inline Orientation orientation = Orientation::Portrait;
  static void Reset() { width = 1080; height = 1920; orientation = Orientation::Portrait; }
};

}  // namespace engine
