// The `pucco` executable when its saved game cannot be written: the store's place taken or its
// folder made read-only under a running game, a read-only store, the lock file deleted. One
// fault line, never "cleared" while nothing reaches a file, everything back at the next start,
// and a run that ends with changes no file holds says so and exits 1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

// Runs as a user whom a folder's permissions stop: root writes into a read-only folder.
const std::string AS_NOBODY = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct Outcome {
  int code = -1;
  std::string out, err;
};

class StoreExits : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nobody must reach the folders and own the data folder.
    fs::permissions(dir.path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(data());
    ASSERT_EQ(chown(data().c_str(), 65534, 65534), 0);
  }
  // Its standard output and error go to `tag` and `tag`.err in the scratch folder.
  std::string Command(const std::string& args, const std::string& prefix, const std::string& tag) {
    return "timeout 120 " + prefix + std::string(PUCCO_EXE) + " --lang en --seed 7 --data-dir " + data().string() +
           " " + args + " > " + (dir.path / tag).string() + " 2> " + (dir.path / (tag + ".err")).string();
  }
  Outcome Pucco(const std::string& args, const std::string& script = "", const std::string& prefix = "") {
    test::WriteFile(dir.path / "script.txt", script);
    const int status = std::system((Command(args, prefix, "out") + " < " + (dir.path / "script.txt").string()).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir.path / "out"), Slurp(dir.path / "out.err")};
  }
  // A game whose script is written while it runs; Send returns once its `state frame` lines are out.
  void Start(const std::string& prefix) {
    fs::remove(dir.path / "live");  // the shell makes it anew, after popen returns
    states = 0;
    live = popen(Command("--headless --script -", prefix, "live").c_str(), "w");
    ASSERT_NE(live, nullptr);
  }
  void Send(const std::string& lines) {
    fputs(lines.c_str(), live);
    fflush(live);
    states += Count(lines, "state frame");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Count(Slurp(dir.path / "live"), "\n") < states && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(Count(Slurp(dir.path / "live"), "\n"), states) << Slurp(dir.path / "live.err");
  }
  Outcome Finish() {
    const int status = pclose(live);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir.path / "live"), Slurp(dir.path / "live.err")};
  }
  fs::path data() const { return dir.path / "data"; }
  std::string store() const { return (data() / "prefs.db").string(); }

  test::TempDir dir;
  FILE* live = nullptr;
  size_t states = 0;
};

// What the next start must find: the turn and endings of the first saves, and those made after
// the place was taken.
const char* EVERYTHING = "expect Data.game_turn == 3\nexpect Data.ending_enabled == [1, 1, 1, 0]\n";

TEST_F(StoreExits, AStoreWhosePlaceIsTakenMidRunIsOneFaultAndTheNextStartHasEverything) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> take, free;
  } cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, [](const std::string& p) { fs::remove(p); }},
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, [](const std::string& p) { fs::remove(p); }},
      {"a link to /dev/null", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
       [](const std::string& p) { fs::remove(p); }},
      // Deleted where no file can be made: the store comes back once the folder allows it.
      {"deleted under a read-only folder",
       [](const std::string& p) {
         fs::permissions(fs::path(p).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       [](const std::string& p) { fs::permissions(fs::path(p).parent_path(), fs::perms::owner_all); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data());
    fs::create_directory(data());
    ASSERT_EQ(chown(data().c_str(), 65534, 65534), 0);
    Start(AS_NOBODY);
    Send("set-pref int GAME_TURN 2\nset-pref int ENDING_ENABLED_0 1\nset-pref int ENDING_ENABLED_1 1\nstate frame\n");
    fs::remove(store());
    c.take(store());
    Send("frames 30\nset-pref int ENDING_ENABLED_2 1\nframes 30\nset-pref int GAME_TURN 3\nframes 30\nstate frame\n");
    const bool read_only = std::string(c.name).starts_with("deleted");
    if (read_only) {
      c.free(store());
      Send("frames 30\nset-pref int PUCCO_EXP 1\nstate frame\n");
    }
    Outcome run = Finish();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Count(run.err, "store fault"), 1u) << run.err;
    EXPECT_EQ(Count(run.err, "cleared"), 0u) << run.err;

    Outcome next = Pucco("--headless --script -", EVERYTHING, AS_NOBODY);
    EXPECT_EQ(next.code, 0) << next.out << next.err;
    if (read_only) continue;
    EXPECT_FALSE(fs::is_regular_file(store())) << "what took the place is left alone";
    c.free(store());
    next = Pucco("--headless --script -", EVERYTHING, AS_NOBODY);
    EXPECT_EQ(next.code, 0) << next.out << next.err;
    EXPECT_TRUE(fs::is_regular_file(store()));
  }
}

