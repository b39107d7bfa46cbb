#include "engine/core/sequence_runner.h"

#include <algorithm>

#include "engine/core/game_time.h"

namespace engine {
namespace {
uint64_t wait_serial = 0;
// Frame steps do not add up exactly (1/60 has no exact binary form), so a wait
// of N frames' length ends in its Nth frame rather than one later; far below any frame.
constexpr double WAIT_TOLERANCE = 1e-6;
}  // namespace

void SuspendOn(SequenceEntry* e, std::coroutine_handle<> h, WaitKind kind, double seconds) {
  e->waiting = h;
  e->kind = kind;
  e->until = Time::time + seconds;
  e->frame = Time::frame_count;
  e->serial = ++wait_serial;
}

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_)
    if (e->top) e->top.destroy();
}

SequenceId SequenceRunner::Start(Component* owner, Sequence seq) {
  if (!seq.valid()) return 0;
  std::unique_ptr<SequenceEntry> e;
  if (!spare_.empty()) {
    e = std::move(spare_.back());
    spare_.pop_back();
    *e = SequenceEntry{};
  } else {
    e = std::make_unique<SequenceEntry>();
  }
  e->owner = owner;
  e->id = next_id_++;
  e->top = seq.Release();
  e->top.promise().root = e.get();
  e->waiting = e->top;
  SequenceEntry& ref = *e;
  entries_.push_back(std::move(e));
  SequenceId id = ref.id;
  ++depth_;
  Resume(ref);
  --depth_;
  Compact();
  return id;
}

void SequenceRunner::Resume(SequenceEntry& e) {
  e.kind = WaitKind::None;
  e.running = true;
  e.waiting.resume();
  e.running = false;
  if (e.top.done() || e.stop) Finish(e);
}

void SequenceRunner::Finish(SequenceEntry& e) {
  if (e.top) e.top.destroy();
  e.top = {};
  e.waiting = {};
  e.kind = WaitKind::None;
  e.owner = nullptr;
}

void SequenceRunner::Stop(SequenceId id) {
  for (auto& e : entries_) {
    if (e->id != id || !e->top) continue;
    if (e->running) e->stop = true;  // a sequence that stops itself ends at its next wait
    else Finish(*e);
  }
  Compact();
}

void SequenceRunner::StopAll(Component* owner) {
  for (auto& e : entries_) {
    if (e->owner != owner || !e->top) continue;
    if (e->running) e->stop = true;
    else Finish(*e);
  }
  Compact();
}

void SequenceRunner::ResumeTimed() {
  ++depth_;
  uint64_t before = wait_serial;
  int64_t frame = Time::frame_count;
  for (size_t i = 0; i < entries_.size(); ++i) {
    SequenceEntry& e = *entries_[i];
    if (!e.top || e.running || e.serial > before || e.frame >= frame) continue;
    bool due = (e.kind == WaitKind::NextFrame) ||
               (e.kind == WaitKind::Seconds && Time::time >= e.until - WAIT_TOLERANCE);
    if (due) Resume(e);
  }
  --depth_;
  Compact();
}

void SequenceRunner::ResumeEndOfFrame() {
  ++depth_;
  uint64_t before = wait_serial;
  for (size_t i = 0; i < entries_.size(); ++i) {
    SequenceEntry& e = *entries_[i];
    if (e.top && !e.running && e.kind == WaitKind::EndOfFrame && e.serial <= before) Resume(e);
  }
  --depth_;
  Compact();
}

void SequenceRunner::Compact() {
  if (depth_ > 0) return;
  for (auto& e : entries_)
    if (!e->top) spare_.push_back(std::move(e));
  entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
}

size_t SequenceRunner::live_count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e && e->top; });
}

}  // namespace engine
