/*
 * Checks the path from a screen point to the object under it. The fixture sets a portrait screen
 * and an orthographic camera, the camera turns screen points into world points or rays, and the
 * physics queries search the scene's colliders along them. Collider positions come from object
 * transforms, including those of parents, and a layer mask limits which objects can be hit.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "tests/support/test_host.h"

using namespace engine;

namespace {

class Picking : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::width = 1080;
    Screen::height = 1920;
    auto& cam_obj = h.scene().Create("Main Camera");
    // Away from the origin, so a conversion that forgot the camera's position would give wrong x
    // and y.
    cam_obj.transform().local_position = {2, 1, -10};
    cam = &cam_obj.AddComponent<Camera>();
    // 1920 pixels over 16 units makes 120 pixels per unit, and 1080 / 120 gives the 9 units of
    // width.
    cam->orthographic_size = 8;  // 16 units tall, 9 wide
  }
  GameObject& Box(const char* name, Vector3 pos, int layer, Vector2 size = {1, 1}) {
    auto& o = h.scene().Create(name);
    o.transform().local_position = pos;
    o.layer = layer;
    o.AddComponent<BoxCollider2D>().size = size;
    return o;
  }
  // Pick under a screen point the way touch handling does: camera ray, reduced to 2D.
  GameObject* PickAt(Vector2 screen, int mask) {
    // The camera is not rotated, so its ray runs along z. Without z the 2D direction is zero, and
    // the cast becomes a test of the single point at the ray's origin.
    Ray r = cam->ScreenPointToRay(screen);
    Collider2D* c = Physics::Raycast2D(h.scene(), {r.origin.x, r.origin.y}, {r.direction.x, r.direction.y},
                                       10000, mask);
    return c ? &c->game_object() : nullptr;
  }
  test::TestHost h;
  Camera* cam = nullptr;
};

}  // namespace

TEST_F(Picking, CameraConvertsBothWaysAroundTheScreenCentre) {
  Vector3 centre = cam->ScreenToWorld({540, 960, 0});
  EXPECT_FLOAT_EQ(centre.x, 2);
  EXPECT_FLOAT_EQ(centre.y, 1);
  Vector3 top_right = cam->ScreenToWorld({1080, 1920, 0});
  EXPECT_FLOAT_EQ(top_right.x, 2 + 4.5f);
  EXPECT_FLOAT_EQ(top_right.y, 1 + 8);
  // One unit right of and three below the camera gives pixel (660, 600). The z that comes back is
  // the distance from the camera, 0 - (-10) = 10.
  Vector3 back = cam->WorldToScreen({3, -2, 0});
  Vector3 again = cam->ScreenToWorld({back.x, back.y, 0});
  EXPECT_NEAR(again.x, 3, 1e-4);
  EXPECT_NEAR(again.y, -2, 1e-4);
  EXPECT_FLOAT_EQ(back.z, 10);
}

TEST_F(Picking, PointPickHonoursLayerMaskAndPrefersTheNearest) {
  auto& far_box = Box("far", {2, 1, 5}, 0);
  auto& near_box = Box("near", {2, 1, 1}, 0);
  // Nearest to the camera of the three, but on layer 5. Mask 1 has just the bit of layer 0, so
  // this box must not hide the others from that pick.
  Box("ui", {2, 1, 0}, 5);
  Vector2 centre{540, 960};
  EXPECT_EQ(PickAt(centre, 1), &near_box);
  near_box.SetActive(false);
  EXPECT_EQ(PickAt(centre, 1), &far_box);
  EXPECT_EQ(PickAt(centre, 1 << 5)->name, "ui");
  EXPECT_EQ(PickAt(centre, 1 << 7), nullptr);
  // This corner is world point (-2.5, -7), while the boxes span x from 1.5 to 2.5.
  EXPECT_EQ(PickAt({0, 0}, 1), nullptr);  // nothing under the bottom-left corner
}

TEST_F(Picking, CollidersFollowScaleAndParentsAndCirclesAreRound) {
  auto& parent = h.scene().Create("parent");
  parent.transform().local_position = {-1, -1, 0};
  parent.transform().local_scale = {-2, 2, 1};  // mirrored creatures keep their hit area
  auto& child = h.scene().Create("child", &parent);
  // The mirrored parent puts the child's centre at x = -1 + (-2 * 0.5) = -2. Scaled by 2, its box
  // covers x from -3 to -1 and y from -2 to 0, so -2.9 hits and -0.9 misses.
  child.transform().local_position = {0.5f, 0, 0};
  child.AddComponent<BoxCollider2D>().size = {1, 1};
  EXPECT_TRUE(Physics::OverlapPoint(h.scene(), {-2, -1}, 1));
  EXPECT_TRUE(Physics::OverlapPoint(h.scene(), {-2.9f, -0.1f}, 1));
  EXPECT_FALSE(Physics::OverlapPoint(h.scene(), {-0.9f, -1}, 1));

  auto& round = h.scene().Create("round");
  round.transform().local_position = {5, 5, 0};
  round.AddComponent<CircleCollider2D>().radius = 1;
  EXPECT_TRUE(Physics::OverlapPoint(h.scene(), {5.6f, 5.6f}, 1));
  // Both points lie inside the square around the circle. Their distances from the centre are about
  // 0.85 and 1.13, so the second is outside the radius of 1.
  EXPECT_FALSE(Physics::OverlapPoint(h.scene(), {5.8f, 5.8f}, 1));
}

TEST_F(Picking, RayPickFindsNothingWithoutColliders3DAndHitsABox) {
  Box("flat", {2, 1, 0}, 0);
  Ray r = cam->ScreenPointToRay({540, 960});
  // The box lies right on the ray, but its collider is 2D and the 3D cast must pass over it.
  EXPECT_EQ(Physics::Raycast3D(h.scene(), r, 1e9f, Physics::DEFAULT_LAYERS), nullptr);
  auto& cube = h.scene().Create("cube");
  cube.transform().local_position = {2, 1, 3};
  cube.AddComponent<Collider3D>();
  Collider3D* hit = Physics::Raycast3D(h.scene(), r, 1e9f, Physics::DEFAULT_LAYERS);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->game_object().name, "cube");
}