// Nothing of what these runs changed reaches a file: none may end as if it had.
TEST_F(StoreExits, ARunThatEndsWithChangesNoFileHoldsSaysSoAndExitsOne) {
  ASSERT_EQ(Pucco("--headless --script -", "set-pref int GAME_TURN 2\n", AS_NOBODY).code, 0);
  fs::permissions(store(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const struct {
    const char *name, *args, *script;
  } cases[] = {
      {"a script's set-pref", "--headless --script -", "set-pref int GAME_TURN 5\n"},
      {"autoplay until a level", "--headless --autoplay --until 'Data.level>=1'", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome r = Pucco(c.args, c.script, AS_NOBODY);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
    EXPECT_EQ(Count(r.out, "\"GameMain\""), 0u) << "no final state that the next start would not have";
  }
  fs::permissions(store(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Pucco("--headless --script -", "expect Data.game_turn == 2\nexpect Data.level == 0\n", AS_NOBODY).code, 0);
}

// The lock goes with its file: a game started on the folder after it was deleted must be refused.
TEST_F(StoreExits, TheLockIsTakenAgainWhenItsFileOrTheWholeFolderIsDeleted) {
  for (const bool whole_folder : {false, true}) {
    SCOPED_TRACE(whole_folder ? "the data folder" : "the lock file");
    Start("");
    Send("set-pref int GAME_TURN 2\nstate frame\n");
    if (whole_folder) fs::remove_all(data());
    else fs::remove(data() / "pucco.lock");
    Send("set-pref int GAME_TURN 3\nstate frame\n");
    Outcome second = Pucco("--headless --script -", "set-pref int GAME_TURN 9\n");
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    Outcome first = Finish();
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(Pucco("--headless --script -", "expect Data.game_turn == 3\n").code, 0);
  }
}

// A recording that meets a full disk (here a bound on the size of files) stops, and the run says so.
TEST_F(StoreExits, ARecordingCutShortByAFullDiskExitsOne) {
  std::string script;
  // Comments are written into the recording as the line stands, and nothing into the store.
  for (int i = 0; i < 10; ++i) script += "clock 1 # " + std::string(60000, 'x') + "\n";
  test::WriteFile(dir.path / "script.txt", script);
  const fs::path err = dir.path / "record.err";
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit bound{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &bound);
    signal(SIGXFSZ, SIG_IGN);  // a write past the bound fails as on a full disk
    if (!freopen((dir.path / "script.txt").c_str(), "r", stdin) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    execl(PUCCO_EXE, PUCCO_EXE, "--lang", "en", "--data-dir", data().c_str(), "--headless", "--script", "-", "--record",
          (dir.path / "session.txt").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << Slurp(err);
  EXPECT_NE(Slurp(err).find("stops short"), std::string::npos) << Slurp(err);
}

// A closed terminal (SIGHUP) ends the window game as SIGTERM does: saved, its window's place kept.
TEST_F(StoreExits, TheWindowGameEndsNormallyOnAHangUpAsOnATerminate) {
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    fs::remove(data() / "window.json");
    const fs::path err = dir.path / "window.err";
    fs::remove(err);
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      if (!freopen(err.c_str(), "w", stderr)) _exit(126);
      execl(PUCCO_EXE, PUCCO_EXE, "--lang", "en", "--data-dir", data().c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    // The game has started once its first scene logged; the window came before it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Slurp(err).find("InstallPlatform") == std::string::npos && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(pid, signal_number);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << Slurp(err);
    EXPECT_TRUE(fs::exists(data() / "window.json"));
  }
}

}  // namespace
