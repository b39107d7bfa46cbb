#pragma once
// The game in a desktop window: the window and its controls, the game process on the desktop's
// services, a wall clock that follows the computer's, and the recorder when there is one.
// RunWindow drives it with real frame times; tests drive it with their own.
#include <memory>
#include <string>

#include "app/game_process.h"
#include "app/options.h"
#include "app/window/window_backends.h"
#include "engine/device/virtual_clock.h"
#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_window_controls.h"

namespace app {

class Recorder;

class WindowSession {
 public:
  // The game's clock is moved to the computer's when they drift this far apart (a clock set by
  // hand or by the network, a computer woken from sleep).
  static constexpr double CLOCK_SLACK = 1.0;  // seconds

  // Null, with a one-line `error`, when no window or no store can be opened.
  // `system` is the computer's wall clock; `recorder` (may be null) is begun before the game starts.
  static std::unique_ptr<WindowSession> Open(const Options& options, engine::WallClock& system,
                                             Recorder* recorder, std::string& error);
  // Ends as a normal exit does: the final state recorded, the game saved, the window's place kept.
  ~WindowSession();
  // A normal end: the game saved, the window's place kept. False when changes could not be saved.
  bool End();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Takes the queued events; with `wait`, first waits for one.
  void PumpEvents(bool wait);
  // Minimised or hidden: run no frames, draw nothing, wait for events.
  bool visible() const { return controls_->Visible(); }
  bool quit() const;
  // One frame of `real_seconds`.
  void Frame(double real_seconds);

  GameProcess& game() { return *game_; }
  engine::SdlRenderer& renderer() { return *window_->renderer; }
  engine::SdlWindowControls& controls() { return *controls_; }

 private:
  WindowSession(const Options& options, engine::WallClock& system, Recorder* recorder);
  // Moves the game's clock to the computer's before a frame of `step`, as a script's line would.
  void FollowSystemClock(double step);

  const Options options_;
  engine::WallClock& system_;
  Recorder* recorder_;
  engine::VirtualClock clock_;
  std::unique_ptr<WindowBackends> window_;
  std::unique_ptr<engine::SdlWindowControls> controls_;
  engine::SdlEvents events_;
  std::unique_ptr<Backends> backends_;  // the window's services with the game's clock
  std::unique_ptr<GameProcess> game_;  // last: it goes before what it plays on
};

}  // namespace app
