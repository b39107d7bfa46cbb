#include "engine/store/unsaved_writes.h"

namespace engine {

UnsavedWrites::Write& UnsavedWrites::Record(std::string_view key, Change change) {
  size_t i = 0;
  while (i < count_ && slots_[i].key != key) ++i;
  if (i == count_) {
    if (count_ == slots_.size()) slots_.emplace_back();
    slots_[count_++].key = key;
  }
  slots_[i].change = change;
  return slots_[i];
}

}  // namespace engine
