#pragma once
// Runs every live sequence of the scene at the frame loop's two resume points.
#include <memory>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class SequenceRunner {
 public:
  SequenceRunner() {
    entries_.reserve(64);
    spare_.reserve(64);
    // Entries for the sequences a game keeps alive at once, made with the scene, not in a frame.
    for (int i = 0; i < 16; ++i) spare_.push_back(std::make_unique<SequenceEntry>());
  }
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner();

  SequenceId Start(Component* owner, Sequence seq);
  void Stop(SequenceId id);
  void StopAll(Component* owner);
  // Step 6: sequences waiting one frame or whose game-time wait has elapsed.
  void ResumeTimed();
  // Step 9: sequences waiting for the end of the frame.
  void ResumeEndOfFrame();
  size_t live_count() const;

 private:
  void Resume(SequenceEntry& e);
  void Finish(SequenceEntry& e);
  void Compact();
  std::vector<std::unique_ptr<SequenceEntry>> entries_;
  std::vector<std::unique_ptr<SequenceEntry>> spare_;
  SequenceId next_id_ = 1;
  int depth_ = 0;  // nesting of resume passes; compaction waits for the outermost
};

}  // namespace engine
