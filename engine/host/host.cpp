#include "engine/host/host.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_time.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/device/device.h"
#include "engine/render/gui.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/store/preference_store.h"

namespace engine {

void ResetEngineStatics() {
  Time::Reset();
  Input::Reset();
  Log::Reset();
  Device::Reset();
  Gui::Reset();
  RenderSettings::Reset();
  Resources::Reset();
}

Host::Host(Renderer& renderer, Mixer& mixer) : renderer_(renderer), mixer_(mixer) {
  ResetEngineStatics();
  scene_ = std::make_unique<Scene>();
  Scene::SetCurrent(scene_.get());
  AudioSource::mixer = &mixer_;
  RenderSettings::renderer = &renderer_;
}

Host::~Host() {
  scene_.reset();
  if (AudioSource::mixer == &mixer_) AudioSource::mixer = nullptr;
  if (RenderSettings::renderer == &renderer_) RenderSettings::renderer = nullptr;
}

void Host::Frame(double real_seconds) {
  Scene& s = *scene_;
  Scene::SetCurrent(&s);
  Prefs::BeginFrame();
  Time::Advance(real_seconds);                                  // 1
  Input::BeginFrame();                                          // 2
  s.DeliverNativeMessages();                                    // 3
  s.RunSceneStarts();                                           // 4
  s.RunFrames();                                                // 5
  s.sequences().ResumeTimed();                                  // 6
  s.RunLateFrames();
  Prefs::CommitFrame();  // the frame's saves, before anything of the frame is shown
  mixer_.Update(Time::real_frame_time);
  Renderer* used = &renderer_;
  if (!Device::pending_captures.empty() && !renderer_.draws_pixels() && capture_renderer_)
    used = capture_renderer_;
  RenderSettings::renderer = used;
  drawer_.Draw(s, *used);                                       // 7
  s.RunGuiPasses();                                             // 8
  s.sequences().ResumeEndOfFrame();                             // 9
  Prefs::EndFrame();  // a save asked by a GUI pass or at the end of the frame
  WriteCaptures(*used);
  s.RemoveDestroyed();
  used->Present();
  RenderSettings::renderer = &renderer_;
}

void Host::WriteCaptures(Renderer& used) {
  if (Device::pending_captures.empty() || !used.draws_pixels()) return;
  std::string error;
  for (const std::string& path : Device::pending_captures)
    if (!used.Capture(path, error)) {
      Log::Write("capture: could not write '" + Escaped(path, PATH_BYTES) + "': " + error);
      Device::failed_captures.push_back(path);
    }
  Device::pending_captures.clear();
}

}  // namespace engine
