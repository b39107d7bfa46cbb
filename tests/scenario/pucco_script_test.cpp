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

ScriptRun RunScript(const test::TempDir& dir, const std::string& script, const std::string& flags = "") {
  test::WriteFile(dir.path / "script.txt", script);
  // English unless a test asks otherwise, so no run follows the machine's locale.
  std::string cmd = std::string(PUCCO_EXE) + " --headless --script - --seed 3 " + (flags.empty() ? "--lang en" : flags) + " --data-dir " +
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

TEST(PuccoScript, AMealAtLevelFivePlaysTheFirstEndingAndGivesTheFieldBackWithoutMixing) {
  test::TempDir dir;
  ScriptRun r = RunScript(dir, R"(
set-pref int PUCCO_LEVEL 5
set-pref int PUCCO_EXP 597
set-pref int GAME_FIRST 9999
set-pref string FOOD_CHARGE_TIME_0 1
set-pref string FOOD_CHARGE_LIMIT_0 0
restart
frames 30
tap-object pucco 0
wait 3
tap-object pucco 0
# The rise to level 6 takes about seven seconds, then the ending begins.
wait 7.5
expect Data.level == 6
expect GameMain.ENDING == true
expect Data.ending_enabled.0 == 1
# English devices get the retry hint among the texts.
wait 12
expect Ending.running == true
expect Ending.ending_status == "ENDING_DESC"
expect Textures.ending == "img/a_ending_en/ending_desc_1"
wait 17
expect Ending.ending_status == "ENDING_STR"
expect Textures.ending == "img/a_ending_en/ending_4"
wait 10
expect Textures.ending == "img/a_ending_en/ending_2"
wait 14
expect Ending.running == false
expect GameMain.ENDING == false
expect GameMain.no_mix == true
expect Data.ending_now == 1
)",
                          "--lang en");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("expect failed"), std::string::npos) << r.out;
}
