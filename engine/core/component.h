#pragma once
// Base of everything that lives on a scene object: four hooks, sequences and
// message handlers by method name.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component {
 public:
  using Handler = std::function<void(const std::string& argument)>;

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void OnCreate() {}
  virtual void OnSceneStart() {}
  virtual void OnFrame() {}
  // After the frame's hooks and sequences, before it is drawn: for what must follow where
  // everything ended up this frame (pictures kept in view).
  virtual void OnLateFrame() {}
  virtual void OnGuiPass() {}

  bool enabled = true;

  GameObject& game_object() const { return *object_; }
  int64_t creation_index() const { return creation_index_; }
  Transform& transform() const;
  // Active in the hierarchy and enabled.
  bool IsActiveAndEnabled() const;

  SequenceId StartSequence(Sequence seq);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Registers what a message of this name does when it reaches the object.
  void OnMessage(std::string method, Handler handler) {
    handlers_.emplace_back(std::move(method), std::move(handler));
  }
  bool HandleMessage(std::string_view method, const std::string& argument);

 protected:
  // Engine component kinds register with their scene (renderers, colliders, cameras, sources).
  virtual void Attach(Scene&) {}
  virtual void Detach(Scene&) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  int64_t creation_index_ = 0;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace engine
