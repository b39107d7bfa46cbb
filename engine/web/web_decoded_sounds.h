#pragma once
// The tunes decoded by the browser's own audio decoder, away from the page's thread, from the
// start: SDL_mixer decodes a clip whole when it is first played, which held the first frame of a
// slow phone for a quarter of a second with the first tune. A clip the browser cannot decode, or
// has not finished yet, is left to SDL_mixer.
#include <string>

namespace engine {

class WebDecodedSounds {
 public:
  // Starts decoding every Ogg of `folder` and below long enough to be a tune, and gives the
  // mixer the decoded samples (SdlMixer::SetPlatformDecoder).
  static void Start(const std::string& folder);
  // The decoded tunes are handed over from the frame after the first one.
  static void FirstFrameShown();
};

}  // namespace engine
