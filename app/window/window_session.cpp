#include "app/window/window_session.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/recording/recorder.h"
#include "app/automation/script_runner.h"
#include "app/window/window_settings.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/sdl/sdl_desktop.h"
#include "engine/sdl/sdl_window_icon.h"

namespace app {
namespace {

// The first form of the pucco, standing: its face is the game's face.
constexpr const char* ICON_PICTURE = "img/a_pucco_1/pucco_1_stay_1";

}  // namespace

WindowSession::WindowSession(const Options& options, engine::WallClock& system, Recorder* recorder)
    : options_(options),
      system_(system),
      recorder_(recorder),
      clock_(system.UnixSeconds(), system.UtcOffsetSeconds()) {}

std::unique_ptr<WindowSession> WindowSession::Open(const Options& options, engine::WallClock& system,
                                                   Recorder* recorder, std::string& error) {
  std::unique_ptr<WindowSession> s(new WindowSession(options, system, recorder));
  std::string unread;
  const auto remembered = LoadWindowSettings(WindowSettingsPath(options.data_dir), unread);
  if (!unread.empty()) engine::Log::Write("window: " + unread);
  s->window_ = WindowBackends::Open(options, "pucco", "pucco --headless --script FILE",
                                    remembered ? &*remembered : nullptr, error);
  if (!s->window_) return nullptr;
  WindowBackends& w = *s->window_;
  s->controls_ = std::make_unique<engine::SdlWindowControls>(w.renderer->window(),
                                                             remembered.value_or(engine::WindowPlacement{}));
  engine::Device::url_opener = &engine::SdlDesktop::OpenUrl;
  s->backends_.reset(new Backends{*w.renderer, w.mixer, s->clock_, w.activity, w.share, nullptr});
  if (recorder) recorder->Begin(s->clock_, "window");
  s->game_ = GameProcess::Start(options, *s->backends_, error);
  if (!s->game_) return nullptr;
  // The resource roots are the game's, so the player's own art gives the icon too.
  const std::string icon = engine::Resources::Resolve(ICON_PICTURE, ".png");
  if (std::string icon_error; !icon.empty() && !engine::SetWindowIcon(w.renderer->window(), icon, icon_error))
    engine::Log::Write("window: " + icon_error);
  return s;
}

bool WindowSession::End() {
  if (!game_) return true;
  if (recorder_) recorder_->End(game_->host().scene());
  const bool saved = game_->SaveOnExit();
  if (std::string error; !SaveWindowSettings(WindowSettingsPath(options_.data_dir), controls_->Placement(), error))
    engine::Log::Write("window: " + error);
  game_.reset();
  return saved;
}

WindowSession::~WindowSession() {
  End();
  if (engine::Device::url_opener == &engine::SdlDesktop::OpenUrl) engine::Device::url_opener = nullptr;
}

bool WindowSession::quit() const { return engine::Device::quit_requested; }

void WindowSession::PumpEvents(bool wait) { events_.Pump(*window_->renderer, controls_.get(), wait); }

void WindowSession::FollowSystemClock(double step) {
  // Decided against where the clock will be after the step, but moved before it, in the order a
  // replay's `clock` line and then its frame move it, so both sums agree to the last bit.
  const double drift = system_.UnixSeconds() - (clock_.UnixSeconds() + step);
  if (std::abs(drift) > CLOCK_SLACK) {
    clock_.Advance(drift);
    if (recorder_) recorder_->Command("clock " + ExactNumber(drift));
  }
  const int offset = system_.UtcOffsetSeconds();
  if (offset != clock_.UtcOffsetSeconds()) {
    clock_.Set(clock_.UnixSeconds(), offset);
    if (recorder_) recorder_->Command("wall-clock " + ExactNumber(clock_.UnixSeconds()) + " " + std::to_string(offset));
  }
}

void WindowSession::Frame(double step) {
  // Longer than a script's frame may be (a window minimised for months): the clock's line takes the rest.
  step = std::clamp(step, 0.0, ScriptRunner::MAX_STEP);
  FollowSystemClock(step);
  clock_.Advance(step);
  game_->Frame(step);
  if (recorder_) recorder_->Frame(step);
}

}  // namespace app
