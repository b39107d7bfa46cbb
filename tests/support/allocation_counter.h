#pragma once
// Counts heap allocations made by this thread while a counter is alive.
#include <cstddef>

namespace test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  size_t count() const;
};

}  // namespace test
