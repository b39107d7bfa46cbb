// The benchmarks of ./bench/run (Google Benchmark), and the game's runs of the memory figures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <vector>

namespace bench {
int RunMemoryChild(const std::string& mode, const std::string& data_dir);
int RunWindowChild(std::vector<std::string> args);
}

int main(int argc, char** argv) {
  // The window's CPU and memory are those of a window on the display its parent gave it (Xvfb).
  if (argc >= 3 && std::string(argv[1]) == "--child=window-cpu")
    return bench::RunWindowChild(std::vector<std::string>(argv + 2, argv + argc));
  if (argc == 3 && std::string(argv[1]) == "--child=window-session") return bench::RunMemoryChild("window-session", argv[2]);
  // Other windows open on SDL's dummy video driver: the figures need no display and show nothing.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The memory and window figures run the game in processes of their own: this program, so started.
  const std::string child = "--child=";
  if (argc == 3 && std::string(argv[1]).rfind(child, 0) == 0)
    return bench::RunMemoryChild(argv[1] + child.size(), argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
