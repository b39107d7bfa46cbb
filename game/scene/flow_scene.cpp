// The application shell, the main controller with its three audio sources, and the ending's object.
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/ending/ending.h"
#include "game/flow/effects.h"
#include "game/flow/game_main.h"
#include "game/flow/manager.h"
#include "game/scene/scene_parts.h"
#include "game/scene/scene_values.h"

namespace game::scene {

namespace {

engine::AudioSource& AddSource(engine::GameObject& obj, const engine::DataNode& clip, const std::string& name) {
  auto& source = obj.AddComponent<engine::AudioSource>();
  source.SetClip(ReadClip(clip, name));
  return source;
}

}  // namespace

void BuildFlow(engine::Scene& scene, const engine::DataNode& values, Links& links) {
  auto& manager_obj = scene.Create("Manager");
  auto& manager = manager_obj.AddComponent<Manager>();
  AddSource(manager_obj, values["manager"]["click"], "manager.click");

  engine::DataNode gm = values["game_main"];
  auto& music_obj = scene.Create("BGM");
  AddSource(music_obj, gm["bgm"], "game_main.bgm").loop = gm["bgm_loop"].Bool(true);

  // Before the controller, so the HUD draws over the decorations.
  auto& effects = scene.Create("Effects").AddComponent<Effects>();
  auto& main_obj = scene.Create("GameMain");
  auto& game_main = main_obj.AddComponent<GameMain>();
  game_main.effects = &effects;
  main_obj.AddComponent<engine::AudioSource>();  // effects: the clip is set per sound
  game_main.debug_ads = gm["debug_ads"].Bool(false);
  game_main.m = &manager;
  game_main.bgm = &music_obj;
  game_main.clip_attack = ReadClip(gm["clip_attack"], "game_main.clip_attack");
  game_main.clip_mix = ReadClip(gm["clip_mix"], "game_main.clip_mix");
  game_main.bgm_2 = ReadClip(gm["bgm_2"], "game_main.bgm_2");
  manager.game_main = &game_main;
  links.game_main = &game_main;

  // After the controller, so the ending screen draws over the main screen's HUD.
  engine::DataNode en = values["ending"];
  auto& ending_obj = scene.Create("Ending");
  game_main.ending = &ending_obj.AddComponent<Ending>();
  AddSource(ending_obj, en["clip"], "ending.clip").loop = en["clip_loop"].Bool(true);
}

}  // namespace game::scene
