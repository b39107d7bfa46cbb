#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

bool Component::IsActiveAndEnabled() const {
  return enabled && !destroyed_ && object_->ActiveInHierarchy();
}

SequenceId Component::StartSequence(Sequence seq) {
  if (destroyed_) return 0;
  return object_->scene().sequences().Start(this, std::move(seq));
}

void Component::StopSequence(SequenceId id) { object_->scene().sequences().Stop(id); }

void Component::StopAllSequences() { object_->scene().sequences().StopAll(this); }

bool Component::HandleMessage(std::string_view method, const std::string& argument) {
  bool handled = false;
  for (auto& [name, handler] : handlers_) {
    if (name != method) continue;
    handler(argument);
    handled = true;
  }
  return handled;
}

}  // namespace engine
