#include "engine/core/log.h"

namespace engine {

void Log::Write(std::string_view line) {
  if (sink_) sink_(line);
  if (recent_.size() == HISTORY) recent_.pop_front();
  recent_.emplace_back(line);
}

}  // namespace engine
