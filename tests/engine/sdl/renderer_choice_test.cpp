// The renderer a window draws with, as --renderer asks or as the machine makes cheapest, and the
// one log line that says which and why. SDL's dummy video driver has no OpenGL at all.
#include "engine/sdl/renderer_choice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/sdl/sdl_renderer.h"
#include "tests/engine/sdl/scoped_env.h"

namespace engine {
namespace {

// Two spellings are accepted, in lower case exactly. "Software" with a capital and the empty word
// are both refused, and a refusal must leave the output as it was.
TEST(RendererChoice, OnlyTheTwoNamesAreTaken) {
  struct Case {
    const char* word;
    bool taken;
    RendererChoice choice;
  };
  for (const Case& c : {Case{"software", true, RendererChoice::Software}, Case{"accelerated", true, RendererChoice::Accelerated},
                        Case{"opengl", false, {}}, Case{"Software", false, {}}, Case{"", false, {}}}) {
    // Cheapest is a value neither accepted word yields, so a refused word that still wrote to the
    // output would be noticed.
    RendererChoice got = RendererChoice::Cheapest;
    EXPECT_EQ(ParseRendererChoice(c.word, got), c.taken) << c.word;
    EXPECT_EQ(got, c.taken ? c.choice : RendererChoice::Cheapest) << c.word;
  }
}

TEST(RendererChoice, OnlyARealGpuTakesTheAcceleratedRenderer) {
  struct Case {
    GlFacts gl;
    RendererChoice choice;
    const char* why;
  };
  // The first two flags are gpu_device and answered, then comes the driver's name. Software
  // rasterisers are recognised by a name that may sit deep inside a longer one, as SwiftShader
  // does in the ANGLE row. The other ANGLE row names real hardware, yet its last flag alone turns
  // the choice to software.
  const Case cases[] = {
      {{true, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, RendererChoice::Accelerated, "OpenGL is Mesa Intel"},
      {{true, true, "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", false}, RendererChoice::Accelerated, "OpenGL is AMD"},
      {{true, true, "NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, RendererChoice::Accelerated, "OpenGL is NVIDIA"},
      {{true, true, "llvmpipe (LLVM 15.0.6, 256 bits)", false}, RendererChoice::Software, "a software rasteriser"},
      {{true, true, "Google SwiftShader", false}, RendererChoice::Software, "a software rasteriser"},
      {{true, true, "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", false},
       RendererChoice::Software, "a software rasteriser"},
      {{true, true, "Microsoft Basic Render Driver", false}, RendererChoice::Software, "a software rasteriser"},
      {{true, true, "ANGLE (Intel, Mesa Intel(R) UHD Graphics)", true}, RendererChoice::Software, "too slow"},
      {{true, true, "", false}, RendererChoice::Software, "no OpenGL"},
      {{true, false, "", false}, RendererChoice::Software, "did not answer"},
      {{false, true, "", false}, RendererChoice::Software, "no GPU device"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(CheapestFor(c.gl, why), c.choice) << c.gl.name;
    // Just a fragment of the reason is compared, so the wording around it may change freely.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

// A /dev of our own making: the names a GPU's driver would have made in it.
class FakeDev {
 public:
  // An ofstream makes no directories, so each name's parent comes first. The entries are ordinary
  // one-byte files, not device nodes. An empty list creates nothing, so path() then names a
  // directory that does not exist.
  explicit FakeDev(std::initializer_list<const char*> devices) {
    for (const char* d : devices) {
      std::filesystem::create_directories((root_ / d).parent_path());
      std::ofstream(root_ / d).put('\0');
    }
  }
  ~FakeDev() { std::filesystem::remove_all(root_); }
  std::string path() const { return root_.string(); }

 private:
  // The name depends on the seed and the running test alone, so two FakeDevs alive together in one
  // test would share a directory, and the first destroyed would empty the other. Keep each in its
  // own scope.
  std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                ("pucco-dev-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST(RendererChoice, AGpuIsADeviceItsDriverDrawsThrough) {
  struct Case {
    std::initializer_list<const char*> devices;
    bool gpu;
  };
  // A card node by itself does not count, as the first row shows; adding renderD128 beside it
  // does. The NVIDIA nodes count without any dri directory.
  for (const Case& c : {Case{{"null", "dri/card0"}, false}, Case{{"dri/card0", "dri/renderD128"}, true},
                        Case{{"nvidiactl", "nvidia0"}, true}, Case{{}, false}}) {
    FakeDev dev(c.devices);
    // The label is the first device name; the size check keeps begin() of an empty list from being
    // dereferenced.
    EXPECT_EQ(HasGpuDevice(dev.path()), c.gpu) << (c.devices.size() ? *c.devices.begin() : "none");
  }
  EXPECT_FALSE(HasGpuDevice("/nonexistent-dev"));
}

TEST(RendererChoice, TheDriverIsAskedInAChildThatLeavesThisProcessWithoutVideo) {
  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  // The child is used just while video is off in this process, so a test that left it running
  // would spoil the first block.
  ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  {
    FakeDev dev({"dri/renderD128"});
    GlProbe probe(dev.path());
    EXPECT_TRUE(probe.asked_by_child());
    const GlFacts& gl = probe.Facts();
    EXPECT_TRUE(gl.gpu_device);
    EXPECT_TRUE(gl.answered);
    // An empty name together with answered set means the child did reply and found no OpenGL,
    // which differs from a child that never answered.
    EXPECT_EQ(gl.name, "");  // the dummy driver has no OpenGL
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  }
  {
    // No device: nothing is asked at all.
    FakeDev dev({"dri/card0"});
    GlProbe probe(dev.path());
    EXPECT_FALSE(probe.asked_by_child());
    EXPECT_FALSE(probe.Facts().gpu_device);
  }
  // With video already started here, a child would share its display connection: asked here.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  {
    // The render node is present again, so asked_by_child() being false can come from the running
    // video alone, not from a missing device.
    FakeDev dev({"dri/renderD128"});
    GlProbe probe(dev.path());
    EXPECT_EQ(probe.Facts().name, "");
    EXPECT_FALSE(probe.asked_by_child());
  }
  // Balances the init above, because other tests here, or a repeat of this one, expect video to be
  // off.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(RendererChoice, TheWindowLogsOnceWhichRendererItTookAndWhy) {
  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  struct Case {
    RendererChoice choice;
    const char* why;
  };
  // The first reason stops after "no " so that it fits both "no GPU device" and "no OpenGL",
  // whichever the test machine gives. The last row asks for acceleration and must still get a
  // window, with the fallback explained.
  for (const Case& c : {Case{RendererChoice::Cheapest, "software renderer (no "},
                        Case{RendererChoice::Software, "software renderer (--renderer)"},
                        Case{RendererChoice::Accelerated, "software renderer (--renderer, but no accelerated renderer"}}) {
    Log::Reset();
    std::string error;
    auto window = SdlRenderer::OpenWindow("test", 100, 100, nullptr, c.choice, error);
    ASSERT_NE(window, nullptr) << c.why;
    int lines = 0;
    for (const std::string& line : Log::Recent()) {
      if (line.rfind("window: ", 0) != 0) continue;
      ++lines;
      EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
    // Also catches a missing line, since the loop above checks nothing when no line matches.
    EXPECT_EQ(lines, 1) << c.why;
  }
}

}  // namespace
}  // namespace engine
