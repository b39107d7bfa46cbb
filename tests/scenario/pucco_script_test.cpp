// The field through the `pucco` executable, as automation drives it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"

namespace {

struct ScriptRun {
  int code = -1;
  std::string out;
};

ScriptRun RunScript(const test::TempDir& dir, const std::string& script) {
  test::WriteFile(dir.path / "script.txt", script);
  std::string cmd = std::string(PUCCO_EXE) + " --headless --script - --lang en --seed 3 --data-dir " +
                    (dir.path / "data").string() + " < " + (dir.path / "script.txt").string() + " > " +
                    (dir.path / "out").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  ScriptRun r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir.path / "out");
  std::stringstream s;
  s << in.rdbuf();
  r.out = s.str();
  return r;
}

}  // namespace

TEST(PuccoScript, TheHerdComesTakesAnOrderAndKeepsItsTimersAcrossARestart) {
  test::TempDir dir;
  ScriptRun r = RunScript(dir, R"(
frames 2
expect PuccoManager.running == true
expect PuccoManager.food_state.0 == "CHARGE"
expect GameMain.running == true
expect camera.orthographic_size == 8
expect audio.1.clip == "sound/bgm_1"
expect audio.1.playing == true
expect Textures.pucco_food_walk_1 == "img/a_pucco_1/pucco_1_walk_1"
clock 61
frames 12
expect PuccoManager.food_state.9 == "ENABLE"
expect creatures.9.running == true
expect creatures.9.layer == 0
expect creatures.10.layer == 2
tap-object pucco 4
expect creatures.10.state == "ATTACK"
restart
frames 1
expect PuccoManager.food_state.0 == "ENABLE"
expect PuccoManager.food_state.1 == "CHARGE"
frames 12
expect PuccoManager.food_state.0 == "ENABLE"
expect PuccoManager.food_state.9 == "ENABLE"
)");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("expect failed"), std::string::npos) << r.out;
}

TEST(PuccoScript, AFailedExpectationAboutTheFieldFailsTheRun) {
  test::TempDir dir;
  ScriptRun r = RunScript(dir, "frames 2\nexpect PuccoManager.food_state.0 == \"ENABLE\"\n");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("PuccoManager.food_state.0 = \"CHARGE\""), std::string::npos) << r.out;
}
