#pragma once
// The one scene of a game process: its objects, the frame hooks in creation
// order, sequences, native messages and the per-kind registries of the engine.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/sequence_runner.h"

namespace engine {

class SpriteRenderer;
class Camera;
class Collider2D;
class Collider3D;
class AudioSource;

class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // The scene of the running game process (the host sets it).
  static Scene* Current() { return current_; }
  static void SetCurrent(Scene* s) { current_ = s; }

  GameObject& Create(std::string name, GameObject* parent = nullptr);
  // First object of that name, active or not; null when there is none.
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> FindAll(std::string_view name) const;
  // Removed at the end of the frame, with its children.
  void Destroy(GameObject& obj);
  // Runs the handlers at once; false when no object or handler took it.
  bool SendMessage(std::string_view object, std::string_view method, const std::string& arg = {});
  // Messages from the native side wait for the next frame's delivery step.
  void QueueNativeMessage(std::string object, std::string method, std::string arg);

  // While building, creation hooks wait; EndBuild runs them all in creation order.
  void BeginBuild() { ++building_; }
  void EndBuild();

  // Frame loop steps driven by the host.
  void DeliverNativeMessages();
  void RunSceneStarts();
  void RunFrames();
  void RunLateFrames();
  void RunGuiPasses();
  void RemoveDestroyed();

  SequenceRunner& sequences() { return sequences_; }
  Camera* main_camera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Registries the engine's component kinds keep themselves in.
  std::vector<SpriteRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Collider2D*> colliders2d_;
  std::vector<Collider3D*> colliders3d_;
  std::vector<AudioSource*> audio_sources_;

  template <class T>
  static void Unregister(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
  }

 private:
  friend class GameObject;
  void Register(Component& c);
  void RunCreate(Component& c);
  struct NativeMessage {
    std::string object, method, arg;
  };
  static inline Scene* current_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order
  std::vector<Component*> pending_create_;
  std::vector<NativeMessage> native_queue_, native_delivering_;
  SequenceRunner sequences_;
  int64_t next_index_ = 0;
  int building_ = 0;
  bool any_destroyed_ = false;
};

}  // namespace engine
