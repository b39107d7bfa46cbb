#include "engine/core/game_object.h"

#include "engine/core/scene.h"

namespace engine {

GameObject::~GameObject() {
  for (auto& c : components_) c->Detach(scene_);
  transform_.SetParent(nullptr);
  for (Transform* ch : transform_.children()) ch->parent_ = nullptr;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->game_object().active_) return false;
  return true;
}

void GameObject::Adopt(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_.Register(ref);
}

bool GameObject::SendMessage(std::string_view method, const std::string& argument) {
  bool handled = false;
  // Handlers may add components; walk by index.
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_) handled |= components_[i]->HandleMessage(method, argument);
  return handled;
}

}  // namespace engine
