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

#include <algorithm>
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
// A kill falls after a random number of the game's report lines, up to this many, so where it
// falls in the play does not depend on this machine's speed; none is a kill while starting.
constexpr int MOST_LINES_BEFORE_A_KILL = 12;
// And a random moment after that line, in microseconds: within the frames that follow it.
constexpr int LONGEST_DELAY_US = 3000;
// However slow the machine, a game reports its launch within this.
constexpr int PATIENCE_MS = 60000;

int Kills() {
  const char* env = std::getenv("PUCCO_KILLS");
  return env ? std::atoi(env) : SHORT_RUN_KILLS;
}

// What one killed game printed: its complete lines, in order.
struct Life {
  std::vector<json> reports;
  int status = 0;
};

Life RunAndKill(const std::string& data_dir, uint32_t seed, int lines, int delay_us) {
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
  char buffer[65536];
  const auto give_up = Clock::now() + std::chrono::milliseconds(PATIENCE_MS);
  for (bool killed = false;;) {
    if (!killed && (std::count(text.begin(), text.end(), '\n') >= lines || Clock::now() > give_up)) {
      usleep(static_cast<useconds_t>(delay_us));
      kill(pid, SIGKILL);
      killed = true;
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, killed ? -1 : 100) <= 0) continue;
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
  std::uniform_int_distribution<int> lines_before(0, MOST_LINES_BEFORE_A_KILL), delay_us(0, LONGEST_DELAY_US);
  json reported;  // the last report of all earlier lives
  int launches = 0, played = 0, launched_lives = 0, played_lives = 0;
  const int kills = Kills();
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const int lines = lines_before(random);
    launched_lives += lines >= 1;
    played_lives += lines >= 2;
    const Life life = RunAndKill(data, random(), lines, delay_us(random));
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
  // Every life that waited for its launch line got it, and every one that waited for more played
  // on: the play went on across the kills, and meals were eaten.
  EXPECT_GE(launches, launched_lives);
  EXPECT_GE(played, played_lives);
  ASSERT_FALSE(reported.is_null());
  EXPECT_GT(reported["Data"]["total_pucco_count"], 0);
  std::cout << "seed " << seed.value << ": " << kills << " kills: " << launches << " launches reported, " << played << " of them played on; "
            << reported["Data"]["total_pucco_count"] << " meals, endings " << reported["Data"]["ending_enabled"]
            << ", game " << reported["Data"]["game_turn"] << "\n";
}
