#include "game/platform/web_mediator.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/resources/resources.h"
#include "game/platform/utils.h"

namespace game {

using engine::Device;

void WebMediator::Install(bool without_native) {
  if (IsThereInstance()) return;
  no_native = without_native;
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

namespace {

// The activity's requests without arguments. Without the activity the bridge logs the row's
// line and answers with the callback the activity would send: at once where the game relies
// on it, else after a short wait of game time.
struct Request {
  const char* method;
  const char* no_native_log;  // or null
  const char* callback;       // or null: the activity sends none
  bool at_once;
};
constexpr Request SHOW_INTERSTITIAL{"showInterstitial", "no_native: ShowInterstitial", "interstitialAdShowed", false};
constexpr Request LOAD_INTERSTITIAL{"loadInterstitial", "no_native: LoadInterstitial", "interstitialAdLoaded", false};
constexpr Request PLAY_VIDEO       {"showVideo",        nullptr,                       "videoAdPlayed",        false};
constexpr Request LOAD_VIDEO       {"loadVideo",        nullptr,                       "videoAdLoaded",        true};
constexpr Request SHOW_BANNER      {"showBanner",       nullptr,                       nullptr,                false};
constexpr Request REMOVE_BANNER    {"removeBanner",     nullptr,                       nullptr,                false};
constexpr Request SET_CONSENT_FORM {"setConsentForm",   "SetContentForm...",           nullptr,                false};

constexpr float IMITATED_DELAY = 0.1f;

void Ask(const Request& r) {
  using W = WebMediator;
  if (!W::no_native) {
    Device::CallNative(r.method, {});
    return;
  }
  if (r.no_native_log) Utils::Log(r.no_native_log);
  W* w = W::instance;
  if (!r.callback || !w) return;
  if (!r.at_once) w->StartSequence(w->DebugCoroutine(w->setting.object_name, r.callback, IMITATED_DELAY));
  else if (engine::Scene* scene = engine::Scene::Current()) scene->SendMessage(w->setting.object_name, r.callback, "");
}

}  // namespace

void WebMediator::ShowInterstitial() { Ask(SHOW_INTERSTITIAL); }
void WebMediator::LoadInterstitial() { Ask(LOAD_INTERSTITIAL); }
void WebMediator::PlayVideo() { Ask(PLAY_VIDEO); }
void WebMediator::LoadVideo() { Ask(LOAD_VIDEO); }
void WebMediator::ShowBanner() { Ask(SHOW_BANNER); }
void WebMediator::RemoveBanner() { Ask(REMOVE_BANNER); }
void WebMediator::SetConsentForm() { Ask(SET_CONSENT_FORM); }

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
