#pragma once
// What the machine's OpenGL draws with, found without loading its driver into the game (Mesa's
// software rasteriser alone is some 55 MB and 50 ms at every start): what the system shows of
// its GPUs first, then, only where there is one, a short-lived child process that asks the
// driver. Desktop Linux only: Android (no fork) and the browser decide without it
// (renderer_choice.cpp).
#include <sys/types.h>

#include <string>

namespace engine {

struct GlFacts {
  bool gpu_device = true;  // the system has a device a GPU's driver draws through
  bool answered = true;    // the driver answered in time
  std::string name;        // what it calls its renderer; empty without OpenGL
  bool slow = false;       // the browser's own word that its WebGL is too slow for a page
};

// Whether the folder `dev` (the system's /dev) holds a device that a GPU's driver draws
// through: a DRM render node, or NVIDIA's own. Without one, OpenGL can only be a rasteriser on
// the CPU, and asking it would load that.
bool HasGpuDevice(const std::string& dev);

class GlProbe {
 public:
  // Starts the question. Made before this process starts SDL's video: the child opens a display
  // connection of its own and must share none of this one's. Where video is already running
  // here (a second window in one process), or fork fails, the driver is asked here instead.
  explicit GlProbe(const std::string& dev = "/dev");
  ~GlProbe();
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;

  // The facts, once the child answered (at most TIMEOUT_MS after the start); asks only once.
  const GlFacts& Facts();
  // Whether the question went to a child process.
  bool asked_by_child() const { return child_ > 0 || by_child_; }

  static constexpr int TIMEOUT_MS = 3000;

 private:
  GlFacts facts_;
  pid_t child_ = -1;
  // Unused in the browser, which asks nothing (gl_probe.cpp).
  [[maybe_unused]] int answer_ = -1;  // the child's end of the pipe that carries the name
  [[maybe_unused]] bool asked_ = false;
  bool by_child_ = false;
};

}  // namespace engine
