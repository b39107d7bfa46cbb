#pragma once
// The journal of unsaved writes: every write since the last commit that went through, one slot a
// key, kept so that a failure which rolls the transaction back (a full disk does) loses nothing:
// the store's next transaction writes them all again. Slots are reused, so a steady game
// allocates nothing here.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UnsavedWrites {
 public:
  enum class Change { SetInt, SetString, Delete };
  struct Write {
    Change change = Change::SetInt;
    std::string key, text;
    int number = 0;
  };

  // The key's slot, taken anew where the key has none, holding this change; the caller fills
  // in the value. A later write of a key replaces its earlier one.
  Write& Record(std::string_view key, Change change);
  // Forgets them all, once a commit took every one.
  void Clear() { count_ = 0; }
  const Write* begin() const { return slots_.data(); }
  const Write* end() const { return slots_.data() + count_; }

 private:
  std::vector<Write> slots_;
  size_t count_ = 0;
};

}  // namespace engine
