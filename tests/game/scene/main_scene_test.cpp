// The main scene from its data file: the layout, the links, and what a broken file does.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "tests/support/field_game_fixture.h"

namespace {

// Tests of the scene built from its JSON data. Each test that changes the data writes an override
// under the test's own directory and points options.art_dir at it before Start(), so the shipped
// file stays untouched.
class MainScene : public test::FieldGameFixture {
 protected:
  // Matches any part of a line, so a test can name the key and the rule without the rest of the
  // message.
  bool Logged(const std::string& part) {
    const auto& lines = engine::Log::Recent();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // The shipped scene file with one change, in a user art folder that overrides it.
  void EditScene(const std::function<void(nlohmann::json&)>& edit) {
    // Read afresh from the shipped file on each call, so edits from an earlier call do not add up.
    std::ifstream in(std::string(PUCCO_TEST_RES) + "/scene/main.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    edit(scene);
    test::WriteFile(dir.path / "art/scene/main.json", scene.dump());
    options.art_dir = (dir.path / "art").string();
  }
  void StartWithEditedScene(const std::function<void(nlohmann::json&)>& edit) {
    EditScene(edit);
    Start();
    Frames(1);
  }
};

}  // namespace

TEST_F(MainScene, EveryObjectIsLinkedAndTheFoodPuccosAreNamedForThePick) {
  Start();
  Frames(1);
  EXPECT_EQ(scene().FindAll("pucco").size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(herd().foods[i]->am, &herd()) << i;
    EXPECT_NE(herd().foods[i]->game_object().GetComponent<engine::Collider2D>(), nullptr) << i;
  }
  EXPECT_EQ(herd().game_main, &game_main());
  EXPECT_EQ(game_main().pucco_manager, &herd());
  EXPECT_EQ(herd().pucco, &player());
  EXPECT_EQ(player().back, game_main().back);
  EXPECT_NE(player().se, nullptr);
  // The lettering moves with the pucco's pictures, which hang from the pucco.
  EXPECT_EQ(player().se->transform().parent(), &player().sr->transform());
  EXPECT_EQ(player().sr->transform().parent(), &player().transform());
  EXPECT_NE(scene().Find("enemy")->GetComponent<engine::Collider2D>(), nullptr);
  EXPECT_EQ(scene().Find("enemy")->layer, 2);
  EXPECT_NE(game_main().back->sprite, nullptr);
  EXPECT_EQ(scene().main_camera()->orthographic_size, 8);
  EXPECT_FALSE(Logged("scene/main:")) << "the shipped scene file reads without complaint";
}

TEST_F(MainScene, TheWalkingAreaLiesInsideTheViewAndBelowTheHorizon) {
  Start();
  Frames(1);
  engine::Vector3 l = herd().area_top_l->position(), r = herd().area_top_r->position();
  engine::Vector3 b = herd().area_bottom->position();
  const float half_h = scene().main_camera()->orthographic_size;
  // Multiplying the float first avoids integer division: 8 * 1080 / 1920 gives 4.5, while 1080 /
  // 1920 alone would be 0.
  const float half_w = half_h * 1080 / 1920;
  EXPECT_LT(l.x, r.x);
  EXPECT_GT(l.x, -half_w);
  EXPECT_LT(r.x, half_w);
  EXPECT_LT(b.y, l.y);
  // The meadow starts 40 % down the background; the bottom icons and banner take the last 352 px.
  EXPECT_LT(l.y, half_h - 0.4f * 2 * half_h);
  // With a half height of 8 the bottom limit is -8 + 352 / 1920 * 16, about -5.07; the horizon
  // limit above it is 8 - 0.4 * 16 = 1.6.
  EXPECT_GT(b.y, -half_h + 352.f / 1920 * 2 * half_h);
}

TEST_F(MainScene, ABrokenValueIsLoggedByNameAndTheRestOfTheSceneStands) {
  StartWithEditedScene([](nlohmann::json& s) {
    // Dropping the first entry leaves the table one short, while the entries that remain are still
    // well formed.
    s["pucco_manager"]["scale_walk"].erase(0);
    // One bad element inside a good array; the log has to name its index, pos_mix.2.
    s["pucco_main"]["pos_mix"][2] = "left";
  });
  EXPECT_TRUE(Logged("pucco_manager.scale_walk needs 8 entries"));
  EXPECT_TRUE(Logged("pucco_main.pos_mix.2 needs [x, y, z]"));
  // Index 3 still had a valid entry in the file, so this shows that the whole table falls back,
  // not just the missing place.
  EXPECT_EQ(herd().scale_walk[3], (engine::Vector3{1, 1, 1})) << "a broken scale table shows sprites at their own size";
  EXPECT_EQ(player().pos_mix[2], (engine::Vector3{}));
  EXPECT_GT(herd().scale_stay[3].x, 0) << "the other tables keep their values";
  EXPECT_TRUE(game_main().running);
  // No expectation follows: the scene only has to keep running on the fallback values.
  Frames(30);
}

TEST_F(MainScene, AFoodLevelOutsideTheLevelsIsLoggedAndTheFoodWalksAtLevelZero) {
  // One past the top, one below the bottom, a number too big for 32 bits, a fraction, and a valid
  // level written as text.
  const nlohmann::json bad_levels[] = {8, -1, 1e12, 2.5, "3"};
  for (const nlohmann::json& bad : bad_levels) {
    SCOPED_TRACE(bad.dump());
    game.reset();
    EditScene([&](nlohmann::json& s) { s["foods"]["slots"][3]["level"] = bad; });
    // Cleared for each value, so that the line expected below can only come from this start.
    engine::Log::Reset();
    StartWithHerdBack();
    EXPECT_TRUE(Logged("foods.slots.3.level needs a whole number from 0 to 7"));
    EXPECT_EQ(food(3).level, 0);
    EXPECT_EQ(food(2).level, 1) << "the other slots keep their levels";
    // 600 frames are 10 s at 60 frames a second; the 120 after it let the food walk on at the
    // fallback level.
    EXPECT_TRUE(FramesUntil([&] { return food(3).state == STATE::MOVE; }, 600));
    Frames(120);
  }
}

TEST_F(MainScene, AMalformedSceneOverrideIsOneLineAndTheShippedSceneStands) {
  test::WriteFile(dir.path / "art/scene/main.json", "{\n  \"camera\": { \"position\": [0, 0, -10],\n  oops\n");
  options.art_dir = (dir.path / "art").string();
  engine::Log::Reset();
  Start();
  Frames(1);
  std::vector<std::string> lines;
  for (const std::string& l : engine::Log::Recent())
    if (l.find("scene/main") != std::string::npos) lines.push_back(l);
  // An assertion rather than an expectation, because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("line 3, column 3"), std::string::npos) << lines[0];
  EXPECT_NE(game_main().back->sprite, nullptr) << "the shipped scene file is read instead";
  EXPECT_EQ(scene().FindAll("pucco").size(), 10u);
}

// The field's background covers the same stretch of the world whatever size of picture the
// player's art brings: one drawn for the screen, half or twice that, or of another shape.
TEST_F(MainScene, ABackgroundOfAnySizeInTheUserArtFillsTheFieldAsTheShippedOneDoes) {
  struct Extent {
    float width, height;
    engine::Vector3 at;
  };
  // World size is pixels / pixels_per_unit * scale, so a picture with twice the pixels needs half
  // the scale to cover the same stretch. ASSERT macros need a void function, so a missing picture
  // is reported with ADD_FAILURE and measured as zero.
  const auto extent = [&] {
    engine::GameObject* back = scene().Find("back");
    const auto* sr = back ? back->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sr || !sr->sprite) {
      ADD_FAILURE() << "no background picture";
      return Extent{};
    }
    const engine::Texture& t = *sr->sprite->texture;
    const engine::Vector3 s = back->transform().lossy_scale();
    const float ppu = sr->sprite->pixels_per_unit;
    return Extent{static_cast<float>(t.width) / ppu * s.x, static_cast<float>(t.height) / ppu * s.y,
                  back->transform().position()};
  };
  Start();
  Frames(1);
  // Held by value, so the measure outlives the game that is reset on the next line.
  const Extent shipped = extent();
  game.reset();
  EXPECT_GE(shipped.height, 2 * 10.f) << "as tall as the widest view, line 1's from level 6";
  options.art_dir = (dir.path / "art").string();
  // The first three share the 9:16 shape and differ only in scale; the square one needs a
  // different scale on each axis.
  for (auto [w, h] : {std::pair{1080u, 1920u}, {540u, 960u}, {2160u, 3840u}, {1000u, 1000u}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    test::WritePng(dir.path / "art/img/field_back.png", w, h);
    Start();
    Frames(1);
    const Extent mine = extent();
    EXPECT_NEAR(mine.width, shipped.width, 1e-4f);
    EXPECT_NEAR(mine.height, shipped.height, 1e-4f);
    EXPECT_EQ(mine.at, shipped.at);
    game.reset();
  }
}

// A field size with a side of nothing or less would squash or mirror the background: it is
// logged, and the picture keeps its own size.
TEST_F(MainScene, ABackgroundSizeWithOneSideNotPositiveIsLoggedAndNotApplied) {
  // A list that starts with a number becomes a JSON array, [width, height]. The last case has both
  // sides negative, which a check on their product alone would let through.
  for (const nlohmann::json& size : {nlohmann::json{0, 22}, nlohmann::json{12.375, -1}, nlohmann::json{-3, -3}}) {
    SCOPED_TRACE(size.dump());
    game.reset();
    EditScene([&](nlohmann::json& s) { s["back"]["size"] = size; });
    engine::Log::Reset();
    Start();
    Frames(1);
    EXPECT_TRUE(Logged("back.size needs a positive width and height"));
    // A scale of 1 on each axis means that not even the valid side of the pair was applied.
    EXPECT_EQ(scene().Find("back")->transform().local_scale, (engine::Vector3{1, 1, 1}));
  }
}
