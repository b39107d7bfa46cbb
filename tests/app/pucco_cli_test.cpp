// The `pucco` executable as a player or a script sees it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/files.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out, err;
};

class Cli : public ::testing::Test {
 protected:
  Outcome Pucco(const std::string& args, const std::string& script = "") {
    auto script_file = dir.path / "script.txt";
    test::WriteFile(script_file, script);
    std::string cmd = std::string(PUCCO_EXE) + " " + args + " < " + script_file.string() + " > " +
                      (dir.path / "out").string() + " 2> " + (dir.path / "err").string();
    int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir.path / "out");
    r.err = Slurp(dir.path / "err");
    return r;
  }
  Outcome Script(const std::string& script, const std::string& extra = "") {
    return Pucco("--headless --script - --lang en --data-dir " + data().string() + " " + extra, script);
  }
  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path data() { return dir.path / "data"; }
  test::TempDir dir;
};

}  // namespace

TEST_F(Cli, BadFlagsGetOneLineAndExitTwo) {
  for (const char* args : {"--bogus", "--screen 10x", "--screen axb", "--seed -3", "--platform wii",
                           "--lang", "--headless", "--lang 'e n'", "--eea", "--eea --platform desktop"}) {
    Outcome r = Pucco(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
  Outcome help = Pucco("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* flag : {"--lang", "--screen", "--data-dir", "--art", "--seed", "--platform", "--headless"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST_F(Cli, BadScriptLinesNameTheirLineAndExitTwo) {
  for (const char* bad : {"frames x", "tap 10", "key enter", "wobble", "expect Data.level ~ 1",
                          "expect Data.level == {nope", "set-pref int K notanumber", "tap-object nobody"}) {
    Outcome r = Script(std::string("# a comment\nframes 1\n") + bad + "\nframes 1\n");
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.err.find("script line 3: "), std::string::npos) << bad << ": " << r.err;
  }
}

TEST_F(Cli, FreshStartThenRestartsKeepWhatWasSaved) {
  Outcome r = Script(
      "frames 10\n"
      "expect Data.level == 0\n"
      "expect Data.pucco_type == 0\n"
      "expect Data.enemy_hp == 200\n"
      "expect Data.EXP_MAX == 2969\n"
      "expect Data.prefix == \"_en\"\n"
      "expect Data.level_enabled.0.0 == 1\n"
      "expect Data.level_enabled.1.0 == 1\n"
      "expect Data.level_enabled.1.3 == 0\n"
      "expect Data.PUCCO_EXP == 3\n"
      "expect Manager.state == \"GAME_MAIN\"\n"
      "expect frame == 10\n"
      "expect ambient == [1, 1, 1, 1]\n"
      "set-pref int PUCCO_EXP 12\n"
      "set-pref int GAME_TURN 4\n"
      "restart\n"
      "expect Data.exp == 12\n"
      "expect Data.PUCCO_EXP == 6\n"
      "expect Data.ENEMY_DAMAGE == 60\n"
      "expect frame == 0\n"
      "state Data.game_turn\n");
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "4\n");
  // A later run of the executable on the same folder resumes too.
  Outcome again = Script("expect Data.exp == 12\nexpect Data.game_turn == 4\n");
  EXPECT_EQ(again.code, 0) << again.out << again.err;
}

TEST_F(Cli, TheEeaFlagShowsTheConsentButtonOnAnEmulatedPhone) {
  const std::string open_book = "frames 2\ntap 1004 1644\nframes 2\n";
  Outcome outside = Script(open_book + "expect Book.optout == false\n", "--platform android");
  EXPECT_EQ(outside.code, 0) << outside.out << outside.err;
  Outcome inside = Script(open_book +
                              "expect Book.optout == true\n"
                              "tap-object optout\n"
                              "expect native_calls.3.method == \"setConsentForm\"\n"
                              "expect Book.running == true\n",
                          "--platform ios --eea");
  EXPECT_EQ(inside.code, 0) << inside.out << inside.err;
  EXPECT_NE(inside.err.find("native: isEEA()"), std::string::npos);
}

TEST_F(Cli, KillLosesOnlyWhatWasNotSaved) {
  Outcome r = Script(
      "set-pref int PUCCO_EXP 5\n"
      "kill\n"
      "expect Data.exp == 5\n");
  EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(Cli, AFailedExpectationPrintsBothSidesAndExitsOne) {
  Outcome r = Script("expect Data.level == 3\nexpect Data.enemy_hp >= 200\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("Data.level = 0, wanted == 3"), std::string::npos) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

TEST_F(Cli, ADamagedSaveIsMovedAsideAndReported) {
  test::WriteFile(data() / "prefs.db", "this is not a save at all, but it is somebody's file");
  Outcome r = Script("expect Data.level == 0\n");
  EXPECT_EQ(r.code, 0) << r.err;
  std::string moved;
  for (auto& e : std::filesystem::directory_iterator(data()))
    if (e.path().filename().string().starts_with("prefs.db.damaged")) moved = e.path().filename().string();
  ASSERT_FALSE(moved.empty());
  EXPECT_NE(r.err.find(moved), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(data() / moved), "this is not a save at all, but it is somebody's file");
}

TEST_F(Cli, ASecondGameOnTheSameDataFolderIsRefused) {
  // The first game reads its script from a pipe, which it opens only once it holds the folder.
  auto fifo = dir.path / "script.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string first = std::string(PUCCO_EXE) + " --headless --script " + fifo.string() + " --data-dir " +
                      data().string() + " 2>/dev/null";
  FILE* running = popen(first.c_str(), "r");
  ASSERT_NE(running, nullptr);
  std::ofstream script(fifo);
  Outcome second = Script("frames 1\n");
  script << "frames 1\nstate frame\n";
  script.close();
  char line[64] = {};
  EXPECT_NE(fgets(line, sizeof line, running), nullptr);
  EXPECT_STREQ(line, "1\n");
  EXPECT_EQ(pclose(running), 0);
  EXPECT_EQ(second.code, 1);
  EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
}
