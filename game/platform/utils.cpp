#include "game/platform/utils.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"

namespace game {

using namespace engine;

void Utils::Log(const std::string& message) {
  engine::Log::Write(message + " t:" + std::to_string(Device::LocalMillisecond()));
}

void Utils::Log(const char* message) { Log(std::string(message ? message : "")); }

std::shared_ptr<Sprite> Utils::LoadSprite(const std::string& name) {
  return Resources::LoadSprite("img/" + name);
}

GameObject* Utils::GetRaycastObj(const Camera& c, Vector2 pos) {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Ray ray = c.ScreenPointToRay(pos);
  Collider3D* hit = Physics::Raycast3D(*scene, ray, 1e30f, Physics::DEFAULT_LAYERS);
  return hit ? &hit->game_object() : nullptr;
}

GameObject* Utils::GetObject(const Camera& camera, int layer_mask) {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Ray ray = camera.ScreenPointToRay(Input::Pointer());
  Collider2D* hit = Physics::Raycast2D(*scene, {ray.origin.x, ray.origin.y},
                                       {ray.direction.x, ray.direction.y}, 10000, layer_mask);
  return hit ? &hit->game_object() : nullptr;
}

Sequence Utils::Fadein(AudioSource& audio) {
  audio.SetVolume(0.5f);
  audio.Play();
  for (float v : {0.6f, 0.7f, 0.8f, 0.9f}) {
    co_await WaitSeconds(0.1f);
    audio.SetVolume(v);
  }
  co_await WaitSeconds(0.1f);
  audio.SetVolume(1);
}

Sequence Utils::Fadeout(AudioSource& audio, float seconds) {
  for (float v : {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f}) {
    audio.SetVolume(v);
    co_await WaitSeconds(seconds);
  }
  audio.Stop();
  audio.SetVolume(1);
}

}  // namespace game
