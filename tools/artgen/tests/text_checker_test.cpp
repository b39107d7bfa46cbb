// The pack's texts must read on a phone: the checker draws none below 32 px as shown, and one
// that would have to shrink further to fit its box is a fault that fails the build.
#include <gtest/gtest.h>

#include "../src/text.hpp"

namespace artgen {
namespace {

TEST(TextChecker, RaisesATooSmallTextToTheFloorAndFaultsAnOverlongOne) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 200);
  cairo_t* cr = cairo_create(surface);
  const ShownScale one_to_one(1);

  EXPECT_DOUBLE_EQ(DrawText(cr, "Hi", Box{0, 0, 400, 200}, 12, Ink{}), kMinShownPx) << "asked for 12 px";
  EXPECT_TRUE(ReportTextFaults()) << "a text that fits at the floor is no fault";

  const std::string overlong = "A sentence far too long for a button of this width";
  EXPECT_DOUBLE_EQ(DrawText(cr, overlong, Box{0, 0, 300, 60}, 48, Ink{}), kMinShownPx) << "shrunk to the floor, no further";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReportTextFaults());
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("artgen: text fault: \"" + overlong + "\": "), std::string::npos) << told;
  EXPECT_NE(told.find("at 32 px shown overflows its 300 x 60 box"), std::string::npos) << told;

  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace artgen
