#pragma once
// Writes a session down, as it runs, as an automation script that replays it: the flags that
// shape the game, the wall clock, the saved game it started from, every frame's real step
// (run-length encoded), every raw input event before the frame that took it, every clock
// change, and at a normal end expectations of the final state. Each line reaches the file as
// it happens, so a crashed or killed session leaves a script up to its last complete frame.
#include <memory>
#include <string>
#include <string_view>

#include "app/options.h"
#include "engine/core/input.h"

namespace engine {
class Scene;
class VirtualClock;
}  // namespace engine

namespace app {

// What a session whose recording stopped short says, on standard error, before it exits 1.
inline constexpr char RECORDING_CUT[] = "pucco: --record: the recording stops short of the session (see above)";

class Recorder final : public engine::InputListener {
 public:
  // Null with a one-line `error` when `options.record` cannot be written.
  static std::unique_ptr<Recorder> Open(const Options& options, std::string& error);
  // Writes the header and the saved game in the data folder, and starts hearing input: call it
  // before the first game process opens the store. `clock` is the wall clock the game reads,
  // `session` says what ran ("window", "headless").
  void Begin(engine::VirtualClock& clock, std::string_view session);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // One frame of `real_seconds`, after the clock moved by it. Allocates nothing.
  void Frame(double real_seconds);
  // A script line that changes what the game sees (store, clock, restart), as it stands.
  void Command(std::string_view line);
  // The session ended as a normal exit does: expectations of the state it ended in.
  void End(engine::Scene& scene);
  // A write failed (a full disk): the recording stops short of the session.
  bool Failed() const { return fd_ < 0; }

  void OnButton(bool down, engine::Vector2 pointer) override;
  void OnPointer(engine::Vector2 pointer) override;
  void OnKeyReleased(engine::Key key) override;

 private:
  Recorder(int fd, const Options& options) : fd_(fd), options_(options) {}
  void Append(std::string_view line);
  // Bytes of whole lines at the end of the file; the next frame starts a new run.
  void AppendBytes(const char* bytes, size_t size);
  // Writes `bytes` at `offset`; the first failure is logged and ends the recording.
  void WriteAt(const char* bytes, size_t size, long long offset);
  void WritePointer(const char* event, engine::Vector2 pointer);
  void FlushMove();
  void WriteStore(const std::string& data_dir);

  int fd_;
  const Options options_;
  long long end_ = 0;        // bytes in the file
  long long run_at_ = -1;    // where the line of the current run of equal frames starts; -1: none
  long long run_count_ = 0;
  double run_step_ = 0;
  // Moves between two other events count only for where they end, as the input queue takes them.
  bool move_pending_ = false;
  engine::Vector2 move_{};
};

// `v` in the fewest digits that read back as exactly `v`.
std::string ExactNumber(double v);

}  // namespace app
