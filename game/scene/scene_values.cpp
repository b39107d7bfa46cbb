#include "game/scene/scene_values.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"

namespace game::scene {

void ReportBadValue(const std::string& name, const std::string& problem) {
  engine::Log::Write("scene/main: " + name + " " + problem + "; using the default");
}

int ReadInt(const engine::DataNode& node, const std::string& name, int min, int max, int def) {
  if (node.IsNull()) return def;
  const float v = node.Float(NAN);
  if (v >= static_cast<float>(min) && v <= static_cast<float>(max) && v == std::floor(v)) return static_cast<int>(v);
  ReportBadValue(name, "needs a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return def;
}

engine::Vector3 ReadVec3(const engine::DataNode& node, const std::string& name, engine::Vector3 def) {
  if (node.IsArray() && (node.size() == 2 || node.size() == 3)) return node.Vec3(def);
  ReportBadValue(name, "needs [x, y, z]");
  return def;
}

void PlaceObject(engine::GameObject& obj, const engine::DataNode& node, const std::string& name) {
  engine::Transform& t = obj.transform();
  if (node.Has("position")) t.local_position = ReadVec3(node["position"], name + ".position");
  if (node.Has("scale")) t.local_scale = ReadVec3(node["scale"], name + ".scale", {1, 1, 1});
  if (node.Has("rotation")) t.local_euler = ReadVec3(node["rotation"], name + ".rotation");
}

engine::SpriteRenderer& AddSprite(engine::GameObject& obj, const engine::DataNode& node, const std::string& name) {
  auto& sr = obj.AddComponent<engine::SpriteRenderer>();
  std::string path = node["sprite"].String();
  if (!path.empty()) {
    sr.sprite = engine::Resources::LoadSprite(path);
    if (!sr.sprite) ReportBadValue(name + ".sprite", "names no picture: " + engine::Escaped(path, engine::PATH_BYTES));
  }
  if (node.Has("color")) sr.color = node["color"].Col({1, 1, 1, 1});
  if (node.Has("enabled")) sr.enabled = node["enabled"].Bool(true);
  return sr;
}

void AddBoxCollider(engine::GameObject& obj, const engine::DataNode& node, const std::string& name) {
  auto& box = obj.AddComponent<engine::BoxCollider2D>();
  engine::Vector3 size = ReadVec3(node["size"], name + ".size", {1, 1, 0});
  engine::Vector3 offset = node.Has("offset") ? ReadVec3(node["offset"], name + ".offset") : engine::Vector3{};
  box.size = {size.x, size.y};
  box.offset = {offset.x, offset.y};
}

std::shared_ptr<engine::AudioClip> ReadClip(const engine::DataNode& node, const std::string& name) {
  std::string path = node.String();
  auto clip = path.empty() ? nullptr : engine::Resources::LoadClip(path);
  if (!clip) ReportBadValue(name, "names no sound: " + engine::Escaped(path, engine::PATH_BYTES));
  return clip;
}

}  // namespace game::scene
