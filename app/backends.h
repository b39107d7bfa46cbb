#pragma once
// The backends one run of the game is given: where it draws, plays sound, reads the wall clock,
// calls the native side and shares. A window, a headless run, the browser and the tests each
// make their own; a game process only borrows them. (engine::Platform is the device the game
// believes it runs on, game/platform the game's bridge to that device's native side.)
namespace engine {
class Renderer;
class Mixer;
class WallClock;
class NativeActivity;
class ShareSheet;
}  // namespace engine

namespace app {

struct Backends {
  engine::Renderer& renderer;
  engine::Mixer& mixer;
  engine::WallClock& clock;
  engine::NativeActivity& activity;
  engine::ShareSheet& share;
  engine::Renderer* capture_renderer = nullptr;
  // The browser's file system has no shared memory for a write-ahead log.
  bool rollback_journal = false;
};

}  // namespace app
