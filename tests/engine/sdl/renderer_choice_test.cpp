// The renderer a window draws with, as --renderer asks or as the machine makes cheapest, and the
// one log line that says which and why. SDL's dummy video driver has no OpenGL at all.
#include "engine/sdl/renderer_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/sdl/sdl_renderer.h"
#include "tests/engine/sdl/scoped_env.h"

namespace engine {
namespace {

TEST(RendererChoice, OnlyTheTwoNamesAreTaken) {
  struct Case {
    const char* word;
    bool taken;
    RendererChoice choice;
  };
  for (const Case& c : {Case{"software", true, RendererChoice::Software}, Case{"accelerated", true, RendererChoice::Accelerated},
                        Case{"opengl", false, {}}, Case{"Software", false, {}}, Case{"", false, {}}}) {
    RendererChoice got = RendererChoice::Cheapest;
    EXPECT_EQ(ParseRendererChoice(c.word, got), c.taken) << c.word;
    EXPECT_EQ(got, c.taken ? c.choice : RendererChoice::Cheapest) << c.word;
  }
}

TEST(RendererChoice, TheWindowLogsOnceWhichRendererItTookAndWhy) {
  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  struct Case {
    RendererChoice choice;
    const char* why;
  };
  for (const Case& c : {Case{RendererChoice::Cheapest, "software renderer (no OpenGL)"},
                        Case{RendererChoice::Software, "software renderer (--renderer)"},
                        Case{RendererChoice::Accelerated, "software renderer (--renderer, but no accelerated renderer"}}) {
    Log::Reset();
    auto window = SdlRenderer::OpenWindow("test", 100, 100, nullptr, c.choice);
    ASSERT_NE(window, nullptr) << c.why;
    int lines = 0;
    for (const std::string& line : Log::Recent()) {
      if (line.rfind("window: ", 0) != 0) continue;
      ++lines;
      EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1) << c.why;
  }
}

}  // namespace
}  // namespace engine
