#pragma once
// Small helpers shared across the game: the stamped log, short-name sprite loads,
// colours, picking under the pointer, and the two general audio fades.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/render/texture.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class Utils {
 public:
  static inline int iOSVersion = 0;  // kept with GetIOSVersion; nothing reads it

  // One debug-log line: the message, " t:" and the millisecond of the local clock.
  static void Log(const std::string& message);
  static void Log(const char* message);
  static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& name);
  static int GetIOSVersion() { return 0; }  // kept in the interface; nothing calls it
  static engine::Color Alpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
  // 3D ray pick through a screen point (pixels from the bottom-left).
  static engine::GameObject* GetRaycastObj(const engine::Camera& c, engine::Vector2 pos);
  // 2D pick under the pointer on the layers of `layer_mask`.
  static engine::GameObject* GetObject(const engine::Camera& camera, int layer_mask);

  static engine::Sequence Fadein(engine::AudioSource& audio);
  static engine::Sequence Fadeout(engine::AudioSource& audio, float seconds);

  static void Reset() { iOSVersion = 0; }
};

}  // namespace game
