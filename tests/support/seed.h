#pragma once
// The seed of a test's random choices. Every failure in its scope prints it, and
// PUCCO_TEST_SEED=N replays it; a shuffled run takes gtest's seed, so
// --gtest_random_seed replays the order and the choices together.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace test {

class TestSeed {
 public:
  TestSeed() : value(Pick()), trace_(__FILE__, __LINE__, Describe(value)) {}
  TestSeed(const TestSeed&) = delete;
  TestSeed& operator=(const TestSeed&) = delete;

  const uint32_t value;

 private:
  static uint32_t Pick() {
    if (const char* env = std::getenv("PUCCO_TEST_SEED")) {
      uint32_t v = 0;
      auto r = std::from_chars(env, env + std::strlen(env), v);
      if (r.ec == std::errc() && *r.ptr == '\0') return v;
      ADD_FAILURE() << "PUCCO_TEST_SEED is not a whole number from 0 to 4294967295: " << env;
    }
    if (int shuffled = ::testing::UnitTest::GetInstance()->random_seed()) return static_cast<uint32_t>(shuffled);
    return std::random_device{}();
  }
  static std::string Describe(uint32_t v) {
    return "seed " + std::to_string(v) + " (PUCCO_TEST_SEED=" + std::to_string(v) + " replays it)";
  }

  ::testing::ScopedTrace trace_;
};

}  // namespace test
