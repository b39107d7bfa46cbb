#pragma once
// The application in the scene: brings up the process-wide state at creation,
// watches the back and space keys, and receives the native activity's callbacks.
#include "engine/core/component.h"

namespace game {

class GameMain;

class Manager : public engine::Component {
 public:
  enum class STATE { NONE = 0, GAME_MAIN = 1 };

  STATE state = STATE::NONE;
  GameMain* game_main = nullptr;  // linked in the scene
  bool _interstitial_showed = false;

  void OnCreate() override;
  void OnFrame() override;
  void BackKey();
  void SpaceKey();
  engine::Sequence ShowBanner();

  void videoAdLoaded();
  void videoAdFailedToLoad();
  void videoAdPlayed();
  void videoAdFailedToPlay();
  void interstitialAdLoaded(const std::string& message);
  void interstitialAdFailedToLoad(const std::string& message);
  void interstitialAdShowed(const std::string& message);
  void interstitialAdFailedToShow(const std::string& message);
  void setInterstitialShowedFlag(bool flags);
  void changedConsentState();

 private:
  void RegisterCallbacks();
  // A video answer that ends the request: the herd may ask again, the icon hides.
  void ForgetVideo();
};

}  // namespace game
