#include "engine/core/scene.h"

#include <utility>

namespace engine {

Scene::Scene() {
  components_.reserve(256);
  native_queue_.reserve(16);
  native_delivering_.reserve(16);
}

Scene::~Scene() {
  if (current_ == this) current_ = nullptr;
}

GameObject& Scene::Create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& obj = *objects_.back();
  if (parent) obj.transform().SetParent(&parent->transform());
  return obj;
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindAll(std::string_view name) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name == name) out.push_back(o.get());
  return out;
}

void Scene::Destroy(GameObject& obj) {
  if (obj.destroyed_) return;
  obj.destroyed_ = true;
  any_destroyed_ = true;
  for (auto& c : obj.components_) {
    c->destroyed_ = true;
    sequences_.StopAll(c.get());
  }
  for (Transform* ch : obj.transform().children()) Destroy(ch->game_object());
}

bool Scene::SendMessage(std::string_view object, std::string_view method, const std::string& arg) {
  GameObject* o = Find(object);
  return o && o->SendMessage(method, arg);
}

void Scene::QueueNativeMessage(std::string object, std::string method, std::string arg) {
  native_queue_.push_back({std::move(object), std::move(method), std::move(arg)});
}

void Scene::DeliverNativeMessages() {
  // Messages queued while delivering wait for the next frame.
  std::swap(native_queue_, native_delivering_);
  for (auto& m : native_delivering_) SendMessage(m.object, m.method, m.arg);
  native_delivering_.clear();
}

void Scene::Register(Component& c) {
  c.creation_index_ = next_index_++;
  components_.push_back(&c);
  c.Attach(*this);
  if (building_ > 0) pending_create_.push_back(&c);
  else RunCreate(c);
}

void Scene::RunCreate(Component& c) {
  if (c.created_ || c.destroyed_) return;
  c.created_ = true;
  c.OnCreate();
}

void Scene::EndBuild() {
  if (--building_ > 0) return;
  // Creation hooks may add components of their own; those run at once.
  for (size_t i = 0; i < pending_create_.size(); ++i) RunCreate(*pending_create_[i]);
  pending_create_.clear();
}

void Scene::RunSceneStarts() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.started_ || !c.created_ || !c.IsActiveAndEnabled()) continue;
    c.started_ = true;
    c.OnSceneStart();
  }
}

void Scene::RunFrames() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.started_ && c.IsActiveAndEnabled()) c.OnFrame();
  }
}

void Scene::RunLateFrames() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.started_ && c.IsActiveAndEnabled()) c.OnLateFrame();
  }
}

void Scene::RunGuiPasses() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.started_ && c.IsActiveAndEnabled()) c.OnGuiPass();
  }
}

void Scene::RemoveDestroyed() {
  if (!any_destroyed_) return;
  any_destroyed_ = false;
  std::erase_if(components_, [](Component* c) { return c->destroyed_; });
  std::erase_if(pending_create_, [](Component* c) { return c->destroyed_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

}  // namespace engine
