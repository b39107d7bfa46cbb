// The window game on a real X server, whose requests have a length limit: a picture of any size
// the game takes (up to 8192 a side) can be the window's icon.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/engine/sdl/scoped_env.h"
#include "tests/support/files.h"
#include "tests/support/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An opaque square of `side` pixels with a transparent border, as a creature is drawn.
void WritePicture(const fs::path& file, int side) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  const SDL_Rect body{side / 8, side / 8, side * 3 / 4, side * 3 / 4};
  SDL_FillRect(s, &body, SDL_MapRGBA(s->format, 250, 200, 60, 255));
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// Waits for the child's end, or kills it after `seconds`; its wait status, -1 when killed.
int WaitFor(pid_t pid, double seconds) {
  const auto give_up = Clock::now() + std::chrono::duration<double>(seconds);
  for (int status = 0;; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (Clock::now() > give_up) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
  }
}

}  // namespace

TEST(WindowIcon, APictureOf4096ASideOpensTheWindowAsItsIcon) {
  test::VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb (./test installs it)";
  test::TempDir dir;
  WritePicture(dir.path / "art/img/a_pucco_1/pucco_1_stay_1.png", 4096);
  const fs::path data = dir.path / "data", err = dir.path / "err";
  fs::create_directories(data);

  engine::ScopedEnv x{"DISPLAY", display.name().c_str()};
  engine::ScopedEnv video{"SDL_VIDEODRIVER", "x11"};
  engine::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  // X's own libraries (D-Bus, the GL driver) keep a few allocations to the end of the process:
  // the sanitizer build's leak check is for the game's code, which the in-process window tests cover.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string no_leak_check = std::string(asan ? asan : "") + ":detect_leaks=0";
  engine::ScopedEnv sanitizer{"ASAN_OPTIONS", no_leak_check.c_str()};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> args = {PUCCO_EXE, "--lang", "en", "--seed", "1", "--data-dir", data.string(),
                                   "--art", (dir.path / "art").string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, PUCCO_EXE, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // The icon is set before the first frame; X tells a refused one at the next events, so the
  // game plays half a second of frames past its scene's start before it is asked to end.
  const auto give_up = Clock::now() + std::chrono::seconds(60);
  int status = 0;
  bool ended = false;
  while (Slurp(err).find("InstallPlatform") == std::string::npos && Clock::now() < give_up)
    if ((ended = waitpid(pid, &status, WNOHANG) == pid)) break;
    else std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    status = WaitFor(pid, 30);
  }
  const std::string said = Slurp(err);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ":\n" << said;
  EXPECT_EQ(said.find("BadLength"), std::string::npos) << said;
  EXPECT_NE(said.find("InstallPlatform"), std::string::npos) << "the game played: " << said;
  EXPECT_TRUE(fs::exists(data / "window.json")) << "the window's place is kept at a normal exit";
}
