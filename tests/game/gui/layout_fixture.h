/*
 * Lets a test choose a screen size, orientation and platform, computes the GUI layout from them
 * and compares rectangles value by value, with the shared static records reset before and after
 * each test.
 */
#pragma once
// Layouts computed for a chosen screen, with every record they read back at its start.
#include <gtest/gtest.h>

#include <array>

#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"

namespace test {

class LayoutFixture : public ::testing::Test {
 protected:
  using G = game::GuiResources;

  void SetUp() override { Fresh(); }
  // These records are static and outlive the fixture, so a phone's size or platform would
  // otherwise carry over into the next suite.
  void TearDown() override { Fresh(); }
  static void Fresh() {
    G::Reset();
    game::Data::Reset();
    engine::Screen::Reset();
    engine::Device::platform = engine::Platform::Desktop;
  }
  static void Screen(int w, int h, engine::Orientation o = engine::Orientation::Portrait,
                     engine::Platform p = engine::Platform::Android) {
    engine::Screen::width = w;
    engine::Screen::height = h;
    engine::Screen::orientation = o;
    engine::Device::platform = p;
    // Comes after the four assignments because the layout is worked out here from the chosen
    // screen.
    G::Init();
  }
  static void ExpectRect(const char* name, const engine::Rect& r, std::array<float, 4> want, float tolerance = 1e-3f) {
    EXPECT_NEAR(r.left, want[0], tolerance) << name << " left";
    EXPECT_NEAR(r.top, want[1], tolerance) << name << " top";
    EXPECT_NEAR(r.width, want[2], tolerance) << name << " width";
    EXPECT_NEAR(r.height, want[3], tolerance) << name << " height";
  }
};

}  // namespace test
