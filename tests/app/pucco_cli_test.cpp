// The `pucco` executable as a player or a script sees it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/files.h"
#include "tests/support/seed.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out, err;
};

class Cli : public ::testing::Test {
 protected:
  // `prefix` goes before the command (timeout 60).
  Outcome Pucco(const std::string& args, const std::string& script = "", const std::string& prefix = "") {
    auto script_file = dir.path / "script.txt";
    test::WriteFile(script_file, script);
    std::string cmd = prefix + " " + std::string(PUCCO_EXE) + " " + args + " < " + script_file.string() + " > " +
                      (dir.path / "out").string() + " 2> " + (dir.path / "err").string();
    int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir.path / "out");
    r.err = Slurp(dir.path / "err");
    return r;
  }
  Outcome Script(const std::string& script, const std::string& extra = "") {
    return Pucco(GameFlags() + " --headless --script - " + extra, script);
  }
  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A known language, the test's own folder and a seed a failure prints.
  std::string GameFlags() {
    return "--lang en --seed " + std::to_string(seed.value) + " --data-dir " + data().string();
  }
  std::filesystem::path data() { return dir.path / "data"; }
  test::TempDir dir;
  const test::TestSeed seed;
};

}  // namespace

TEST_F(Cli, BadFlagsGetOneLineAndExitTwo) {
  for (const std::string& args : std::vector<std::string>{"--bogus", "--screen 10x", "--screen axb", "--seed -3", "--platform wii",
                                 "--renderer opengl", "--renderer",
                                 "--lang", "--headless", "--lang 'e n'", "--data-dir ''", "--art ''",
                                 "--headless --script ''", "--headless --script - --art " + (dir.path / "none").string(),
                                 "--art " + (dir.path / "script.txt").string(), "--eea", "--eea --platform desktop",
                                 "--autoplay --headless --script -",
                                 "--until Data.level==1", "--headless --autoplay --until Data.level",
                                 "--headless --autoplay --until Nope.level==1", "--headless --autoplay --until 'Data.level==x'"}) {
    Outcome r = Pucco(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
  Outcome help = Pucco("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* flag : {"--lang", "--screen", "--data-dir", "--art", "--seed", "--platform", "--renderer", "--headless"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST_F(Cli, BadScriptLinesNameTheirLineAndExitTwo) {
  for (const char* bad : {"frames x", "tap 10", "key enter", "wobble", "expect Data.level ~ 1",
                          "expect Data.level == {nope", "set-pref int K notanumber", "tap-object nobody",
                          "frames 10000001", "wait -1", "wait 1e9", "wait 35791394", "wait 166667",
                          "frames 2 -0.1", "frames 2 1e8", "frames 2 nan", "event sideways 1 2", "event down 1",
                          "event key enter", "wall-clock 1 99999", "wall-clock now 0", "clear-prefs all"}) {
    Outcome r = Script(std::string("# a comment\nframes 1\n") + bad + "\nstate frame\n");
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.err.find("script line 3: "), std::string::npos) << bad << ": " << r.err;
    EXPECT_EQ(r.out, "") << bad << ": nothing after the bad line runs";
  }
}

TEST_F(Cli, AnErrorLineQuotesItsTokenShortAndEscaped) {
  const std::string huge(60000, 'x');
  const struct {
    std::string token, shown;
  } cases[] = {
      // Built with append: GCC 12 warns falsely (-Wrestrict) on "literal" + string at -O3.
      {huge, std::string("\"").append(huge, 0, 40).append("\"... (60000 bytes)")},
      {"\x1b[2J\x07" "bell", "\"\\x1b[2J\\x07bell\""},
      {"say\"\\", "\"say\\\"\\\\\""},
  };
  for (const auto& c : cases) {
    for (const std::string& script : {"key " + c.token + "\n", "frames " + c.token + "\n", c.token + "\n"}) {
      Outcome r = Script(script);
      EXPECT_EQ(r.code, 2);
      const size_t at = r.err.find("script line 1: ");
      ASSERT_NE(at, std::string::npos) << r.err.substr(0, 200);
      const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
      EXPECT_NE(line.find(c.shown), std::string::npos) << line.substr(0, 200);
      EXPECT_LT(line.size(), 160u) << line.substr(0, 200);
    }
  }
  Outcome flag = Pucco("--platform \"$(printf '\\033[31mwii')\"");
  EXPECT_EQ(flag.code, 2);
  EXPECT_NE(flag.err.find("\"\\x1b[31mwii\""), std::string::npos) << flag.err;
}

// A line longer than any script needs is refused before it is read whole: memory stays where a
// one-line script leaves it.
TEST_F(Cli, AnOverlongLineIsRefusedWithoutBeingHeld) {
  auto peak_kib = [] {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
  };
  ASSERT_EQ(Script("frames 1\n").code, 0);
  const long small = peak_kib();
  const auto file = dir.path / "long.txt";
  // Made by the shell: a line held by this process would count in every child it forks.
  const std::string make = "{ printf 'frames 1\\nset-pref string NOTE '; head -c 67108864 /dev/zero | tr '\\0' x; "
                           "printf '\\nstate frame\\n'; } > " + file.string();
  ASSERT_EQ(std::system(make.c_str()), 0);
  Outcome r = Pucco(GameFlags() + " --headless --script " + file.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err.substr(r.err.find("script line")), "script line 2: longer than 65536 bytes\n") << r.err.substr(0, 300);
  EXPECT_EQ(r.out, "");
  EXPECT_LT(peak_kib(), small + 32 * 1024) << "a 64 MiB line was held";
}

// An --until that could never hold is refused at the start instead of playing for ever.
TEST_F(Cli, AnUntilThatCouldNeverHoldIsRefused) {
  const struct {
    const char* until;
    const char* reason;
  } cases[] = {
      {"'Data.level==\"1\"'", "Data.level holds a number, and \"\\\"1\\\"\" is a string"},
      {"Data==1", "Data holds an object, and \"1\" is a number"},
      {"Data.level_enabled.0==true", "Data.level_enabled.0 holds an array, and \"true\" is a boolean"},
      {"'Data.level_enabled>=[1]'", ">= orders only numbers and strings, and Data.level_enabled holds an array"},
  };
  for (const auto& c : cases) {
    // One that is let through plays for ever: the timeout makes that a failure.
    Outcome r = Pucco("--headless --autoplay " + GameFlags() + " --until " + c.until, "", "timeout 60");
    EXPECT_EQ(r.code, 2) << c.until;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "the launch, and no frame played: " << r.out;
    EXPECT_NE(r.err.find(std::string("pucco: --until: ") + c.reason), std::string::npos) << c.until << ": " << r.err;
  }
}

TEST_F(Cli, AScriptThatCannotBeReadRunsNothingAndExitsTwo) {
  std::filesystem::create_directories(dir.path / "folder");
  const struct {
    std::string script, reason;
  } cases[] = {
      {(dir.path / "folder").string(), "is a folder, not a script"},
      {(dir.path / "none.txt").string(), "cannot read script"},
      {"/proc/self/mem", "could not be read after line 0"},  // opens, then every read fails
  };
  for (const auto& c : cases) {
    if (!std::filesystem::exists(c.script) && c.reason != "cannot read script") continue;
    Outcome r = Pucco(GameFlags() + " --headless --script " + c.script);
    EXPECT_EQ(r.code, 2) << c.script;
    EXPECT_NE(r.err.find("pucco: "), std::string::npos) << c.script << ": " << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.script << ": " << r.err;
  }
}

TEST_F(Cli, ABadLineEndsTheGameAsANormalExitDoes) {
  // The rival's health mended at the start is pending when the bad line comes; the end saves it.
  Outcome bad = Script("set-pref int ENEMY_HP 0\nkill\nwobble\n");
  EXPECT_EQ(bad.code, 2);
  Outcome next = Script("state log\n");
  EXPECT_EQ(next.code, 0) << next.err;
  EXPECT_EQ(next.out.find("ENEMY Init"), std::string::npos) << next.out;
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
  // A start that finds the rival with no health and no fight gives it full health with a write
  // that no Save follows: the one change a kill can lose, and it logs "ENEMY Init" when it does.
  Outcome r = Script(
      "set-pref int PUCCO_EXP 5\n"
      "set-pref int ENEMY_HP 0\n"
      "kill\n"
      "expect Data.exp == 5\n"
      "expect Data.enemy_hp == 200\n"
      "state log\n"
      "kill\n"
      "state log\n"
      "restart\n"
      "state log\n");
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  std::vector<bool> mended;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) mended.push_back(line.find("ENEMY Init") != std::string::npos);
  EXPECT_EQ(mended, (std::vector<bool>{true, true, false})) << "after the kill, after the second kill, after the restart\n"
                                                            << r.out;
}

TEST_F(Cli, AFailedExpectationPrintsBothSidesAndExitsOne) {
  Outcome r = Script("expect Data.level == 3\nexpect Data.enemy_hp >= 200\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("Data.level = 0, wanted == 3"), std::string::npos) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

TEST_F(Cli, AnExpectationOnAMissingPathFailsWhateverItIsComparedWith) {
  Outcome null_value = Script("expect PuccoMain.current_food == null\n");
  EXPECT_EQ(null_value.code, 0) << null_value.out;
  for (const char* missing : {"expect PuccoMain.no_such == null", "expect Data.level_enabled.9.0 != 1",
                              "expect Data.level.x == null"}) {
    Outcome r = Script(std::string(missing) + "\nframes 1\nexpect frame == 1\n");
    EXPECT_EQ(r.code, 1) << missing;
    EXPECT_NE(r.out.find("expect failed at line 1: no member \""), std::string::npos) << missing << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "the run goes on: " << r.out;
  }
}

TEST_F(Cli, AFailedScreenshotIsReportedAndExitsOne) {
  const std::string shot = (dir.path / "shot.png").string(), nowhere = (dir.path / "no/such/shot.png").string();
  Outcome r = Script("screenshot " + nowhere + "\nscreenshot " + shot + "\nstate frame\n");
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("screenshot failed at line 1: could not write \""), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("failed at line 2"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "2\n") << "the run goes on";
  EXPECT_TRUE(std::filesystem::exists(shot));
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
  std::string first = std::string(PUCCO_EXE) + " --headless --script " + fifo.string() + " " + GameFlags() +
                      " 2>/dev/null";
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

TEST_F(Cli, AutoplayReportsEachSavedChangeAndStopsOnItsConditionWithTheState) {
  Outcome r = Pucco(GameFlags() + " --headless --autoplay --until 'Data.level>=2'");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<nlohmann::json> lines;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_GE(lines.size(), 3u) << r.out;
  // The launch, then one line for each frame that moved the saved progress, then the state.
  EXPECT_EQ(lines.front()["Data"]["level"], 0);
  EXPECT_EQ(lines.front()["frame"], 0);
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i]["launch"], 1) << lines[i];
  const nlohmann::json& state = lines.back();
  EXPECT_EQ(state["Data"]["level"], 2);
  EXPECT_TRUE(state.contains("GameMain") && state.contains("creatures")) << "the whole state";
  EXPECT_EQ(lines[lines.size() - 2]["Data"], [&] {
    nlohmann::json saved = lines[lines.size() - 2]["Data"];
    for (auto& [key, value] : saved.items()) value = state["Data"][key];
    return saved;
  }()) << "the last report is the state it stopped on";

  Outcome missing = Pucco(GameFlags() + " --headless --autoplay --until Data.nope==1");
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("no member \"Data.nope\""), std::string::npos) << missing.err;
}

// `./play` with no display: a bad flag is still exit 2, as the game checks its flags first. The
// script runs in a copy of the tree whose build steps are the built game.
TEST_F(Cli, PlayWithoutADisplayChecksTheFlagsFirst) {
  const std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  const std::filesystem::path tree = dir.path / "tree";
  std::filesystem::create_directories(tree / "tools");
  std::filesystem::create_directories(tree / "build/release");
  std::filesystem::copy_file(source / "play", tree / "play");
  test::WriteFile(tree / "tools/setup.sh", "ensure_packages() { :; }\nconfigure_and_build() { :; }\n");
  std::filesystem::create_symlink(PUCCO_EXE, tree / "build/release/pucco");
  const auto play = [&](const std::string& args) {
    const std::string cmd = "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + (tree / "play").string() +
                            " " + args + " < /dev/null > " + (dir.path / "out").string() + " 2> " + (dir.path / "err").string();
    const int status = std::system(cmd.c_str());
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir.path / "out"), Slurp(dir.path / "err")};
  };
  Outcome bogus = play("--bogus");
  EXPECT_EQ(bogus.code, 2) << bogus.err;
  EXPECT_NE(bogus.err.find("--bogus"), std::string::npos) << bogus.err;
  Outcome window = play("--data-dir " + data().string());
  EXPECT_EQ(window.code, 1) << window.err;
  EXPECT_NE(window.err.find("run headless instead"), std::string::npos) << window.err;
}
