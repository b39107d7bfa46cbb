// A game process borrows its platform's services; once it ends, the engine holds none of them.
#include "app/game_process.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/render/render_settings.h"
#include "engine/store/preference_store.h"
#include "tests/support/game_fixture.h"

namespace {

class EndedProcess : public test::GameFixture {};

TEST_F(EndedProcess, LeavesNoEngineStaticPointingAtWhatItBorrowed) {
  Start();
  Frames(2);
  ASSERT_EQ(engine::Device::native_activity, &activity);
  game.reset();
  EXPECT_EQ(engine::Device::clock, nullptr);
  EXPECT_EQ(engine::Device::native_activity, nullptr);
  EXPECT_EQ(engine::Device::share_sheet, nullptr);
  EXPECT_EQ(engine::Prefs::store(), nullptr);
  EXPECT_EQ(engine::AudioSource::mixer, nullptr);
  EXPECT_EQ(engine::RenderSettings::renderer, nullptr);
  EXPECT_EQ(engine::Scene::Current(), nullptr);
  // A call after the end reaches no activity.
  const size_t calls = activity.calls.size();
  engine::Device::CallNative("loadVideo", {});
  EXPECT_EQ(activity.calls.size(), calls);
}

}  // namespace
