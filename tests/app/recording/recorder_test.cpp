// Sessions recorded by `pucco --record` and replayed by `pucco --replay`: headless, killed, and in a
// window driven by SDL events.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/object_point.h"
#include "app/automation/script_runner.h"
#include "app/recording/recorder.h"
#include "app/window/window_session.h"
#include "app/window/window_settings.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/sdl/letterbox.h"
#include "engine/store/sqlite_preference_store.h"
#include "game/state/data.h"
#include "tests/engine/sdl/scoped_env.h"
#include "tests/support/files.h"
#include "tests/support/seed.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int code = -1;
  std::string out, err;
};

class Recording : public ::testing::Test {
 protected:
  // `pucco ARGS < script` with `env` before it (TZ=...), in the test's own folder.
  Outcome Pucco(const std::string& args, const std::string& script = "", const std::string& env = "") {
    test::WriteFile(dir.path / "script.txt", script);
    const std::string cmd = env + " " + PUCCO_EXE + " " + args + " < " + (dir.path / "script.txt").string() +
                            " > " + (dir.path / "out").string() + " 2> " + (dir.path / "err").string();
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir.path / "out"), Slurp(dir.path / "err")};
  }
  std::string GameFlags() { return "--lang en --seed " + std::to_string(seed.value) + " --data-dir " + data().string(); }
  fs::path data() { return dir.path / "data"; }
  fs::path recording() { return dir.path / "recording.txt"; }
  // A saved game past its first run, for a recorded session to begin from. One food pucco is due
  // back at once and the rest of the herd comes a minute later, so a meal needs no luck.
  void SaveAGame() {
    Outcome r = Pucco(GameFlags() + " --headless --script -",
                      "set-pref int GAME_FIRST 9999\nset-pref int PUCCO_EXP 4\nset-pref string NOTE left  as it is\n"
                      "set-pref string FOOD_CHARGE_TIME_0 1\nset-pref string FOOD_CHARGE_LIMIT_0 0\n");
    ASSERT_EQ(r.code, 0) << r.err;
  }
  Outcome Replay(const fs::path& file, const std::string& env = "") {
    return Pucco("--replay " + file.string(), "", env);
  }
  static void ExpectPassed(const Outcome& r, const std::string& what) {
    EXPECT_EQ(r.code, 0) << what << "\n" << r.out << r.err.substr(0, 2000);
    EXPECT_EQ(r.out.find("expect failed"), std::string::npos) << what << "\n" << r.out;
  }

  test::TempDir dir;
  const test::TestSeed seed;
};

// Taps that send the pucco after the one food pucco on the field and then eat it.
constexpr const char* A_MEAL =
    "frames 30\n"
    "tap-object pucco 0\n"
    "wait 3\n"
    "tap-object pucco 0\n"
    "wait 5\n";

TEST_F(Recording, AHeadlessSessionReplaysToItsFinalStateInAnyTimeZone) {
  SaveAGame();
  const std::string session = std::string(A_MEAL) +
                              "expect Data.total_pucco_count == 1\n"
                              "restart\n"
                              "frames 30\n"
                              "clock 3600\n"
                              "wait 60\n"
                              "tap 540 1500\n"
                              "frames 1 0.25\n"
                              "frames 10\n";
  Outcome r = Pucco(GameFlags() + " --platform android --eea --headless --script - --record " + recording().string(),
                    session, "TZ=XST8");
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string text = Slurp(recording());
  for (const char* line : {"\n# --seed ", "\n# --platform android\n# --eea\n", "\nwall-clock ", " -28800\n", "\nclear-prefs\n", "\nset-pref int PUCCO_EXP 4\n",
                           "\nset-pref string NOTE left  as it is\n", "\nclock 3600\n", "\nrestart\n",
                           "\nframes 3600\n", "\nframes 1 0.25\n", "\nevent down 540 1500\n",
                           "\nexpect PuccoManager.food_time == [", "\nexpect Data.total_pucco_count == 1\n"})
    EXPECT_NE(text.find(line), std::string::npos) << "no " << line << " in\n" << text;

  ExpectPassed(Replay(recording(), "TZ=XST8"), "where it was recorded");
  ExpectPassed(Replay(recording(), "TZ=JST-9"), "nine hours east");
  ExpectPassed(Replay(recording(), "TZ=UTC0"), "in UTC");

  // The food timers read local time: a replay at another UTC offset ends elsewhere, and says so.
  std::string moved = std::regex_replace(text, std::regex(" -28800\n"), " 3600\n");
  test::WriteFile(dir.path / "moved.txt", moved);
  Outcome off = Replay(dir.path / "moved.txt");
  EXPECT_EQ(off.code, 1) << off.out;
  EXPECT_NE(off.out.find("PuccoManager.food_time"), std::string::npos) << off.out;
}

