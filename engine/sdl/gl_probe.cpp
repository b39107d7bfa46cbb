#include "engine/sdl/gl_probe.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {

// Names under /dev of the devices a GPU's driver draws through; a display-only device (a
// firmware framebuffer) has a card node but no render node.
constexpr std::string_view GPU_DEVICES[] = {"dri/renderD", "nvidiactl"};

// What OpenGL's driver calls its renderer, from a context on a hidden window of its own; video
// is started. The driver stays loaded in the process that asks.
std::string RendererName() {
  constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
  std::string name;
  if (SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
      using GetString = const unsigned char* (*)(unsigned);
      auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      if (const unsigned char* text = get ? get(GL_RENDERER_NAME) : nullptr) name = reinterpret_cast<const char*>(text);
      SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
  }
  return name;
}

std::string AskHere() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  std::string name = RendererName();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return name;
}

}  // namespace

bool HasGpuDevice(const std::string& dev) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (std::string_view device : GPU_DEVICES) {
    const fs::path path = fs::path(dev) / device;
    const std::string stem = path.filename().string();
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec))
      if (entry.path().filename().string().rfind(stem, 0) == 0) return true;
  }
  return false;
}

GlProbe::GlProbe(const std::string& dev) {
  facts_.gpu_device = HasGpuDevice(dev);
  if (!facts_.gpu_device || SDL_WasInit(SDL_INIT_VIDEO)) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    close(ends[0]);
    const std::string name = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? RendererName() : std::string();
    const bool told = write(ends[1], name.data(), name.size()) >= 0;
    // Nothing of the game's own (its files, its store, its buffers) is closed or flushed here.
    _exit(told ? 0 : 1);
  }
  close(ends[1]);
  if (child_ < 0) close(ends[0]);
  else answer_ = ends[0];
}

GlProbe::~GlProbe() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (answer_ >= 0) close(answer_);
}

const GlFacts& GlProbe::Facts() {
  if (asked_ || !facts_.gpu_device) return facts_;
  asked_ = true;
  if (child_ <= 0) {
    facts_.name = AskHere();
    return facts_;
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(TIMEOUT_MS);
  bool ended = false;
  for (char buffer[256]; !ended;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{answer_, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) == 0) break;
    const ssize_t got = read(answer_, buffer, sizeof buffer);
    if (got > 0) facts_.name.append(buffer, static_cast<size_t>(got));
    else ended = got == 0 || errno != EINTR;
  }
  // A driver that hangs is no driver to draw with.
  if (!ended) {
    kill(child_, SIGKILL);
    facts_ = {true, false, {}, false};
  }
  waitpid(child_, nullptr, 0);
  child_ = -1;
  by_child_ = true;
  close(answer_);
  answer_ = -1;
  return facts_;
}

}  // namespace engine
#else
namespace engine {

// The browser tells its WebGL's name itself (browser_canvas.h): nothing is probed there.
bool HasGpuDevice(const std::string&) { return false; }
GlProbe::GlProbe(const std::string&) { facts_.gpu_device = false; }
GlProbe::~GlProbe() = default;
const GlFacts& GlProbe::Facts() { return facts_; }

}  // namespace engine
#endif
