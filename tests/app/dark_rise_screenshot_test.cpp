// The last level-up puts the field's light out; the player's pucco, on a layer lit on its own,
// stands lit in the dark as its final form appears, also when the game restarts in the middle of it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/files.h"

namespace {

constexpr int W = 540, H = 960;
constexpr float PIXELS_PER_UNIT = H / 16.0f;  // the camera shows 16 units of height, centred on 0

struct Shot {
  SDL_Surface* img = nullptr;
  ~Shot() { SDL_FreeSurface(img); }
  int Luma(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4;
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
  }
};

}  // namespace

TEST(DarkLastLevelUp, TheFinalFormStandsLitWhileTheFieldIsDark) {
  test::TempDir dir;
  const auto shot = dir.path / "dark.png";
  // The rival was beaten just before the game closed: the start runs the last level-up again.
  test::WriteFile(dir.path / "script", R"(set-pref int GAME_FIRST 9999
set-pref int PUCCO_LEVEL 6
set-pref int ENDING_ENABLED_0 1
set-pref int ENDING_ENABLED_1 1
set-pref int ENEMY_ENABLE 1
set-pref int ENEMY_HP 0
restart
clock 121
wait 5
expect ambient.0 == 0
expect PuccoMain.level == 7
screenshot )" + shot.string() + R"(
state creatures
)");
  const auto out = dir.path / "out";
  std::string cmd = std::string(PUCCO_EXE) + " --headless --lang en --screen 540x960 --seed 5 --data-dir " +
                    (dir.path / "data").string() + " --script " + (dir.path / "script").string() + " > " +
                    out.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  std::string last;
  for (std::string line; std::getline(in, line);) last = line;
  const nlohmann::json creatures = nlohmann::json::parse(last);

  Shot s;
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  s.img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s.img, nullptr);
  const auto on_screen = [](const nlohmann::json& c, float& x, float& y) {
    x = W / 2.0f + c["position"][0].get<float>() * PIXELS_PER_UNIT;
    y = H / 2.0f - c["position"][1].get<float>() * PIXELS_PER_UNIT;
  };
  float px, py;
  on_screen(creatures[10], px, py);
  ASSERT_EQ(creatures[10]["sprite"].get<std::string>().rfind("pucco_8_", 0), 0u) << "the final form";

  // Lit pixels of the field (between the HUD rows) lie around the player's pucco, and there only.
  int lit = 0, lit_near = 0;
  for (int y = H / 8; y < H * 3 / 4; y += 2)
    for (int x = 0; x < W; x += 2) {
      if (s.Luma(x, y) < 60) continue;
      ++lit;
      lit_near += std::hypot(x - px, y - py) < 2.2f * PIXELS_PER_UNIT;
    }
  EXPECT_GT(lit_near, 1500) << "the new form is seen";
  EXPECT_GT(lit_near, lit * 9 / 10) << "the rest of the field stays dark";
  // A food pucco well away from it stays in the dark.
  for (int i = 0; i < 10; ++i) {
    float fx, fy;
    on_screen(creatures[i], fx, fy);
    if (!creatures[i]["running"].get<bool>() || std::hypot(fx - px, fy - py) < 3 * PIXELS_PER_UNIT) continue;
    if (fx < 0 || fx >= W || fy < H / 8 || fy >= H * 3 / 4) continue;
    EXPECT_LT(s.Luma(static_cast<int>(fx), static_cast<int>(fy)), 40) << "food pucco " << i;
  }
}
