#pragma once
// The most resident memory this process has had, in kilobytes (Linux's VmHWM); -1 when unknown.
#include <fstream>
#include <string>

namespace bench {

inline long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace bench
