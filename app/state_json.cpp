#include "app/state_json.h"

#include <charconv>

#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "game/flow/manager.h"
#include "game/platform/web_mediator.h"
#include "game/state/data.h"

namespace app {

using nlohmann::json;

namespace {

json DataState() {
  using game::Data;
  return {
      {"level", Data::level},
      {"exp", Data::exp},
      {"total_exp", Data::total_exp},
      {"total_pucco_count", Data::total_pucco_count},
      {"pucco_type", Data::pucco_type},
      {"power", Data::power},
      {"enemy_enable", Data::enemy_enable},
      {"enemy_hp", Data::enemy_hp},
      {"game_turn", Data::game_turn},
      {"rare", Data::rare},
      {"rare_level", Data::rare_level},
      {"rare_enabled", Data::rare_enabled},
      {"level_enabled", Data::level_enabled},
      {"ending_enabled", Data::ending_enabled},
      {"ending_now", Data::ending_now},
      {"volume_off", Data::volume_off},
      {"review_no", Data::review_no},
      {"prefix", Data::prefix},
      {"prev_level", Data::prev_level},
      {"prev_rare", Data::prev_rare},
      {"prev_rare_level", Data::prev_rare_level},
      {"EXP_MAX", Data::EXP_MAX},
      {"PUCCO_EXP", Data::PUCCO_EXP},
      {"POWER_EXP", Data::POWER_EXP},
      {"ENEMY_DAMAGE", Data::ENEMY_DAMAGE},
      {"LEVEL_EXP", Data::LEVEL_EXP},
      {"LEVEL_H", Data::LEVEL_H},
      {"LEVEL_W", Data::LEVEL_W},
      {"LEVEL_CLASS", Data::LEVEL_CLASS},
      {"LEVEL_H_RARE", Data::LEVEL_H_RARE},
      {"LEVEL_W_RARE", Data::LEVEL_W_RARE},
      {"LEVEL_CLASS_RARE", Data::LEVEL_CLASS_RARE},
      {"INIT_DATA_STR", Data::INIT_DATA_STR},
      {"LINK_ANDROID_JP", Data::LINK_ANDROID_JP},
      {"LINK_ANDROID_EN", Data::LINK_ANDROID_EN},
      {"LINK_ANDROID_ES", Data::LINK_ANDROID_ES},
      {"LINK_ANDROID_PT", Data::LINK_ANDROID_PT},
  };
}

json ManagerState(engine::Scene& scene) {
  engine::GameObject* obj = scene.Find("Manager");
  auto* m = obj ? obj->GetComponent<game::Manager>() : nullptr;
  if (!m) return nullptr;
  return {{"state", m->state == game::Manager::STATE::GAME_MAIN ? "GAME_MAIN" : "NONE"},
          {"_interstitial_showed", m->_interstitial_showed}};
}

json Units(const game::WebMediator::AdmobUnitID& u) {
  return {{"app", u.app}, {"banner", u.banner}, {"interstitial", u.interstitial}, {"video", u.video}};
}

json WebMediatorState() {
  using game::WebMediator;
  json j = {{"no_native", WebMediator::no_native}, {"installed", WebMediator::IsThereInstance()}};
  if (WebMediator::instance) {
    const auto& s = WebMediator::instance->setting;
    j["setting"] = {{"log_tag", s.log_tag},
                    {"publisher_id", s.publisher_id},
                    {"privacy_policy_url", s.privacy_policy_url},
                    {"android", Units(s.android)},
                    {"ios", Units(s.ios)},
                    {"object_name", s.object_name}};
  }
  return j;
}

json NativeCalls() {
  json calls = json::array();
  for (const auto& c : engine::Device::native_calls) calls.push_back({{"method", c.method}, {"args", c.args}});
  return calls;
}

}  // namespace

json BuildState(engine::Scene& scene) {
  json log = json::array();
  for (const auto& line : engine::Log::Recent()) log.push_back(line);
  return {
      {"Data", DataState()},
      {"Manager", ManagerState(scene)},
      {"WebMediator", WebMediatorState()},
      {"native_calls", NativeCalls()},
      {"opened_urls", engine::Device::opened_urls},
      {"log", log},
      {"time", engine::Time::time},
      {"time_scale", engine::Time::time_scale},
      {"frame", engine::Time::frame_count},
      {"quit", engine::Device::quit_requested},
  };
}

const json* FindPath(const json& root, const std::string& dotted) {
  const json* node = &root;
  size_t start = 0;
  while (start <= dotted.size()) {
    size_t dot = dotted.find('.', start);
    std::string part = dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (node->is_object()) {
      auto it = node->find(part);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      size_t i = 0;
      auto r = std::from_chars(part.data(), part.data() + part.size(), i);
      if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size() || i >= node->size())
        return nullptr;
      node = &(*node)[i];
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

}  // namespace app
