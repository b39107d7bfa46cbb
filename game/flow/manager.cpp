#include "game/flow/manager.h"

#include "engine/core/game_time.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/store/preference_store.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/platform/web_mediator.h"
#include "game/state/data.h"

namespace game {

void Manager::OnCreate() {
  RegisterCallbacks();
  Data::Init();
  Textures::Init();
  GuiResources::Init();
  state = STATE::GAME_MAIN;
}

void Manager::OnFrame() {
  BackKey();
  SpaceKey();
}

void Manager::BackKey() {
  if (engine::Device::platform != engine::Platform::Android) return;
  if (engine::Input::KeyReleased(engine::Key::Escape)) WebMediator::Quit();
}

void Manager::SpaceKey() {
  if (engine::Input::KeyReleased(engine::Key::Space)) engine::Time::time_scale = 0;
}

engine::Sequence Manager::ShowBanner() {
  co_await engine::WaitSeconds(2);
  WebMediator::ShowBanner();
}

void Manager::videoAdLoaded() {
  engine::Log::Write("videoAdLoaded");
  game_main->reward_icon_enabled = true;
}

void Manager::videoAdFailedToLoad() {
  engine::Log::Write("videoAdFailedToLoad");
  ForgetVideo();
}

void Manager::videoAdPlayed() {
  engine::Log::Write("videoAdPlayed");
  ForgetVideo();
  game_main->pucco_manager->RestorePucco();
  engine::Prefs::Save();
}

void Manager::videoAdFailedToPlay() {
  engine::Log::Write("videoAdFailedToPlay");
  ForgetVideo();
}

void Manager::ForgetVideo() {
  game_main->pucco_manager->check_reward = false;
  game_main->reward_icon_enabled = false;
}

void Manager::interstitialAdLoaded(const std::string&) {
  engine::Log::Write("interstitialAdLoaded <Call From Native.>");
  _interstitial_showed = false;
}

void Manager::interstitialAdFailedToLoad(const std::string&) {
  engine::Log::Write("interstitialAdFailedToLoad <Call From Native.>");
  _interstitial_showed = false;
}

void Manager::interstitialAdShowed(const std::string&) {
  engine::Log::Write("interstitialAdShowed <Call From Native.>");
  _interstitial_showed = false;
}

void Manager::interstitialAdFailedToShow(const std::string&) {
  engine::Log::Write("interstitialAdFailedToShow <Call From Native.>");
  _interstitial_showed = false;
}

void Manager::setInterstitialShowedFlag(bool flags) { _interstitial_showed = flags; }

void Manager::changedConsentState() {
  engine::Log::Write("MIRVO: changedConsentState");
  StartSequence(ShowBanner());
}

void Manager::RegisterCallbacks() {
  // The activity names its callbacks; a bool arrives as text.
  OnMessage("videoAdLoaded", [this](const std::string&) { videoAdLoaded(); });
  OnMessage("videoAdFailedToLoad", [this](const std::string&) { videoAdFailedToLoad(); });
  OnMessage("videoAdPlayed", [this](const std::string&) { videoAdPlayed(); });
  OnMessage("videoAdFailedToPlay", [this](const std::string&) { videoAdFailedToPlay(); });
  OnMessage("interstitialAdLoaded", [this](const std::string& m) { interstitialAdLoaded(m); });
  OnMessage("interstitialAdFailedToLoad", [this](const std::string& m) { interstitialAdFailedToLoad(m); });
  OnMessage("interstitialAdShowed", [this](const std::string& m) { interstitialAdShowed(m); });
  OnMessage("interstitialAdFailedToShow", [this](const std::string& m) { interstitialAdFailedToShow(m); });
  OnMessage("setInterstitialShowedFlag", [this](const std::string& m) {
    setInterstitialShowedFlag(m == "true" || m == "True" || m == "1");
  });
  OnMessage("changedConsentState", [this](const std::string&) { changedConsentState(); });
}

}  // namespace game
