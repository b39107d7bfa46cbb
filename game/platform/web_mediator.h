#pragma once
// The one door to the app's native activity: adverts, consent and a few app
// services. Without the activity (no-native mode) it logs and imitates the
// activity's callbacks itself.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/resources/data_node.h"

namespace game {

class WebMediator : public engine::Component {
 public:
  struct AdmobUnitID {
    std::string app, banner, interstitial, video;
  };
  struct NativeSetting {
    std::string log_tag;
    std::string publisher_id;
    std::string privacy_policy_url;
    AdmobUnitID android;
    AdmobUnitID ios;
    std::string object_name;
  };
  struct ScreenInfo {
    float Xper, Yper, Width, Height;
    ScreenInfo(float x_per, float y_per, float width, float height)
        : Xper(x_per), Yper(y_per), Width(width), Height(height) {}
  };

  static constexpr const char* WebMediatorPath = "WebMediator";
  NativeSetting setting;
  static inline bool no_native = false;
  static inline WebMediator* instance = nullptr;

  static void Install(bool without_native);
  static bool IsThereInstance() { return instance != nullptr; }
  static void InstallPlatform();
  static std::string GetVersion();
  static void DoTweet(const std::string& tweet, const std::string& path);
  static void Quit();
  static void SaveGallery(const std::string& path);
  static void ShowInterstitial();
  static void LoadInterstitial();
  static void PlayVideo();
  static void LoadVideo();
  static void ShowBanner();
  static void RemoveBanner();
  static ScreenInfo GetScreenInfo();
  static bool ChkAmazon();  // kept in the interface; nothing in the game calls it
  static bool IsEEA();
  static void SetConsentForm();
  static void PostReportMail(const std::vector<std::string>& filePaths);
  static std::string GetPrivacyPolicy();
  static void IOSLog(const std::string&) {}  // kept in the interface; does nothing, nothing calls it
  engine::Sequence DebugCoroutine(std::string obj_name, std::string method_name, float delay_time);

  // The template "WebMediator": its settings come from the template's data file.
  static void RegisterTemplate();
  static NativeSetting ReadSetting(const engine::DataNode& settings);
  static void Reset() { no_native = false; instance = nullptr; }

  ~WebMediator() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace game
