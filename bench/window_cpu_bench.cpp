// Window: the CPU the game's window takes at 60 frames a second on an idle field, on a virtual X
// display (Xvfb) and two cores (taskset), against SDL alone presenting one window-sized picture
// in a window of the same size on the same renderer, at two window sizes; and with the book open
// over the field, against SDL alone composing the frames the game drew (taped), each whole, from
// pictures prepared once at their size and in their colour. Each is a process of its own: the
// game is this program run as a child (RunWindowChild), the bare one bare_start.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/window/window_backends.h"
#include "bench/child_process.h"
#include "bench/draw_tape.h"
#include "bench/game_run.h"
#include "bench/samples.h"
#include "bench/virtual_display.h"
#include "engine/sdl/sdl_renderer.h"

namespace bench {
namespace {

constexpr const char* CORES = "0,1";
constexpr double SETTLE = 2, MEASURE = 10;  // seconds
constexpr int ROUNDS = 2;
constexpr int TAPED_FRAMES = 120;  // two seconds of the book's frames, which the bare program loops

// What a child printed: "CPU_SECONDS WALL_SECONDS FRAMES RENDERER", and the X server's CPU
// over the same seconds.
struct Run {
  double cpu = 0, wall = 0, frames = 0, x_cpu = 0;
  std::string renderer;
  double Share() const { return wall > 0 ? cpu / wall : 0; }
  double XShare() const { return wall > 0 ? x_cpu / wall : 0; }
  double Fps() const { return wall > 0 ? frames / wall : 0; }
};

// Runs a child that says "settled" first (bench/page_cpu.mjs times the X server from there too)
// and its figures at its end; the X server's CPU is read at both.
bool Measure(const std::vector<std::string>& argv, const std::string& folder, const VirtualDisplay& display, Run& run) {
  const Child child = Spawn(argv, folder, false, true, display.video());
  std::string text;
  double x_settled = -1;
  char c = 0;
  while (child.output >= 0 && read(child.output, &c, 1) == 1) {
    if (c == '\n' && x_settled < 0 && text == "settled") x_settled = display.CpuSeconds();
    text += c;
  }
  run.x_cpu = display.CpuSeconds() - x_settled;
  if (child.pid > 0) waitpid(child.pid, nullptr, 0);
  if (child.output >= 0) close(child.output);
  std::istringstream in(text);
  std::string settled;
  return static_cast<bool>(in >> settled >> run.cpu >> run.wall >> run.frames >> run.renderer) && settled == "settled" &&
         x_settled >= 0;
}

// The game's child with `more` arguments against bare_start with the arguments `bare` makes of the
// renderer the game took, at the window size of the state's range, ROUNDS times in turn.
template <class BareArgs>
void Compare(benchmark::State& state, const std::vector<std::string>& more, BareArgs bare_args) {
  const std::string w = std::to_string(state.range(0)), h = std::to_string(state.range(1));
  ScratchFolder folder("window-cpu");
  VirtualDisplay display(folder.path().string());
  if (display.name().empty()) return state.SkipWithError("no Xvfb (./bench/run installs it)");
  Samples game_share, bare_share, game_fps, bare_fps, game_x, bare_x;
  std::string renderer;
  for (auto _ : state) {
    for (int round = 0; round < ROUNDS; ++round) {
      Run game, bare;
      std::vector<std::string> child{"/usr/bin/taskset", "-c", CORES, SelfExe(), "--child=window-cpu", folder / "data", w, h};
      child.insert(child.end(), more.begin(), more.end());
      if (!Measure(child, folder.path().string(), display, game))
        return state.SkipWithError("the game's window printed no figures");
      std::vector<std::string> base{"/usr/bin/taskset", "-c", CORES, BARE_START_EXE};
      for (const std::string& arg : bare_args(folder, w, h, game.renderer)) base.push_back(arg);
      if (!Measure(base, folder.path().string(), display, bare)) return state.SkipWithError("bare SDL printed no figures");
      renderer = game.renderer;
      game_share.Add(game.Share());
      bare_share.Add(bare.Share());
      game_fps.Add(game.Fps());
      bare_fps.Add(bare.Fps());
      game_x.Add(game.XShare());
      bare_x.Add(bare.XShare());
    }
    state.SetIterationTime(MEASURE);
  }
  state.counters["game_cpu_pct"] = game_share.Median() * 100;
  state.counters["bare_cpu_pct"] = bare_share.Median() * 100;
  state.counters["ratio"] = game_share.Median() / bare_share.Median();
  state.counters["game_fps"] = game_fps.Median();
  state.counters["bare_fps"] = bare_fps.Median();
  state.counters["software_renderer"] = renderer == "software";
  // What the X server spends showing the window, against a whole window presented each frame.
  state.counters["x_cpu_pct"] = game_x.Median() * 100;
  state.counters["bare_x_cpu_pct"] = bare_x.Median() * 100;
  state.counters["x_ratio"] = game_x.Median() / bare_x.Median();
}

void IdleField(benchmark::State& state) {
  Compare(state, {}, [](const ScratchFolder&, const std::string& w, const std::string& h, const std::string& renderer) {
    return std::vector<std::string>{"present", w, h, renderer};
  });
}

void BookOpen(benchmark::State& state) {
  ScratchFolder tapes("book-tape");
  const std::string tape = tapes / "frames.tape";
  Compare(state, {"--book", tape}, [&](const ScratchFolder&, const std::string& w, const std::string& h, const std::string& renderer) {
    return std::vector<std::string>{"frames", tape, w, h, renderer};
  });
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

// The game in a W x H window at the pace of `pucco` in a window, its herd back on the field, on
// a screen of SCREEN_W x SCREEN_H (1080 x 1920 unless given); with --book, the book open over the
// field and TAPED_FRAMES of its frames taped to TAPE once it has settled. Prints "settled" after
// SETTLE seconds, then what it cost over the next MEASURE seconds.
//   --child=window-cpu DATA W H [SCREEN_W SCREEN_H] [--book TAPE]
int RunWindowChild(std::vector<std::string> args) {
  std::string tape;
  if (args.size() >= 2 && args[args.size() - 2] == "--book") {
    tape = args.back();
    args.resize(args.size() - 2);
  }
  if (args.size() != 3 && args.size() != 5) return 2;
  const int screen_w = args.size() == 5 ? std::stoi(args[3]) : 1080;
  const int screen_h = args.size() == 5 ? std::stoi(args[4]) : 1920;
  const engine::WindowPlacement placed{0, 0, std::stoi(args[1]), std::stoi(args[2]), false};
  std::string error;
  auto window = engine::SdlRenderer::OpenWindow("pucco", screen_w, screen_h, &placed, engine::RendererChoice::Cheapest, error);
  if (!window) return 1;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(SDL_GetRenderer(window->window()), &info);
  TapingRenderer taping(*window);
  GameRun run(taping, args[0], screen_w, screen_h);
  run.HerdBack();
  if (!tape.empty() && !run.OpenBook()) return 1;
  app::FramePacer pacer;
  std::vector<std::vector<DrawCall>> taped;
  auto frame = [&](bool tape_it) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    pacer.Step();
    if (tape_it) taping.TapeNextFrame();
    run.Frames(1);
    if (tape_it) taped.push_back(taping.tape());
    pacer.Wait();
  };
  auto frames_for = [&](double seconds) {
    int frames = 0;
    for (const double end = Now() + seconds; Now() < end; ++frames) frame(false);
    return frames;
  };
  frames_for(SETTLE);
  if (!tape.empty()) {
    while (taped.size() < TAPED_FRAMES) frame(true);
    if (!WriteFrames(tape, taped)) return 1;
  }
  std::printf("settled\n");
  std::fflush(stdout);
  const double cpu = CpuSeconds(), start = Now();
  const int frames = frames_for(MEASURE);
  std::printf("%f %f %d %s\n", CpuSeconds() - cpu, Now() - start, frames, info.name ? info.name : "?");
  return 0;
}

BENCHMARK(IdleField)->Name("Window/idle_field_60hz")->Args({540, 960})->Args({1080, 1920})->ArgNames({"w", "h"})
    ->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BookOpen)->Name("Window/book_open_60hz")->Args({540, 960})->Args({1080, 1920})->ArgNames({"w", "h"})
    ->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace bench
