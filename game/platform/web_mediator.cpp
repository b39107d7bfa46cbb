#include "game/platform/web_mediator.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/resources/resources.h"
#include "game/platform/utils.h"

namespace game {

using engine::Device;

void WebMediator::Install(bool __no_native) {
  if (IsThereInstance()) return;
  no_native = __no_native;
  engine::GameObject* obj = engine::Resources::Instantiate(WebMediatorPath);
  if (!obj) {
    Utils::Log("WebMediator: no template");
    return;
  }
  instance = obj->GetComponent<WebMediator>();
  obj->name = WebMediatorPath;
  obj->keep_on_scene_load = true;
  InstallPlatform();
}

void WebMediator::InstallPlatform() {
  if (no_native) {
    Utils::Log("InstallPlatform");
    return;
  }
  if (!instance) return;
  const NativeSetting& s = instance->setting;
  Device::CallNative("Init", {s.log_tag, s.publisher_id, s.android.app, s.android.banner,
                              s.android.interstitial, s.android.video, s.privacy_policy_url,
                              s.object_name});
}

std::string WebMediator::GetVersion() {
  if (no_native) return Device::app_version;
  return Device::CallNative("getVersion", {});
}

void WebMediator::DoTweet(const std::string& tweet, const std::string& path) {
  Device::CallNative("doTweet", {tweet, path});
}

void WebMediator::Quit() { Device::CallNative("quit", {}); }

void WebMediator::SaveGallery(const std::string& path) { Device::CallNative("doSaveGallery", {path}); }

// Imitates a callback of the activity after `delay` seconds of game time.
void WebMediator::Callback(const char* method, float delay) {
  if (instance) instance->StartSequence(instance->DebugCoroutine(instance->setting.object_name, method, delay));
}

void WebMediator::ShowInterstitial() {
  if (!no_native) {
    Device::CallNative("showInterstitial", {});
    return;
  }
  Utils::Log("no_native: ShowInterstitial");
  Callback("interstitialAdShowed", 0.1f);
}

void WebMediator::LoadInterstitial() {
  if (!no_native) {
    Device::CallNative("loadInterstitial", {});
    return;
  }
  Utils::Log("no_native: LoadInterstitial");
  Callback("interstitialAdLoaded", 0.1f);
}

void WebMediator::PlayVideo() {
  if (!no_native) {
    Device::CallNative("showVideo", {});
    return;
  }
  Callback("videoAdPlayed", 0.1f);
}

void WebMediator::LoadVideo() {
  if (!no_native) {
    Device::CallNative("loadVideo", {});
    return;
  }
  // The imitation answers within the call, as the game relies on.
  engine::Scene* scene = engine::Scene::Current();
  if (instance && scene) scene->SendMessage(instance->setting.object_name, "videoAdLoaded", "");
}

void WebMediator::ShowBanner() {
  if (!no_native) Device::CallNative("showBanner", {});
}

void WebMediator::RemoveBanner() {
  if (!no_native) Device::CallNative("removeBanner", {});
}

WebMediator::ScreenInfo WebMediator::GetScreenInfo() {
  return ScreenInfo(0, 0, static_cast<float>(engine::Screen::width),
                    static_cast<float>(engine::Screen::height));
}

bool WebMediator::ChkAmazon() {
  if (no_native || Device::platform != engine::Platform::Android) return false;
  return Device::CallNativeBool("chkAmazon", {});
}

bool WebMediator::IsEEA() {
  if (no_native) return false;
  return Device::CallNativeBool("isEEA", {});
}

void WebMediator::SetConsentForm() {
  if (no_native) {
    Utils::Log("SetContentForm...");
    return;
  }
  Device::CallNative("setConsentForm", {});
}

void WebMediator::PostReportMail(const std::vector<std::string>& filePaths) {
  if (no_native) {
    Utils::Log("PostReportMail...");
    for (const std::string& p : filePaths) Utils::Log(" -> Report File Name [ " + p + " ]");
    return;
  }
  Device::CallNative("initFilePathData", {});
  for (const std::string& p : filePaths) Device::CallNative("addFilePathData", {p});
  Device::CallNative("postReportMail", {});
}

std::string WebMediator::GetPrivacyPolicy() {
  return instance ? instance->setting.privacy_policy_url : std::string();
}

engine::Sequence WebMediator::DebugCoroutine(std::string obj_name, std::string method_name,
                                             float delay_time) {
  co_await engine::WaitSeconds(delay_time);
  if (engine::Scene* scene = engine::Scene::Current()) scene->SendMessage(obj_name, method_name, "");
}

namespace {

// A setting the file holds as another kind than text is read as empty and named in `wrong`.
std::string ReadText(const engine::DataNode& parent, const char* name, const std::string& path, std::string& wrong) {
  if (!parent.Has(name) || parent[name].IsString()) return parent[name].String();
  wrong += (wrong.empty() ? "" : ", ") + path;
  return {};
}

WebMediator::AdmobUnitID ReadUnits(const engine::DataNode& s, const char* name, std::string& wrong) {
  const engine::DataNode n = s[name];
  if (s.Has(name) && !n.IsObject()) wrong += (wrong.empty() ? "" : ", ") + std::string(name);
  const std::string at = std::string(name) + ".";
  return {ReadText(n, "app", at + "app", wrong), ReadText(n, "banner", at + "banner", wrong),
          ReadText(n, "interstitial", at + "interstitial", wrong), ReadText(n, "video", at + "video", wrong)};
}

}  // namespace

WebMediator::NativeSetting WebMediator::ReadSetting(const engine::DataNode& s) {
  std::string wrong;
  NativeSetting setting{ReadText(s, "log_tag", "log_tag", wrong),
                        ReadText(s, "publisher_id", "publisher_id", wrong),
                        ReadText(s, "privacy_policy_url", "privacy_policy_url", wrong),
                        ReadUnits(s, "android", wrong),
                        ReadUnits(s, "ios", wrong),
                        ReadText(s, "object_name", "object_name", wrong)};
  if (!wrong.empty()) Utils::Log("WebMediator: settings of another kind than text are read as empty: " + wrong);
  return setting;
}

void WebMediator::RegisterTemplate() {
  engine::Resources::RegisterTemplate(WebMediatorPath, [](engine::GameObject& obj, const engine::DataNode& s) {
    obj.AddComponent<WebMediator>().setting = ReadSetting(s);
  });
}

}  // namespace game
