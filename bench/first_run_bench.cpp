// First run: what a newcomer's first ./play costs on a fresh clone of the committed tree
// (configure, then the game and its art pack), timed and counted in build steps, and how many
// steps the first ./test has to build (both of its presets, the commands Ninja lists for them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>
#include <string>

#include "bench/game_run.h"
#include "bench/samples.h"

namespace bench {
namespace {

// Runs a shell command; its output, and whether it succeeded.
bool Shell(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  return pclose(pipe) == 0;
}

// The total of Ninja's "[done/total]" progress lines.
int Steps(const std::string& ninja_output) {
  static const std::regex PROGRESS(R"(\[\d+/(\d+)\])");
  int total = 0;
  for (auto it = std::sregex_iterator(ninja_output.begin(), ninja_output.end(), PROGRESS); it != std::sregex_iterator();
       ++it)
    total = std::max(total, std::stoi((*it)[1]));
  return total;
}

void FirstRun(benchmark::State& state) {
  ScratchFolder folder("first-run");
  const std::string clone = folder / "clone";
  std::string out;
  for (auto _ : state) {
    if (!Shell("git clone --quiet " + std::string(PUCCO_SOURCE_DIR) + " " + clone, out))
      return state.SkipWithError(("cannot clone: " + out).c_str());
    const double start = Now();
    if (!Shell("cd " + clone + " && cmake --preset release && cmake --build build/release --target pucco", out))
      return state.SkipWithError(("the first ./play's build failed: " + out).c_str());
    const double seconds = Now() - start;
    state.SetIterationTime(seconds);
    state.counters["play_seconds"] = seconds;
    state.counters["play_steps"] = Steps(out);
    int test_steps = 0;
    for (const char* preset : {"debug", "asan"}) {
      if (!Shell("cd " + clone + " && cmake --preset " + preset + " >/dev/null && ninja -C build/" + preset +
                     " -t commands | wc -l",
                 out))
        return state.SkipWithError(("cannot count the steps of ./test: " + out).c_str());
      test_steps += std::stoi(out);
    }
    state.counters["test_steps"] = test_steps;
  }
}

}  // namespace

BENCHMARK(FirstRun)->Name("FirstRun/play_on_a_fresh_clone")->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace bench