// A recording edited where lines end in CR LF replays as it was, header included.
TEST_F(Recording, ARecordingWithCrLfLineEndingsReplays) {
  SaveAGame();
  {
    // A value longer than a script line may be is left out, not written as a line the replay refuses.
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open((data() / "prefs.db").string(), error);
    ASSERT_TRUE(store);
    store->SetString("LONG", std::string(70000, 'x'));
    store->Save();
  }
  Outcome r = Pucco(GameFlags() + " --headless --script - --record " + recording().string(), std::string(A_MEAL) + "frames 10\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string text = Slurp(recording());
  ASSERT_NE(text.find("\nexpect Data.total_pucco_count == 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n# left out \"LONG\""), std::string::npos) << text.substr(0, 2000);
  ExpectPassed(Replay(recording()), "as recorded");
  test::WriteFile(dir.path / "crlf.txt", std::regex_replace(text, std::regex("\n"), "\r\n"));
  ExpectPassed(Replay(dir.path / "crlf.txt"), "with CR LF");
}

// The command line of a replay wins over its header, flag by flag.
TEST_F(Recording, AReplaysOwnFlagsWinOverItsHeaders) {
  test::WriteFile(dir.path / "lang.txt",
                  "# pucco recording\n# --lang en\n# --seed 5\nframes 1\nexpect Data.prefix == \"\"\n");
  ExpectPassed(Pucco("--replay " + (dir.path / "lang.txt").string() + " --lang ja"), "--lang ja over the header's en");
  Outcome header = Replay(dir.path / "lang.txt");
  EXPECT_EQ(header.code, 1) << "the header's language, where none is given: " << header.out;
}

// A recording goes neither into the data folder, where it would take the place of the saved
// game, nor onto the script it runs, which it would read back for ever.
TEST_F(Recording, ARecordingNeverTakesThePlaceOfTheSaveOrOfItsScript) {
  SaveAGame();
  const std::string store = (data() / "prefs.db").string(), saved = Slurp(store);
  test::WriteFile(dir.path / "session.txt", "frames 5\n");
  test::WriteFile(dir.path / "linked", "");
  fs::remove(dir.path / "linked");
  fs::create_symlink(data(), dir.path / "linked");
  // Other names of the saved files: hard links, and links to files not made yet.
  fs::create_hard_link(store, dir.path / "hard.db");
  fs::create_hard_link(data() / "pucco.lock", dir.path / "hard.lock");
  fs::create_symlink(data() / "prefs.db-journal", dir.path / "to-journal");
  fs::create_symlink(dir.path / "to-journal", dir.path / "to-link");
  fs::create_symlink(data() / "new/prefs.db", dir.path / "to-new");
  ASSERT_EQ(mkfifo((dir.path / "fifo").c_str(), 0644), 0);
  const struct {
    std::string args, reason;
  } cases[] = {
      {"--script - --record " + store, "is inside the data folder"},
      {"--script - --record " + (data() / "bug.txt").string(), "is inside the data folder"},
      {"--script - --record " + (dir.path / "linked/prefs.db").string(), "is inside the data folder"},
      {"--script - --record " + (dir.path / "hard.db").string(), "is the data folder's prefs.db"},
      {"--script - --record " + (dir.path / "hard.lock").string(), "is the data folder's pucco.lock"},
      {"--script - --record " + (dir.path / "to-journal").string(), "is inside the data folder"},
      {"--script - --record " + (dir.path / "to-link").string(), "is inside the data folder"},
      {"--script - --record " + (dir.path / "to-new").string(), "is inside the data folder"},
      // Nothing reads this FIFO: opening it to write would wait for ever.
      {"--script - --record " + (dir.path / "fifo").string(), "is not a regular file"},
      {"--script - --record /dev/full", "is not a regular file"},
      {"--script " + (dir.path / "session.txt").string() + " --record " + (dir.path / "session.txt").string(),
       "is the script it runs"},
      {"--script " + (dir.path / "session.txt").string() + " --record " + (dir.path / "./x/../session.txt").string(),
       "is the script it runs"},
  };
  for (const auto& c : cases) {
    // A recording that reads itself back would never end: the timeout makes that a failure.
    Outcome r = Pucco(GameFlags() + " --headless " + c.args, "frames 5\n", "timeout 60");
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
  EXPECT_TRUE(Slurp(store) == saved) << "the saved game is as it was";
  EXPECT_EQ(Slurp(dir.path / "session.txt"), "frames 5\n");
  // The script on standard input is the same file as the recording.
  const std::string own = "timeout 60 " + std::string(PUCCO_EXE) + " " + GameFlags() + " --headless --script - --record " +
                          (dir.path / "session.txt").string() + " < " + (dir.path / "session.txt").string() +
                          " 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(own.c_str())), 2);
  EXPECT_EQ(Slurp(dir.path / "session.txt"), "frames 5\n");
}

// Someone else's recording writes nothing outside the replay's folder, and the scratch folder
// goes however the replay ends: a bad line, a value nested too deep for the printer, a signal.
TEST_F(Recording, AReplayWritesOnlyInItsOwnFolderAndLeavesNoScratchBehind) {
  const fs::path tmp = dir.path / "tmp";
  fs::create_directories(tmp);
  const std::string env = "TMPDIR=" + tmp.string();
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  const struct {
    std::string line, reason;
  } cases[] = {
      {"screenshot ../escaped.png", "only inside its own folder"},
      {"screenshot " + (dir.path / "escaped.png").string(), "only inside its own folder"},
      {"screenshot a/../../escaped.png", "only inside its own folder"},
      {"expect frame == " + deep, "nested deeper than 64 levels"},
      {"expect frame == " + std::string(100000, '['), "longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 60));
    test::WriteFile(dir.path / "hostile.txt", "# pucco recording\nframes 2\n" + c.line + "\nframes 1\n");
    Outcome r = Replay(dir.path / "hostile.txt", env);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("script line 3: "), std::string::npos) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err.substr(0, 300);
    EXPECT_FALSE(fs::exists(dir.path / "escaped.png"));
    EXPECT_TRUE(fs::is_empty(tmp)) << "a scratch folder was left behind";
  }
  // In an empty --data-dir, a picture lands inside it.
  test::WriteFile(dir.path / "shot.txt", "# pucco recording\nframes 2\nscreenshot shot.png\n");
  fs::create_directories(dir.path / "empty");
  ExpectPassed(Pucco("--replay " + (dir.path / "shot.txt").string() + " --data-dir " + (dir.path / "empty").string()),
               "a picture inside the folder");
  EXPECT_TRUE(fs::exists(dir.path / "empty/shot.png"));

  // Stopped politely or by a crash, it still takes its scratch folder with it.
  test::WriteFile(dir.path / "long.txt", "# pucco recording\nframes 10000000\n");
  for (int signal_number : {SIGTERM, SIGINT, SIGSEGV}) {
    SCOPED_TRACE(signal_number);
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("TMPDIR", tmp.c_str(), 1);
      execl(PUCCO_EXE, PUCCO_EXE, "--replay", (dir.path / "long.txt").c_str(), nullptr);
      _exit(127);
    }
    // Under way once its store is there.
    bool started = false;
    for (int i = 0; i < 6000 && !started; ++i) {
      for (const auto& entry : fs::directory_iterator(tmp)) started |= fs::exists(entry.path() / "prefs.db");
      if (!started) usleep(10 * 1000);
    }
    EXPECT_TRUE(started);
    kill(pid, signal_number);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    EXPECT_TRUE(fs::is_empty(tmp)) << "a scratch folder was left behind";
  }
}

TEST_F(Recording, AKilledRecordingReplaysUpToItsLastFrame) {
  SaveAGame();
  int to_game[2], from_game[2];
  ASSERT_EQ(pipe(to_game), 0);
  ASSERT_EQ(pipe(from_game), 0);
  const std::string flags = GameFlags() + " --headless --script - --record " + recording().string();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(to_game[0], 0);
    dup2(from_game[1], 1);
    for (int fd : {to_game[0], to_game[1], from_game[0], from_game[1]}) close(fd);
    execl("/bin/sh", "sh", "-c", (std::string("exec ") + PUCCO_EXE + " " + flags + " 2>/dev/null").c_str(), nullptr);
    _exit(127);
  }
  close(to_game[0]);
  close(from_game[1]);
  const std::string script = std::string(A_MEAL) + "state frame\nstate Data.exp\n";
  ASSERT_EQ(write(to_game[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  // Both answers, then a long wait that the kill cuts short.
  std::string answers;
  char buffer[256];
  while (std::count(answers.begin(), answers.end(), '\n') < 2) {
    const ssize_t n = read(from_game[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0) << "the game ended before answering: " << answers;
    answers.append(buffer, static_cast<size_t>(n));
  }
  // The frames counted in the file so far; the kill comes once the long wait has added to them,
  // however fast this machine runs them.
  auto last_run = [&] {
    const std::string text = Slurp(recording());
    const size_t at = text.rfind("\nframes ");
    return at == std::string::npos ? 0LL : std::atoll(text.c_str() + at + 8);
  };
  const long long answered = last_run();
  const std::string more = "wait 10000\n";
  ASSERT_EQ(write(to_game[1], more.data(), more.size()), static_cast<ssize_t>(more.size()));
  bool ran = false;
  for (int i = 0; i < 60000 && !ran; ++i) {
    ran = last_run() > answered + 60;
    if (!ran) usleep(1000);
  }
  EXPECT_TRUE(ran) << "no frames ran after the answers";
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(to_game[1]);
  close(from_game[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  std::istringstream lines(answers);
  std::string frame, exp;
  std::getline(lines, frame);
  std::getline(lines, exp);
  const std::string text = Slurp(recording());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n') << "every line is whole";
  EXPECT_EQ(text.find("expect"), std::string::npos) << "a killed session ends with no expectations";
  const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
  std::smatch run;
  ASSERT_TRUE(std::regex_match(last, run, std::regex("frames ([0-9]+)\n"))) << last;

  // The state the killed game answered holds in the replay, and so do the frames after it.
  test::WriteFile(dir.path / "checked.txt", text + "expect frame > " + frame + "\nexpect Data.exp == " + exp +
                                                "\nexpect Data.total_pucco_count == 1\n");
  ExpectPassed(Replay(dir.path / "checked.txt"), "the killed session");
}

TEST_F(Recording, AReplayRefusesWhatItCannotRunAsRecorded) {
  SaveAGame();
  const struct {
    std::string file, args, reason;
  } cases[] = {
      {"# a script, not a recording\nframes 1\n", "", "is not a recording"},
      {"# pucco recording\n# --data-dir /somewhere/else\nframes 1\n", "", "may not set \"--data-dir\""},
      {"# pucco recording\n# --seed many\nframes 1\n", "", "--seed"},
      {"# pucco recording\n# --lang\nframes 1\n", "--lang en", "no value"},
      {"# pucco recording\n# --eea\nframes 1\n", "", "--eea needs --platform"},
      {"# pucco recording\nframes 1\n", "--data-dir " + data().string(), "is not an empty folder"},
      {"# pucco recording\nframes 1\n", "--data-dir " + (dir.path / "bad.txt").string(), "is not an empty folder"},
      {"# pucco recording\nframes 1\n", "--script x", "alone"},
  };
  for (const auto& c : cases) {
    test::WriteFile(dir.path / "bad.txt", c.file);
    Outcome r = Pucco("--replay " + (dir.path / "bad.txt").string() + " " + c.args);
    EXPECT_EQ(r.code, 2) << c.file;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
  Outcome unwritable = Pucco(GameFlags() + " --headless --script - --record " + (dir.path / "no/such/file").string());
  EXPECT_EQ(unwritable.code, 2);
  EXPECT_NE(unwritable.err.find("--record: cannot write"), std::string::npos) << unwritable.err;
}

// A steady run longer than one line may hold is written as a full line and the rest, each a
// line the script runner takes (a replay of ten million frames is left to the fault runs).
TEST_F(Recording, ASteadyRunLongerThanOneLinesCapIsWrittenAsLinesTheRunnerTakes) {
  app::Options options;
  options.record = recording().string();
  options.data_dir = data().string();
  std::string error;
  auto recorder = app::Recorder::Open(options, error);
  ASSERT_TRUE(recorder) << error;
  for (int i = 0; i < app::ScriptRunner::MAX_FRAMES + 2; ++i) recorder->Frame(app::ScriptRunner::STEP);
  recorder->Frame(0.5);
  recorder.reset();
  EXPECT_EQ(Slurp(recording()), "frames " + std::to_string(app::ScriptRunner::MAX_FRAMES) + "\nframes 2\nframes 1 0.5\n");
}

// The computer's clock as a test sets it.
struct TestClock final : engine::WallClock {
  double now = 1.7e9;
  int offset = 0;
  double UnixSeconds() override { return now; }
  int UtcOffsetSeconds() override { return offset; }
};

class WindowRecording : public Recording {
 protected:
  void SetUp() override {
    SaveAGame();
    options.lang = "en";
    // A small screen draws quickly in software; its replay takes the size from the header.
    options.screen_width = 540;
    options.screen_height = 960;
    options.seed = seed.value;
    options.seed_set = true;
    options.data_dir = data().string();
    options.record = recording().string();
    std::string error;
    recorder = app::Recorder::Open(options, error);
    ASSERT_TRUE(recorder) << error;
    session = app::WindowSession::Open(options, clock, recorder.get(), error);
    ASSERT_TRUE(session) << error;
  }
  // One frame of `step`, with the events pushed before it, as the window's loop runs it.
  void Frame(double step) {
    clock.now += step;
    session->PumpEvents(false);
    session->Frame(step);
  }
  // Uneven frames, as a busy desktop gives them, for about `seconds`.
  void Run(double seconds) {
    constexpr double STEPS[] = {0.016, 0.0213, 0.0091, 0.0334, 1.0 / 60, 1.0 / 60, 0.0502};
    for (double t = 0; t < seconds; t += STEPS[frame_ % std::size(STEPS)]) Frame(STEPS[frame_++ % std::size(STEPS)]);
  }
  // A click where `tap-object pucco INDEX` taps (a point no walker in front covers), in window
  // pixels through the letterbox.
  void Click(int index) {
    engine::Vector2 at;
    std::string error;
    engine::Scene& scene = session->game().host().scene();
    ASSERT_TRUE(app::ObjectScreenPoint(scene, "pucco", static_cast<size_t>(index), at, error)) << error;
    int w = 0, h = 0;
    SDL_GetWindowSize(session->renderer().window(), &w, &h);
    const engine::Letterbox box = engine::Letterbox::Fit(w, h, options.screen_width, options.screen_height);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(std::lround(box.left + at.x * box.scale));
      e.button.y = static_cast<int>(std::lround(box.top + at.y * box.scale));
      SDL_PushEvent(&e);
    }
    Frame(1.0 / 60);
  }

  engine::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  engine::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  app::Options options;
  TestClock clock;
  std::unique_ptr<app::Recorder> recorder;
  std::unique_ptr<app::WindowSession> session;
  size_t frame_ = 0;
};

TEST_F(WindowRecording, AWindowSessionWithUnevenFramesReplaysHeadlessToTheSameData) {
  Run(0.5);
  Click(0);
  Run(3);
  Click(0);
  Run(5);
  clock.now += 121;  // the computer's clock is set forward: the herd comes back
  Run(0.3);
  clock.offset = 3600;  // and then to summer time
  Run(0.3);
  EXPECT_EQ(game::Data::total_pucco_count, 1) << "the clicks fed the pucco";
  session.reset();
  recorder.reset();

  const std::string text = Slurp(recording());
  for (const char* line : {"\n# a window session", "\nclock 12", "\nwall-clock 17", " 3600\n", "\nevent down ",
                           "\nframes 1 0.0334\n", "\nexpect Data.total_pucco_count == 1\n"})
    EXPECT_NE(text.find(line), std::string::npos) << "no " << line << " in\n" << text.substr(0, 3000);
  ExpectPassed(Replay(recording(), "TZ=JST-9"), "the window session, headless");
}

// A move and the press that follows it in the same frame are written in that order, so the
// replay presses where the player did.
TEST_F(WindowRecording, ARecordedMoveKeepsItsPlaceBeforeThePressThatFollowedIt) {
  Run(0.5);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 200;
  SDL_PushEvent(&move);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 300;
  press.button.y = 400;
  SDL_PushEvent(&press);
  press.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&press);
  Frame(1.0 / 60);
  Run(0.2);
  session.reset();
  recorder.reset();
  const std::string text = Slurp(recording());
  const size_t moved = text.find("\nevent move "), pressed = text.find("\nevent down ");
  ASSERT_NE(moved, std::string::npos) << text.substr(0, 3000);
  ASSERT_NE(pressed, std::string::npos) << text.substr(0, 3000);
  EXPECT_LT(moved, pressed) << text.substr(0, 3000);
  ExpectPassed(Replay(recording()), "the move and the press");
}

// A remembered size no display can show, or one too small to see, is brought inside the display.
TEST_F(WindowRecording, ARememberedWindowIsKeptInsideTheDisplay) {
  session.reset();
  recorder.reset();
  SDL_Rect usable{};
  const struct {
    engine::WindowPlacement remembered;
  } cases[] = {{{0, 0, 20000, 20000, false}}, {{10, 10, 1, 1, false}}, {{900, 700, 400, 300, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remembered.width);
    std::string error;
    ASSERT_TRUE(app::SaveWindowSettings(app::WindowSettingsPath(data().string()), c.remembered, error)) << error;
    session = app::WindowSession::Open(options, clock, nullptr, error);
    ASSERT_TRUE(session) << error;
    SDL_Window* window = session->renderer().window();
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_GE(w, std::min(160, usable.w));
    EXPECT_GE(h, std::min(160, usable.h));
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    EXPECT_GE(x, usable.x);
    EXPECT_GE(y, usable.y);
    EXPECT_LE(x + w, usable.x + usable.w);
    EXPECT_LE(y + h, usable.y + usable.h);
    session.reset();
  }
}

TEST_F(WindowRecording, TheWindowComesBackWhereItWasLeftAndInFullScreen) {
  SDL_Window* window = session->renderer().window();
  SDL_SetWindowSize(window, 300, 500);
  SDL_SetWindowPosition(window, 40, 30);
  Frame(1.0 / 60);
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  Frame(1.0 / 60);
  ASSERT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
  session.reset();

  std::string error;
  session = app::WindowSession::Open(options, clock, nullptr, error);
  ASSERT_TRUE(session) << error;
  window = session->renderer().window();
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
  EXPECT_EQ(session->controls().Placement(), (engine::WindowPlacement{40, 30, 300, 500, true}));
  // Alt+Enter takes it out of full screen (back to that place, where a window manager keeps one).
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.sym = SDLK_RETURN;
  enter.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&enter);
  Frame(1.0 / 60);
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
}

}  // namespace
