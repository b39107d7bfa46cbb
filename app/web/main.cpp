// pucco in a web browser: the same game over SDL2 built for the browser, its frames driven by
// the page. The page hands its query over as the command line (?lang=fr&seed=7 is
// --lang fr --seed 7); --automation leaves the frames to automation scripts run from the page.
#include <emscripten.h>
#include <sys/stat.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_process.h"
#include "app/automation/object_point.h"
#include "app/options.h"
#include "app/automation/script_runner.h"
#include "app/automation/state_json.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/logging_native_activity.h"
#include "engine/device/logging_share_sheet.h"
#include "engine/device/virtual_clock.h"
#include "engine/sdl/sdl_desktop.h"
#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_mixer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/store/preference_store.h"
#include "engine/resources/resources.h"
#include "engine/web/web_decoded_sounds.h"
#include "engine/web/web_frame_loop.h"
#include "engine/web/web_hidden_sound.h"
#include "engine/web/web_packs.h"
#include "engine/web/web_page.h"
#include "engine/web/web_storage.h"
#include "engine/web/web_share_sheet.h"

namespace {

// Shown over the canvas by the page when the game cannot start.
EM_JS(void, ShowNotice, (const char* text), {
  if (Module.pucco && Module.pucco.notice) Module.pucco.notice(UTF8ToString(text));
});
// A moment of the start, in the page's Module.pucco.times.
EM_JS(void, MarkTime, (const char* what), {
  if (Module.pucco && Module.pucco.mark) Module.pucco.mark(UTF8ToString(what));
});

// Everything the frames use: main returns to the browser before the first frame.
struct Web {
  app::Options options;
  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::SystemClock clock;
  engine::LoggingNativeActivity activity;
  // Play.
  std::unique_ptr<engine::SdlMixer> mixer;
  engine::WebShareSheet share;
  engine::SdlEvents events;
  std::unique_ptr<app::GameProcess> game;
  // Automation: a virtual clock and simulated sound, as headless runs have.
  engine::SimulatedMixer simulated;
  engine::LoggingShareSheet logged_share;
  std::unique_ptr<engine::VirtualClock> virtual_clock;
  std::unique_ptr<app::Backends> script_backends;
  bool automation = false;
  bool first_frame_drawn = false;
};
Web* web = nullptr;
// What the last call below answered; kept until the next call.
std::string answer;

void Frame(double real_seconds) {
  if (engine::Device::quit_requested) {
    // The retry's quit: the page reloads once the save is written, which starts a new game.
    engine::WebFrameLoop::Stop();
    web->game->SaveOnExit();
    engine::WebStorage::FlushAndReload();
    return;
  }
  // A screen whose pictures are still downloading waits behind the page's sign; the player's
  // touches wait in SDL's queue for the frame that shows it.
  if (engine::Resources::PendingHeld() > 0) {
    engine::WebPacks::ShowWaiting(true);
    return;
  }
  engine::WebPacks::ShowWaiting(false);
  web->events.Pump(*web->renderer);
  web->game->Frame(real_seconds);
  // This frame drew a hole where a picture is missing: the sign covers it from now on.
  if (engine::Resources::PendingHeld() > 0) engine::WebPacks::ShowWaiting(true);
  engine::WebStorage::AfterFrame();
  if (!web->first_frame_drawn) {
    web->first_frame_drawn = true;
    engine::WebPacks::StartLater();
    engine::WebDecodedSounds::FirstFrameShown();
  }
}

int StartPlay() {
  web->mixer = std::make_unique<engine::SdlMixer>();
  engine::WebHiddenSound::Install();
  // While the game is built, the tunes decode beside it (only the sound folder is looked through).
  engine::WebDecodedSounds::Start(PUCCO_DEFAULT_RES "/sound");
  engine::Device::url_opener = &engine::WebPage::OpenUrl;
  app::Backends backends{*web->renderer, *web->mixer, web->clock, web->activity, web->share, nullptr};
  backends.rollback_journal = true;
  web->options.data_dir = engine::WebStorage::FOLDER;
  std::string error;
  web->game = app::GameProcess::Start(web->options, backends, error);
  if (!web->game) {
    std::cerr << "pucco: " << error << "\n";
    ShowNotice(("The saved game cannot be opened: " + error).c_str());
    return 1;
  }
  MarkTime("built");
  engine::WebStorage::Watch(*engine::Prefs::store());
  engine::WebFrameLoop::Start(&Frame);
  return 0;
}

// The page's query as flags, less the browser's own.
std::vector<char*> GameFlags(int argc, char** argv, bool& automation) {
  std::vector<char*> flags{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--automation") automation = true;
    else flags.push_back(argv[i]);
  }
  return flags;
}

}  // namespace

