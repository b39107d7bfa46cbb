#pragma once
// The one scene of a game process: its objects, the frame hooks in creation
// order, sequences, native messages and the lists the engine's component kinds keep here.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/sequence_runner.h"

namespace engine {

class Camera;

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
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // The components of one engine kind (sprite renderers, cameras, colliders, sources) in the
  // order they were attached: each kind adds and removes itself in its Attach and Detach, so
  // the scene includes none of them.
  template <class T>
  std::vector<T*>& Registered() { return List<T>(); }
  template <class T>
  const std::vector<T*>& Registered() const { return List<T>(); }
  // The first camera made, null when there is none: the one kind named here, never included.
  Camera* main_camera() const {
    const std::vector<Camera*>& cameras = Registered<Camera>();
    return cameras.empty() ? nullptr : cameras.front();
  }

 private:
  struct KindListBase {
    virtual ~KindListBase() = default;
  };
  template <class T>
  struct KindList final : KindListBase {
    std::vector<T*> items;
  };
  // Each kind gets its slot the first time any scene asks for it.
  static size_t NextKindSlot() {
    static size_t next = 0;
    return next++;
  }
  template <class T>
  static size_t KindSlot() {
    static const size_t slot = NextKindSlot();
    return slot;
  }
  template <class T>
  std::vector<T*>& List() const {
    const size_t slot = KindSlot<T>();
    if (slot >= kinds_.size()) kinds_.resize(slot + 1);
    if (!kinds_[slot]) kinds_[slot] = std::make_unique<KindList<T>>();
    return static_cast<KindList<T>&>(*kinds_[slot]).items;
  }

  friend class GameObject;
  void Register(Component& c);
  void RunCreate(Component& c);
  struct NativeMessage {
    std::string object, method, arg;
  };
  static inline Scene* current_ = nullptr;
  // First, so that it outlives the objects, whose components leave it as they go.
  mutable std::vector<std::unique_ptr<KindListBase>> kinds_;  // by KindSlot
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
