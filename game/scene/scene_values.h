#pragma once
// Reading the scene's data file: tables of fixed length, transforms, sprites and
// clips. A value the file gets wrong is logged with its name and read as a default,
// so a broken file shows up in the log instead of a silently odd field.
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/resources/data_node.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game::scene {

// Logs one line naming the value; the scene keeps its default for it.
void ReportBadValue(const std::string& name, const std::string& problem);

// A whole number from `min` to `max`; `def` when absent, and also (reported) when it is anything else.
int ReadInt(const engine::DataNode& node, const std::string& name, int min, int max, int def = 0);

engine::Vector3 ReadVec3(const engine::DataNode& node, const std::string& name, engine::Vector3 def = {});

template <size_t N>
std::array<engine::Vector3, N> ReadTable(const engine::DataNode& node, const std::string& name, engine::Vector3 def = {}) {
  std::array<engine::Vector3, N> out;
  out.fill(def);
  if (!node.IsArray() || node.size() != N) {
    ReportBadValue(name, "needs " + std::to_string(N) + " entries of [x, y, z]");
    return out;
  }
  for (size_t i = 0; i < N; ++i) out[i] = ReadVec3(node[i], name + "." + std::to_string(i), def);
  return out;
}

// Local position, scale and rotation from "position", "scale" and "rotation" when given.
void PlaceObject(engine::GameObject& obj, const engine::DataNode& node, const std::string& name);
// A sprite renderer showing the node's "sprite" path (or nothing), tinted by its "color".
engine::SpriteRenderer& AddSprite(engine::GameObject& obj, const engine::DataNode& node, const std::string& name);
// A box collider from "size" and "offset".
void AddBoxCollider(engine::GameObject& obj, const engine::DataNode& node, const std::string& name);
std::shared_ptr<engine::AudioClip> ReadClip(const engine::DataNode& node, const std::string& name);

}  // namespace game::scene
