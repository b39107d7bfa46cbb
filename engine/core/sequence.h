#pragma once
// Sequences: resumable routines (C++20 coroutines) run by the scene's runner.
// A sequence starts at once and runs up to its first wait; it belongs to the
// component that started it and dies with it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/frame_pool.h"

namespace engine {

class Component;
struct SequenceEntry;
using SequenceId = uint64_t;

class Sequence {
 public:
  struct promise_type {
    SequenceEntry* root = nullptr;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    static void* operator new(std::size_t n) { return FramePool::Allocate(n); }
    static void operator delete(void* p, std::size_t n) { FramePool::Free(p, n); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await OtherSequence()` runs the other one inside this one and continues when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().root = parent.promise().root;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

// One running top-level sequence and what it waits for.
struct SequenceEntry {
  Component* owner = nullptr;
  SequenceId id = 0;
  Sequence::Handle top;
  std::coroutine_handle<> waiting;  // innermost suspended routine
  WaitKind kind = WaitKind::None;
  double until = 0;       // game time a Seconds wait ends
  int64_t frame = 0;      // frame in which the wait began
  uint64_t serial = 0;    // order in which waits began
  bool running = false;
  bool stop = false;
};

void SuspendOn(SequenceEntry* e, std::coroutine_handle<> h, WaitKind kind, double seconds);

// Game seconds: ends in the first frame whose time reaches the wait's end.
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    SuspendOn(h.promise().root, h, WaitKind::Seconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    SuspendOn(h.promise().root, h, WaitKind::NextFrame, 0);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    SuspendOn(h.promise().root, h, WaitKind::EndOfFrame, 0);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
