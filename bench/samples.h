#pragma once
// Timings gathered in a benchmark's loop and the figures it reports from them.
#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace bench {

// Monotonic seconds.
inline double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Samples {
 public:
  void Reserve(size_t n) { values_.reserve(n); }
  void Add(double v) { values_.push_back(v); }
  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  // q from 0 (the least) to 1 (the most); 0 when there is nothing.
  double Quantile(double q) const {
    if (values_.empty()) return 0;
    std::vector<double> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
  }
  double Median() const { return Quantile(0.5); }
  double Max() const { return Quantile(1); }
  double Mean() const {
    return values_.empty() ? 0 : std::accumulate(values_.begin(), values_.end(), 0.0) / static_cast<double>(values_.size());
  }
  double Sum() const { return std::accumulate(values_.begin(), values_.end(), 0.0); }

 private:
  std::vector<double> values_;
};

}  // namespace bench
