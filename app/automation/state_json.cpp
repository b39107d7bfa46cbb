#include "app/automation/state_json.h"

#include <charconv>

#include "engine/audio/audio_source.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/book/book.h"
#include "game/creatures/pucco.h"
#include "game/creatures/pucco_another.h"
#include "game/creatures/pucco_main.h"
#include "game/creatures/pucco_manager.h"
#include "game/ending/ending.h"
#include "game/flow/game_main.h"
#include "game/flow/manager.h"
#include "game/gui/gui_resources.h"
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


json Vec(engine::Vector3 v) { return {v.x, v.y, v.z}; }
json Tint(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

template <class T>
T* FindComponent(engine::Scene& scene) {
  for (const auto& obj : scene.objects())
    if (auto* c = obj->GetComponent<T>()) return c;
  return nullptr;
}

json PuccoManagerState(engine::Scene& scene) {
  auto* am = FindComponent<game::PuccoManager>(scene);
  if (!am) return nullptr;
  json states = json::array();
  for (auto s : am->food_state) states.push_back(game::PuccoManager::FoodStateName(s));
  return {{"running", am->running},       {"food_state", states},
          {"food_time", am->food_time},   {"food_limit", am->food_limit},
          {"down_count", am->down_count}, {"check_reward", am->check_reward},
          {"position", Vec(am->transform().position())}};
}

json GameMainState(engine::Scene& scene) {
  auto* g = FindComponent<game::GameMain>(scene);
  if (!g) return nullptr;
  return {{"debug_ads", g->debug_ads},
          {"running", g->running},
          {"book", g->book != nullptr},
          {"ENDING", g->ENDING},
          {"touch_count", g->touch_count},
          {"TOUCH_RETRY", g->TOUCH_RETRY},
          {"SHOW_FIRST_QUERY", g->SHOW_FIRST_QUERY},
          {"SHOW_LAST_QUERY", g->SHOW_LAST_QUERY},
          {"query_wait", g->query_wait},
          {"no_mix", g->no_mix},
          {"retry_touched", g->retry_touched},
          {"review_desc", g->review_desc},
          {"tobrel_desc", g->tobrel_desc},
          {"reward_icon_enabled", g->reward_icon_enabled},
          {"reward_prompt_enabled", g->reward_prompt_enabled},
          {"image_save", g->image_save}};
}

json EndingState(engine::Scene& scene) {
  auto* e = FindComponent<game::Ending>(scene);
  if (!e) return nullptr;
  return {{"running", e->running},
          {"ending_status", game::Ending::StatusName(e->ending_status)},
          {"ending_type", e->ending_type},
          {"color", Tint(e->color)},
          {"back_color", Tint(e->back_color)}};
}

// The open book; null while it is closed.
json BookState(engine::Scene& scene) {
  auto* b = FindComponent<game::Book>(scene);
  if (!b || b->game_object().destroyed()) return nullptr;
  return {{"running", b->running},
          {"page", b->page},
          {"book_type", b->book_type},
          {"rare_type", b->rare_type},
          {"page_prev", b->page_prev},
          {"optout", b->optout ? json(b->optout->active_self()) : json(nullptr)}};
}

// A creature of an order is known by its slot number.
json Slot(const game::Pucco* p) { return p ? json(p->food_id) : json(nullptr); }

json PuccoMainState(engine::Scene& scene) {
  auto* pm = FindComponent<game::PuccoMain>(scene);
  if (!pm) return nullptr;
  json queue = json::array();
  for (const game::Pucco* p : pm->next_food) queue.push_back(Slot(p));
  return {{"level", pm->level}, {"current_food", Slot(pm->current_food)}, {"next_food", queue}};
}

json SpriteName(const engine::SpriteRenderer* sr) {
  return sr && sr->sprite ? json(sr->sprite->name) : json(nullptr);
}

json CreaturesState(engine::Scene& scene) {
  json out = json::array();
  for (const auto& obj : scene.objects()) {
    auto* p = obj->GetComponent<game::Pucco>();
    if (!p) continue;
    const engine::Transform& t = obj->transform();
    out.push_back({{"name", obj->name},
                   {"food_id", p->food_id},
                   {"state", game::Pucco::StateName(p->state)},
                   {"position", Vec(t.position())},
                   {"local_scale", Vec(t.local_scale)},
                   {"layer", obj->layer},
                   {"running", p->running},
                   {"sprite", SpriteName(p->sr)},
                   {"renderer_enabled", p->sr && p->sr->enabled},
                   {"tint", p->sr ? Tint(p->sr->color) : json(nullptr)}});
  }
  return out;
}

json PuccoAnotherState(engine::Scene& scene) {
  auto* a = FindComponent<game::PuccoAnother>(scene);
  if (!a) return nullptr;
  return {{"running", a->running},
          {"position", Vec(a->transform().position())},
          {"target", a->target ? json(a->target->game_object().name) : json(nullptr)},
          {"sprite", SpriteName(a->sr)},
          {"renderer_enabled", a->sr && a->sr->enabled}};
}

json CameraState(engine::Scene& scene) {
  engine::Camera* cam = scene.main_camera();
  if (!cam) return nullptr;
  return {{"position", Vec(cam->transform().position())}, {"orthographic_size", cam->orthographic_size}};
}

template <class P>
json AssetPath(const std::shared_ptr<P>& slot) {
  if (!slot) return nullptr;
  if constexpr (std::is_same_v<P, engine::Sprite>) return slot->texture ? json(slot->texture->path) : json(nullptr);
  else return slot->path;
}

json TexturesState() {
  json out = json::object();
  for (const auto& slot : game::Textures::Slots()) {
    auto path = [&](size_t i) { return slot.texture ? AssetPath(slot.texture[i]) : AssetPath(slot.sprite[i]); };
    if (slot.count == 1) {
      out[std::string(slot.name)] = path(0);
    } else {
      json many = json::array();
      for (size_t i = 0; i < slot.count; ++i) many.push_back(path(i));
      out[std::string(slot.name)] = many;
    }
  }
  return out;
}

// Filled widget slots by name as [left, top, width, height], then the screen metrics.
json GuiResourcesState() {
  using game::GuiResources;
  json out = json::object();
  for (const auto& ref : GuiResources::Slots())
    if (auto r = GuiResources::FilledRect(ref)) out[std::string(ref.name)] = {r->left, r->top, r->width, r->height};
  out["scr_w"] = GuiResources::scr_w;
  out["scr_h"] = GuiResources::scr_h;
  out["scr_wc"] = GuiResources::scr_wc;
  out["scr_hc"] = GuiResources::scr_hc;
  out["ad"] = GuiResources::ad;
  out["pad"] = GuiResources::pad;
  out["size"] = {GuiResources::size.w, GuiResources::size.h};
  out["n_size"] = {GuiResources::n_size.w, GuiResources::n_size.h};
  out["ratio_type"] = game::Size::ratio_type == game::Size::RATIO_TYPE::HEIGHT ? "HEIGHT" : "WIDTH";
  return out;
}

json AudioState(engine::Scene& scene) {
  json out = json::array();
  for (const engine::AudioSource* a : scene.Registered<engine::AudioSource>()) {
    out.push_back({{"object", a->game_object().name},
                   {"clip", a->clip() ? json(a->clip()->path) : json(nullptr)},
                   {"volume", a->volume()},
                   {"loop", a->loop},
                   {"playing", a->IsPlaying()}});
  }
  return out;
}

json LogState() {
  json log = json::array();
  for (const auto& line : engine::Log::Recent()) log.push_back(line);
  return log;
}

json AmbientState() {
  const engine::Color& a = engine::RenderSettings::ambient_light;
  return {a.r, a.g, a.b, a.a};
}

struct Member {
  const char* name;
  json (*build)(engine::Scene& scene);
};
const Member MEMBERS[] = {
    {"Data", [](engine::Scene&) { return DataState(); }},
    {"Manager", ManagerState},
    {"GameMain", GameMainState},
    {"Book", BookState},
    {"PuccoManager", PuccoManagerState},
    {"PuccoMain", PuccoMainState},
    {"PuccoAnother", PuccoAnotherState},
    {"Ending", EndingState},
    {"creatures", CreaturesState},
    {"camera", CameraState},
    {"ambient", [](engine::Scene&) { return AmbientState(); }},
    {"GuiResources", [](engine::Scene&) { return GuiResourcesState(); }},
    {"Textures", [](engine::Scene&) { return TexturesState(); }},
    {"audio", AudioState},
    {"WebMediator", [](engine::Scene&) { return WebMediatorState(); }},
    {"native_calls", [](engine::Scene&) { return NativeCalls(); }},
    {"opened_urls", [](engine::Scene&) { return json(engine::Device::opened_urls); }},
    {"log", [](engine::Scene&) { return LogState(); }},
    {"time", [](engine::Scene&) { return json(engine::Time::time); }},
    {"time_scale", [](engine::Scene&) { return json(engine::Time::time_scale); }},
    {"frame", [](engine::Scene&) { return json(engine::Time::frame_count); }},
    {"quit", [](engine::Scene&) { return json(engine::Device::quit_requested); }},
};

}  // namespace

json BuildState(engine::Scene& scene) {
  json state = json::object();
  for (const Member& m : MEMBERS) state[m.name] = m.build(scene);
  return state;
}

std::optional<json> BuildStateMember(engine::Scene& scene, std::string_view name) {
  for (const Member& m : MEMBERS)
    if (m.name == name) return m.build(scene);
  return std::nullopt;
}

bool IsStateMember(std::string_view name) {
  for (const Member& m : MEMBERS)
    if (m.name == name) return true;
  return false;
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
