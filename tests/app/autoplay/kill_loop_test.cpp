// Headless autoplay killed without warning at random moments, over and over, on one data
// folder, as a phone kills a game: after each kill the game starts again, every value it had
// reported saved is there, and the play goes on from where it was.
// PUCCO_KILLS=N sets the number of kills (the README's long run uses 1000).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/files.h"
#include "tests/support/seed.h"

extern char** environ;

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int SHORT_RUN_KILLS = 30;
// Kills fall anywhere from the process start to well into play (a launch takes some 30 ms).
constexpr int LONGEST_LIFE_MS = 200;

int Kills() {
  const char* env = std::getenv("PUCCO_KILLS");
  return env ? std::atoi(env) : SHORT_RUN_KILLS;
}

// What one killed game printed: its complete lines, in order.
struct Life {
  std::vector<json> reports;
  int status = 0;
};

Life RunAndKill(const std::string& data_dir, uint32_t seed, int life_ms) {
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string seed_text = std::to_string(seed);
  std::vector<std::string> args = {PUCCO_EXE, "--headless", "--autoplay", "--lang", "en",
                                   "--seed",  seed_text,    "--data-dir", data_dir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, PUCCO_EXE, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);

  // The pipe is read while the game plays, so it never waits on a full pipe.
  std::string text;
  const auto kill_at = Clock::now() + std::chrono::milliseconds(life_ms);
  char buffer[65536];
  for (bool killed = false;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(kill_at - Clock::now()).count();
    if (!killed && left <= 0) {
      kill(pid, SIGKILL);
      killed = true;
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, killed ? -1 : static_cast<int>(std::max<long long>(left, 0))) <= 0) continue;
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  Life life;
  waitpid(pid, &life.status, 0);
  // A line cut short by the kill was never reported.
  text.erase(text.rfind('\n') + 1);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) life.reports.push_back(json::parse(line));
  return life;
}

// The saved progress after a kill is what was last reported or, when the kill fell between a
// frame's saves and its report, that one frame (or the saves it made so far) further on:
// nothing ever goes back.
void ExpectNothingLost(const json& reported, const json& loaded) {
  if (loaded == reported) return;
  SCOPED_TRACE("reported " + reported.dump() + "\nloaded   " + loaded.dump());
  for (const char* table : {"rare_enabled", "ending_enabled"})
    for (size_t i = 0; i < reported[table].size(); ++i) EXPECT_GE(loaded[table][i], reported[table][i]) << table;
  for (size_t t = 0; t < 2; ++t)
    for (size_t l = 0; l < 8; ++l)
      EXPECT_GE(loaded["level_enabled"][t][l], reported["level_enabled"][t][l]) << "level_enabled " << t << l;
  EXPECT_GE(loaded["total_pucco_count"], reported["total_pucco_count"]);
  EXPECT_LE(loaded["total_pucco_count"], reported["total_pucco_count"].get<int>() + 1);
  EXPECT_GE(loaded["total_exp"], reported["total_exp"]);
  EXPECT_EQ(loaded["volume_off"], reported["volume_off"]);
  EXPECT_EQ(loaded["review_no"], reported["review_no"]);
  const int turn = reported["game_turn"];
  if (loaded["game_turn"] == turn + 1) {
    // The retry's save: a new game from the first form.
    EXPECT_EQ(loaded["level"], 0);
    EXPECT_EQ(loaded["exp"], 0);
    return;
  }
  ASSERT_EQ(loaded["game_turn"], turn);
  const int level = reported["level"];
  EXPECT_GE(loaded["level"], level);
  EXPECT_LE(loaded["level"], level + 1);
  if (loaded["level"] == level) {
    EXPECT_GE(loaded["exp"], reported["exp"]);
  }
  // The line is chosen by the first question only, at the first level-up.
  if (level > 0) {
    EXPECT_EQ(loaded["pucco_type"], reported["pucco_type"]);
  }
  EXPECT_GE(loaded["ending_now"], reported["ending_now"]);
  // A start with the rival off meets it at full health, by the game's rule: health is compared
  // only during the fight.
  if (loaded["enemy_enable"] == 1) {
    EXPECT_LE(loaded["enemy_hp"], reported["enemy_hp"]);
  }
}

}  // namespace

TEST(KillLoop, EveryReportedValueSurvivesAKillAndThePlayGoesOn) {
  test::TempDir dir;
  const std::string data = (dir.path / "data").string();
  const test::TestSeed seed;  // of the kill moments and the games' seeds
  std::mt19937 random(seed.value);
  std::uniform_int_distribution<int> life_ms(0, LONGEST_LIFE_MS);
  json reported;  // the last report of all earlier lives
  int launches = 0, played = 0;
  const int kills = Kills();
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const Life life = RunAndKill(data, random(), life_ms(random));
    ASSERT_TRUE(WIFSIGNALED(life.status) && WTERMSIG(life.status) == SIGKILL)
        << "the game ended by itself, status " << life.status;
    if (life.reports.empty()) continue;  // killed while starting
    const json& launch = life.reports.front();
    ASSERT_EQ(launch["frame"], 0) << "the first line is the launch";
    ++launches;
    if (!reported.is_null()) ExpectNothingLost(reported["Data"], launch["Data"]);
    if (testing::Test::HasFailure()) return;
    played += life.reports.size() > 1;
    reported = life.reports.back();
  }
  // The game got going after most kills, and the play went on across them: meals were eaten.
  EXPECT_GT(launches, kills / 2);
  EXPECT_GT(played, kills / 4);
  ASSERT_FALSE(reported.is_null());
  EXPECT_GT(reported["Data"]["total_pucco_count"], 0);
  std::cout << "seed " << seed.value << ": " << kills << " kills: " << launches << " launches reported, " << played << " of them played on; "
            << reported["Data"]["total_pucco_count"] << " meals, endings " << reported["Data"]["ending_enabled"]
            << ", game " << reported["Data"]["game_turn"] << "\n";
}