extern "C" {

// The page's hide and close: saves what the game left unsaved, as a normal exit does.
EMSCRIPTEN_KEEPALIVE void pucco_web_save_now() {
  if (web && web->game) web->game->SaveOnExit();
}

// The running game's state as one JSON line, as the headless `state` command prints it.
EMSCRIPTEN_KEEPALIVE const char* pucco_state() {
  if (!web || !web->game) return "null";
  answer = app::BuildState(web->game->host().scene()).dump();
  return answer.c_str();
}

// Where the INDEX-th object of that name is drawn, as [x, y] in screen pixels from the top-left;
// null when there is none.
EMSCRIPTEN_KEEPALIVE const char* pucco_object_point(const char* name, int index) {
  engine::Vector2 point;
  std::string error;
  if (!web || !web->game || index < 0 ||
      !app::ObjectScreenPoint(web->game->host().scene(), name, static_cast<size_t>(index), point, error))
    return "null";
  answer = "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "]";
  return answer.c_str();
}

// Runs a headless automation script on the page's canvas, on a data folder in memory; its output
// goes to the console. The exit code of `pucco --headless --script`.
EMSCRIPTEN_KEEPALIVE int pucco_run_script(const char* script) {
  if (!web || !web->automation) return 2;
  engine::SystemClock system;
  web->virtual_clock = std::make_unique<engine::VirtualClock>(system.UnixSeconds(), system.UtcOffsetSeconds());
  web->script_backends = std::make_unique<app::Backends>(app::Backends{
      *web->renderer, web->simulated, *web->virtual_clock, web->activity, web->logged_share, nullptr});
  web->script_backends->rollback_journal = true;
  std::istringstream in(script);
  app::ScriptRunner runner(web->options, *web->script_backends, web->virtual_clock.get());
  const int code = runner.Run(in);
  std::cout.flush();
  return code;
}

}  // extern "C"

int main(int argc, char** argv) {
  web = new Web();
  std::vector<char*> flags = GameFlags(argc, argv, web->automation);
  std::string error;
  if (!app::ParseOptions(static_cast<int>(flags.size()), flags.data(), web->options, error) ||
      web->options.headless) {
    if (error.empty()) error = "--headless: the browser always draws on the page";
    std::cerr << "pucco: " << error << "\n";
    ShowNotice(("Bad address: " + error).c_str());
    return 2;
  }
  if (web->options.lang.empty()) web->options.lang = engine::SdlDesktop::SystemLanguage();
  if (web->options.lang.empty()) web->options.lang = "en";
  engine::Log::SetSink([](std::string_view line) { std::cerr << line << "\n"; });

  web->renderer = engine::SdlRenderer::OpenWindow("pucco", web->options.screen_width, web->options.screen_height,
                                                  nullptr, web->options.renderer, error);
  if (!web->renderer) {
    engine::Log::Write("window: " + error);
    ShowNotice("This browser cannot draw the game.");
    return 1;
  }
  engine::WebPacks::Install();
  if (web->automation) {
    // Scripts run their frames on their own: every pack comes now.
    engine::WebPacks::StartLater();
    web->options.data_dir = "/automation";
    mkdir(web->options.data_dir.c_str(), 0700);
    return 0;
  }
  return StartPlay();
}
