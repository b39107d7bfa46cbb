// The herd manager with its markers and food puccos, the player's pucco with
// its lettering, the rival and the wanderer.
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/creatures/pucco.h"
#include "game/creatures/pucco_another.h"
#include "game/creatures/pucco_enemy.h"
#include "game/creatures/pucco_main.h"
#include "game/creatures/pucco_manager.h"
#include "game/scene/scene_parts.h"
#include "game/scene/scene_values.h"

namespace game::scene {

namespace {

// A child whose place the data file gives in world units.
engine::GameObject& CreateChild(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                const engine::DataNode& node, const std::string& path) {
  auto& obj = scene.Create(name, &parent);
  PlaceObject(obj, node, path);
  if (node.Has("position")) obj.transform().SetPosition(obj.transform().local_position);
  return obj;
}

engine::Transform* Marker(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                          const engine::DataNode& values, const std::string& path) {
  auto& obj = scene.Create(name, &parent);
  obj.transform().SetPosition(ReadVec3(values[name], path + "." + name));
  return &obj.transform();
}

// Every table is read by the name it has in the code. A broken scale table falls back to the
// sprite's own size rather than to nothing, so the creature stays visible.
template <class Table, size_t N>
void ReadTables(const engine::DataNode& v, const std::string& owner, const std::pair<const char*, Table*> (&rows)[N]) {
  for (const auto& [name, table] : rows) {
    const bool scale = std::string_view(name).starts_with("scale");
    *table = ReadTable<std::tuple_size_v<Table>>(v[name], owner + name, scale ? engine::Vector3{1, 1, 1} : engine::Vector3{});
  }
}

void ReadScales(PuccoManager& am, const engine::DataNode& v) {
  using L = PuccoManager::LevelScales;
  using R = PuccoManager::RareScales;
  const std::string owner = "pucco_manager.";
  ReadTables<L>(v, owner,
                {{"scale_stay", &am.scale_stay},
                 {"scale_walk", &am.scale_walk},
                 {"scale_attack", &am.scale_attack},
                 {"scale_mix", &am.scale_mix},
                 {"scale_damage", &am.scale_damage},
                 {"scale_stay_2", &am.scale_stay_2},
                 {"scale_walk_2", &am.scale_walk_2},
                 {"scale_attack_2", &am.scale_attack_2},
                 {"scale_mix_2", &am.scale_mix_2},
                 {"scale_damage_2", &am.scale_damage_2}});
  ReadTables<R>(v, owner,
                {{"scale_rare_stay", &am.scale_rare_stay},
                 {"scale_rare_walk", &am.scale_rare_walk},
                 {"scale_rare_attack", &am.scale_rare_attack},
                 {"scale_rare_mix", &am.scale_rare_mix}});
  am.scale_down = ReadVec3(v["scale_down"], owner + "scale_down", {1, 1, 1});
  am.scale_down_2 = ReadVec3(v["scale_down_2"], owner + "scale_down_2", {1, 1, 1});
}

void ReadLettering(PuccoMain& pm, const engine::DataNode& v) {
  using F = PuccoMain::FormTable;
  const std::string owner = "pucco_main.";
  ReadTables<F>(v, owner,
                {{"scale_walk", &pm.scale_walk},
                 {"pos_walk", &pm.pos_walk},
                 {"rotate_walk", &pm.rotate_walk},
                 {"scale_attack_1", &pm.scale_attack_1},
                 {"pos_attack_1", &pm.pos_attack_1},
                 {"rotate_attack_1", &pm.rotate_attack_1},
                 {"scale_attack_2", &pm.scale_attack_2},
                 {"pos_attack_2", &pm.pos_attack_2},
                 {"rotate_attack_2", &pm.rotate_attack_2},
                 {"scale_mix", &pm.scale_mix},
                 {"pos_mix", &pm.pos_mix},
                 {"rotate_mix", &pm.rotate_mix}});
  pm.scale_damage = ReadVec3(v["scale_damage"], owner + "scale_damage", {1, 1, 1});
  pm.pos_damage = ReadVec3(v["pos_damage"], owner + "pos_damage");
  pm.rotate_damage = ReadVec3(v["rotate_damage"], owner + "rotate_damage");
}

void BuildFoods(engine::Scene& scene, const engine::DataNode& v, engine::GameObject& herd, PuccoManager& am) {
  engine::DataNode slots = v["slots"];
  if (slots.size() != PuccoManager::FOOD_MAX)
    ReportBadValue("foods.slots", "needs " + std::to_string(PuccoManager::FOOD_MAX) + " entries");
  for (int i = 0; i < PuccoManager::FOOD_MAX; ++i) {
    const std::string path = "foods.slots." + std::to_string(i);
    engine::DataNode slot = slots[static_cast<size_t>(i)];
    auto& obj = CreateChild(scene, "pucco", herd, slot, path);
    obj.transform().local_scale = am.scale_stay[0];
    AddSprite(obj, slot, path);
    AddBoxCollider(obj, v["collider"], "foods.collider");
    auto& food = obj.AddComponent<Pucco>();
    food.am = &am;
    // The level indexes the walking and scale tables.
    food.level = ReadInt(slot["level"], path + ".level", 0, PuccoManager::LEVELS - 1);
    am.foods[static_cast<size_t>(i)] = &food;
  }
}

}  // namespace

void BuildHerd(engine::Scene& scene, const engine::DataNode& values, Links& links) {
  engine::DataNode hv = values["pucco_manager"];
  auto& herd = scene.Create("PuccoManager");
  PlaceObject(herd, hv, "pucco_manager");
  auto& am = herd.AddComponent<PuccoManager>();
  links.pucco_manager = &am;
  ReadScales(am, hv);
  am.area_top_l = Marker(scene, "area_top_l", herd, hv, "pucco_manager");
  am.area_top_r = Marker(scene, "area_top_r", herd, hv, "pucco_manager");
  am.area_bottom = Marker(scene, "area_bottom", herd, hv, "pucco_manager");
  BuildFoods(scene, values["foods"], herd, am);

  engine::DataNode av = values["another"];
  auto& another_obj = scene.Create("PuccoAnother");
  PlaceObject(another_obj, av, "another");
  another_obj.AddComponent<engine::SpriteRenderer>().enabled = false;
  auto& another = another_obj.AddComponent<PuccoAnother>();
  another.am = &am;
  another.target_l = Marker(scene, "target_l", herd, av, "another");
  another.target_r = Marker(scene, "target_r", herd, av, "another");

  engine::DataNode pv = values["pucco_main"];
  auto& main_obj = scene.Create("PuccoMain");
  PlaceObject(main_obj, pv, "pucco_main");
  main_obj.transform().local_scale = am.scale_stay[0];
  // Its pictures hang from a child that the screen's edges may nudge inward, the pucco staying put.
  auto& body_obj = scene.Create("sprite", &main_obj);
  AddSprite(body_obj, pv, "pucco_main");
  auto& se_obj = scene.Create("se", &body_obj);
  PlaceObject(se_obj, pv["se"], "pucco_main.se");
  auto& pucco = main_obj.AddComponent<PuccoMain>();
  pucco.am = &am;
  pucco.main = pv["main"].Bool(true);
  pucco.back = links.back;
  pucco.another = &another;
  pucco.se = &se_obj;
  pucco.pucco_se = &AddSprite(se_obj, pv["se"], "pucco_main.se");
  pucco.pucco_se->keep_readable = true;
  ReadLettering(pucco, pv);
  // Its mark at level 0 and its glow in the dark: pictures only, with nothing to pick.
  pucco.mark = &scene.Create("mark", &body_obj).AddComponent<engine::SpriteRenderer>();
  pucco.mark->enabled = false;
  auto& glow_obj = scene.Create("glow", &body_obj);
  glow_obj.layer = Pucco::HIDDEN_LAYER;
  pucco.glow = &glow_obj.AddComponent<engine::SpriteRenderer>();
  pucco.glow->enabled = false;
  am.pucco = &pucco;

  // The rival waits off its walk-in point, hidden, until level 6 calls it. It comes after the
  // player's pucco so the creatures keep their places in the automation state.
  engine::DataNode ev = values["enemy"];
  auto& enemy_obj = scene.Create("enemy");
  PlaceObject(enemy_obj, ev, "enemy");
  AddSprite(enemy_obj, ev, "enemy");
  AddBoxCollider(enemy_obj, ev["collider"], "enemy.collider");
  auto& enemy = enemy_obj.AddComponent<PuccoEnemy>();
  enemy.am = &am;
  am.enemy = &enemy;
  pucco.enemy = &enemy;
}

}  // namespace game::scene
