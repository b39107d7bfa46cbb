// The player's own art folder with broken files in it: a picture whose pixels are garbage, one
// cut short, an empty one, sounds empty, damaged, enormous and lying about their length. Each
// draws nothing or stays silent, is named in one log line, and the game plays on, drawn and
// heard as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/automation/script_runner.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/sdl/sdl_mixer.h"
#include "engine/sdl/sdl_renderer.h"
#include "game/state/data.h"
#include "tests/engine/sdl/scoped_env.h"
#include "tests/engine/store/store_test_support.h"
#include "tests/support/forged_ogg.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string PackFile(const std::string& path) { return std::string(PUCCO_TEST_RES) + "/" + path; }

// A WAV header of 16-bit mono at 44.1 kHz whose data chunk claims `bytes`; `format` 1 is PCM.
std::string WavHeader(uint32_t bytes, uint16_t format = 1) {
  std::string h = "RIFF";
  auto u32 = [&](uint32_t v) { h.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { h.append(reinterpret_cast<const char*>(&v), 2); };
  u32(36 + bytes);
  h += "WAVEfmt ";
  u32(16), u16(format), u16(1), u32(44100), u32(88200), u16(2), u16(16);
  h += "data";
  u32(bytes);
  return h;
}

struct BadFile {
  const char* path;  // under the art folder
  const char* what;
  std::function<void(const fs::path&)> make;
};

const std::vector<BadFile> BAD_FILES = {
    {"img/field_back.png", "a picture whose pixels are garbage",
     [](const fs::path& f) {
       test::WritePng(f, 1080, 1920);
       std::ofstream(f, std::ios::binary | std::ios::app) << std::string(5000, '\x6b');
     }},
    {"img/a_gauge/energy_str.png", "a picture cut short",
     [](const fs::path& f) {
       const std::string whole = engine::test::ReadBytes(PackFile("img/a_gauge/energy_str.png"));
       test::WriteFile(f, whole.substr(0, whole.size() / 2));
     }},
    {"img/icon_status.png", "an empty picture", [](const fs::path& f) { test::WriteFile(f, ""); }},
    {"sound/se_click.wav", "an empty sound", [](const fs::path& f) { test::WriteFile(f, ""); }},
    {"sound/se_mix.wav", "a sound in no format a decoder knows",
     [](const fs::path& f) { test::WriteFile(f, WavHeader(20000, 0x7777) + std::string(20000, '\x11')); }},
    // A gigabyte of silence: the file is sparse, the header true.
    {"sound/bgm_1.wav", "an enormous sound",
     [](const fs::path& f) {
       const uint32_t bytes = 1u << 30;
       test::WriteFile(f, WavHeader(bytes));
       fs::resize_file(f, 44 + static_cast<uintmax_t>(bytes));
     }},
    // 75 minutes that claim one second: the decoder stops at the bound, not at the end.
    {"sound/se_attack.ogg", "a sound whose pages lie about its length",
     [](const fs::path& f) { test::WriteForgedOgg(f, 75 * 60, test::FORGED_OGG_RATE); }},
};

class UserArt : public test::GameFixture {
 protected:
  UserArt() {
    for (const BadFile& bad : BAD_FILES) bad.make(art / bad.path);
    options.art_dir = art.string();
    engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~UserArt() override { engine::Log::SetSink(nullptr); }

  int Naming(const std::string& text) const {
    return static_cast<int>(std::ranges::count_if(lines, [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  bool Screenshot(app::Autoplay& autoplay, const std::string& name) {
    const std::string file = (dir.path / name).string();
    engine::Device::CaptureScreenshot(file);
    std::string error;
    return autoplay.Frame(app::ScriptRunner::STEP, error) && fs::file_size(file) > 0;
  }

  fs::path art = dir.path / "art";
  engine::ScopedEnv audio_driver{"SDL_AUDIODRIVER", "dummy"};
  engine::SdlMixer sdl_mixer;
  std::string error;
  std::unique_ptr<engine::SdlRenderer> offscreen = engine::SdlRenderer::OpenOffscreen(540, 960, error);
  app::Backends art_platform{renderer, sdl_mixer, clock, activity, share, offscreen.get()};
  std::vector<std::string> lines;
};

}  // namespace

TEST_F(UserArt, EachBrokenFileIsToldOnceDrawsOrPlaysNothingAndTheGamePlaysOn) {
  ASSERT_TRUE(sdl_mixer.audible()) << "the dummy audio driver should open";
  ASSERT_NE(offscreen, nullptr);
  options.screen_width = 540;
  options.screen_height = 960;
  app::Autoplay autoplay(options, art_platform, &clock, nullptr);
  std::string error;
  ASSERT_TRUE(autoplay.Start(error)) << error;
  ASSERT_TRUE(Screenshot(autoplay, "start.png"));
  const auto meals = app::StateCondition::Parse("Data.level>=2", error);
  ASSERT_TRUE(autoplay.PlayUntil(&*meals, 1000000, app::ScriptRunner::STEP, error)) << error;
  ASSERT_TRUE(Screenshot(autoplay, "later.png"));

  for (const BadFile& bad : BAD_FILES) EXPECT_EQ(Naming((art / bad.path).string()), 1) << bad.what;
  // Nothing to hear from the sounds refused by their headers; the one no decoder knows never plays.
  for (const engine::AudioSource* source : autoplay.game().host().scene().Registered<engine::AudioSource>()) {
    const auto& clip = source->clip();
    if (!clip) continue;
    EXPECT_NE(clip->path, "sound/se_click");
    EXPECT_NE(clip->path, "sound/bgm_1");
    if (clip->path == "sound/se_mix" || clip->path == "sound/se_attack") {
      EXPECT_FALSE(source->IsPlaying());
    }
  }
  EXPECT_GE(game::Data::total_pucco_count, 24) << "meals were eaten";
}
