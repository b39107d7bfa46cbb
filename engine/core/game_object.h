#pragma once
// A scene object: name, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name) : name(std::move(name)), scene_(scene) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  int layer = 0;  // 0 to 31
  // Kept as the design has it: the bridge sets it, and nothing reads it, as the game has one scene.
  bool keep_on_scene_load = false;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  bool active_self() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool ActiveInHierarchy() const;
  bool destroyed() const { return destroyed_; }
  Scene& scene() const { return scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Adopt(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Runs the handlers of every component for `method`; true when one handled it.
  bool SendMessage(std::string_view method, const std::string& argument = {});

 private:
  friend class Scene;
  void Adopt(std::unique_ptr<Component> c);
  std::vector<std::unique_ptr<Component>> components_;
  Scene& scene_;
  Transform transform_{*this};
  bool active_ = true;
  bool destroyed_ = false;
};

}  // namespace engine
