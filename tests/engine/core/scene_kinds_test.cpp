// The lists the engine's component kinds keep on their scene, without the scene knowing them:
// each scene its own, in attach order, and a destroyed object's components leave at the end of
// the frame. A scene destroyed with its objects still there lets each of them leave first.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"

namespace engine {
namespace {

template <class Self>
struct Kept : Component {
 protected:
  void Attach(Scene& s) override { s.Registered<Self>().push_back(static_cast<Self*>(this)); }
  void Detach(Scene& s) override { std::erase(s.Registered<Self>(), static_cast<Self*>(this)); }
};
struct Lamp final : Kept<Lamp> {};
struct Bell final : Kept<Bell> {};

TEST(SceneKinds, EachSceneKeepsItsOwnListOfEachKindInAttachOrder) {
  Scene one, two;
  Lamp& first = one.Create("a").AddComponent<Lamp>();
  Bell& bell = one.Create("b").AddComponent<Bell>();
  Lamp& second = one.Create("c").AddComponent<Lamp>();
  Lamp& elsewhere = two.Create("a").AddComponent<Lamp>();
  EXPECT_EQ(one.Registered<Lamp>(), (std::vector<Lamp*>{&first, &second}));
  EXPECT_EQ(one.Registered<Bell>(), (std::vector<Bell*>{&bell}));
  EXPECT_EQ(two.Registered<Lamp>(), (std::vector<Lamp*>{&elsewhere}));
  EXPECT_TRUE(two.Registered<Bell>().empty());
}  // both go with their objects still there (the sanitizer build sees any late leaving)

TEST(SceneKinds, ADestroyedObjectsComponentsLeaveAtTheEndOfTheFrame) {
  Scene scene;
  GameObject& gone = scene.Create("gone");
  gone.AddComponent<Lamp>();
  Lamp& kept = scene.Create("kept").AddComponent<Lamp>();
  scene.Destroy(gone);
  EXPECT_EQ(scene.Registered<Lamp>().size(), 2u) << "still there until the frame ends";
  scene.RemoveDestroyed();
  EXPECT_EQ(scene.Registered<Lamp>(), (std::vector<Lamp*>{&kept}));
}

}  // namespace
}  // namespace engine
