#pragma once
// A preference store that passes every call on to the game's own and keeps account of what
// the calls cost: heap allocations (by the program's operator new) and seconds waited.
#include <string>
#include <utility>
#include <vector>

#include "bench/samples.h"
#include "engine/store/preference_store.h"
#include "tests/support/allocation_counter.h"

namespace bench {

class WatchedStore final : public engine::PreferenceStore {
 public:
  // Puts itself between the running game process and its store; again after every start.
  void Watch(const test::AllocationCounter* counter) {
    counter_ = counter;
    inner_ = engine::Prefs::store();
    engine::Prefs::Use(this);
  }
  size_t allocations() const { return allocations_; }
  double seconds() const { return seconds_; }
  int saves() const { return saves_; }
  double save_seconds() const { return save_seconds_; }
  int writes() const { return writes_; }

  // Runs one call of the game's store, keeping its cost.
  template <class F>
  auto Call(F f) {
    const size_t before = counter_ ? counter_->count() : 0;
    const double start = Now();
    struct Account {
      WatchedStore& s;
      size_t before;
      double start;
      ~Account() {
        s.seconds_ += Now() - start;
        if (s.counter_) s.allocations_ += s.counter_->count() - before;
      }
    } account{*this, before, start};
    return f();
  }


  int GetInt(std::string_view key) override { return Call([&] { return inner_->GetInt(key); }); }
  std::string GetString(std::string_view key) override { return Call([&] { return inner_->GetString(key); }); }
  bool HasKey(std::string_view key) override { return Call([&] { return inner_->HasKey(key); }); }
  void SetInt(std::string_view key, int value) override {
    ++writes_;
    Call([&] { inner_->SetInt(key, value); });
  }
  void SetString(std::string_view key, std::string_view value) override {
    ++writes_;
    Call([&] { inner_->SetString(key, value); });
  }
  void DeleteKey(std::string_view key) override {
    ++writes_;
    Call([&] { inner_->DeleteKey(key); });
  }
  void Save() override {
    ++saves_;
    const double start = Now();
    Call([&] { inner_->Save(); });
    save_seconds_ += Now() - start;
  }
  std::vector<std::pair<std::string, std::string>> Dump() override { return inner_->Dump(); }

 private:
  engine::PreferenceStore* inner_ = nullptr;
  const test::AllocationCounter* counter_ = nullptr;
  size_t allocations_ = 0;
  double seconds_ = 0, save_seconds_ = 0;
  int saves_ = 0, writes_ = 0;
};

}  // namespace bench
