/*
 * Checks the game's helpers for logging, sprites, volume fades and picking in two settings. The
 * first starts a whole game and moves time by advancing its clock or running frames. The second
 * builds a bare scene with one camera, turns world points into pixels through that camera and asks
 * which object lies there, so screen and camera have to exist before a pick.
 */
#include "game/platform/utils.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/audio/audio_source.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_host.h"

using game::Utils;

namespace {
class UtilsInGame : public test::GameFixture {
 protected:
  void SetUp() override { Start(); }
};
}  // namespace

TEST_F(UtilsInGame, LogStampsTheMillisecondOfTheLocalClock) {
  // Brings the clock to exactly a quarter past a whole second: with a start fraction of 0.1 it
  // advances 0.15, and the stamp reads 250.
  clock.Advance(0.25 - (START_UNIX - static_cast<long long>(START_UNIX)));
  Utils::Log("hello");
  EXPECT_EQ(engine::Log::Recent().back(), "hello t:250");
  // A null text counts as empty, which leaves the separating space in front of the stamp.
  Utils::Log(static_cast<const char*>(nullptr));
  EXPECT_EQ(engine::Log::Recent().back(), " t:250");
  clock.Advance(0.007);
  Utils::Log("x");
  EXPECT_EQ(engine::Log::Recent().back(), "x t:257");
}

TEST_F(UtilsInGame, LoadSpriteOfAMissingNameIsNullAndSilent) {
  size_t lines = engine::Log::Recent().size();
  EXPECT_EQ(Utils::LoadSprite("no_such_picture"), nullptr);
  EXPECT_EQ(engine::Log::Recent().size(), lines);
  EXPECT_EQ(Utils::Alpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST_F(UtilsInGame, FadesStepTheVolumeOnGameTime) {
  auto& obj = scene().Create("music");
  auto& source = obj.AddComponent<engine::AudioSource>();
  source.SetClip(engine::Resources::LoadClip("sound/bgm_1"));
  ASSERT_NE(source.clip(), nullptr);
  source.StartSequence(Utils::Fadein(source));
  // The first step runs inside StartSequence, before a frame passes, so the sound starts at half
  // volume and not in silence.
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  EXPECT_TRUE(source.IsPlaying());
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(source.volume(), 0.7f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(source.volume(), 1);
  source.StartSequence(Utils::Fadeout(source, 0.2f));
  EXPECT_FLOAT_EQ(source.volume(), 0.9f);
  Frames(107);  // nine steps of 0.2 s end in frame 108
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
  // The fade ends by stopping the source and putting its volume back to 1, so the next sound on it
  // is not mute.
  EXPECT_FLOAT_EQ(source.volume(), 1);
}

namespace {

// A bare scene with an upright camera, for the two picks under a screen point.
class UtilsPick : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    auto& cam_obj = h.scene().Create("Main Camera");
    cam_obj.transform().local_position = {0, 0, -10};
    cam = &cam_obj.AddComponent<engine::Camera>();
    // Half the view's height in world units: 16 units fill 1920 pixels, so one unit is 120 pixels
    // and the point (0, 5) lands at pixel (540, 1560).
    cam->orthographic_size = 8;
  }
  engine::GameObject& Box2D(const char* name, engine::Vector3 pos, int layer) {
    auto& o = h.scene().Create(name);
    o.transform().local_position = pos;
    o.layer = layer;
    o.AddComponent<engine::BoxCollider2D>();
    return o;
  }
  // The pointer as the backends report it: pixels from the bottom-left.
  void PointAt(engine::Vector3 world) {
    engine::Vector3 s = cam->WorldToScreen(world);
    engine::Input::FeedPointer({s.x, s.y});
    // The pick reads the pointer from the engine's input, so a frame runs between feeding the
    // position and asking for the object.
    h.Frames(1);
  }
  test::TestHost h;
  engine::Camera* cam = nullptr;
};

}  // namespace

// The mask has one bit per layer: 1 is layer 0 and 1 << 3 is layer 3. With every bit set, an empty
// spot still gives null.
TEST_F(UtilsPick, GetObjectFindsTheColliderUnderThePointerOnTheMaskedLayersOnly) {
  auto& high = Box2D("high", {0, 5, 0}, 0);  // off the centre line: a flipped y would miss it
  auto& gui = Box2D("gui", {0, -5, 0}, 3);
  PointAt({0, 5, 0});
  EXPECT_EQ(Utils::GetObject(*cam, 1), &high);
  PointAt({0, -5, 0});
  EXPECT_EQ(Utils::GetObject(*cam, 1), nullptr) << "only layer 3 lies here";
  EXPECT_EQ(Utils::GetObject(*cam, 1 << 3), &gui);
  PointAt({3, 0, 0});
  EXPECT_EQ(Utils::GetObject(*cam, ~0), nullptr);
}

TEST_F(UtilsPick, GetRaycastObjHitsThreeDimensionalCollidersThroughTheGivenPoint) {
  auto& cube = h.scene().Create("cube");
  cube.transform().local_position = {2, 3, 0};
  cube.AddComponent<engine::Collider3D>();
  auto& hidden = h.scene().Create("ignored");
  hidden.transform().local_position = {-2, 3, 0};
  hidden.layer = 2;  // the layer raycasts skip by default
  hidden.AddComponent<engine::Collider3D>();
  auto screen = [&](engine::Vector3 w) {
    engine::Vector3 s = cam->WorldToScreen(w);
    return engine::Vector2{s.x, s.y};
  };
  EXPECT_EQ(Utils::GetRaycastObj(*cam, screen({2, 3, 0})), &cube);
  // This point mirrors the cube across the centre line, so a pick with y upside down would return
  // the cube here.
  EXPECT_EQ(Utils::GetRaycastObj(*cam, screen({2, -3, 0})), nullptr);
  EXPECT_EQ(Utils::GetRaycastObj(*cam, screen({-2, 3, 0})), nullptr);
}
