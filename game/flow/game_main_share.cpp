// The share flow: a fresh capture of the screen, then the share text and the
// picture handed to the platform's share sheet.
#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/game_time.h"
#include "engine/device/device.h"
#include "game/flow/game_main.h"
#include "game/platform/utils.h"
#include "game/state/data.h"

namespace game {

namespace {

constexpr char SHARE_FILE[] = "screenshot.png";
// Seconds to wait for the old capture to go and for the new one to appear. The frames' steps are
// summed in double precision and the limit met within a hair, as the sequences' waits are, so a
// limit of N frames' length ends in its Nth frame at any frame rate.
constexpr double SHARE_TIME_LIMIT = 5;
constexpr double LIMIT_TOLERANCE = 1e-6;
bool TimedOut(double time) { return time >= SHARE_TIME_LIMIT - LIMIT_TOLERANCE; }

std::string Seconds(double s) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, s);
  return std::string(buf, r.ptr);
}

}  // namespace

engine::Sequence GameMain::Share() {
  image_save = true;
  const std::string file = SHARE_FILE;
  const std::string path = engine::Device::data_folder + "/" + file;
  if (engine::Device::FileExists(path)) engine::Device::DeleteFile(path);
  co_await engine::EndOfFrame();

  // An old capture still in place would be shared in place of the new one.
  double time = 0;
  co_await engine::NextFrame();
  bool old_file = engine::Device::FileExists(path);
  while (old_file) {
    time += engine::Time::frame_time;
    if (TimedOut(time)) break;
    co_await engine::NextFrame();
    old_file = engine::Device::FileExists(path);
  }
  if (!old_file) Utils::Log("[SHARE] time=" + Seconds(time) + " : " + path + " False");
  if (TimedOut(time)) {
    Utils::Log("[SHARE] Timeover Failed");
    image_save = false;
    co_return;
  }

  // The capture is written at the end of this frame, HUD included, into the data folder.
  engine::Device::CaptureScreenshot(path);
  int64_t filesize = 0;
  time = 0;
  co_await engine::NextFrame();
  for (;;) {
    if (engine::Device::FileExists(path)) filesize = engine::Device::FileLength(path);
    time += engine::Time::frame_time;
    if (filesize != 0 || TimedOut(time)) break;
    co_await engine::NextFrame();
  }

  // A capture that never came is shared anyway: the share sheet copes with a missing picture.
  const std::string str = Data::GetTweetStr();
  Utils::Log("[SHARE] : " + str);
  if (!debug_ads && engine::Device::share_sheet) engine::Device::share_sheet->CreateChooser(str, path);
  image_save = false;
}

}  // namespace game
