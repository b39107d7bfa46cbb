#include "engine/web/web_hidden_sound.h"

#include <emscripten.h>

namespace engine {
namespace {

// SDL's sound output is one AudioContext (Module.SDL2.audioContext), fed by a script processor
// that runs whether or not frames do. Suspended, it neither sounds nor asks SDL for samples.
// Only a context held here is resumed: one the player has not started yet waits for a tap.
EM_JS(void, HoldSoundWhileHidden, (), {
  let held = false;
  const follow = () => {
    const sound = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!sound) return;
    if (document.hidden) {
      if (sound.state !== 'running') return;
      held = true;
      sound.suspend();
    } else if (held) {
      held = false;
      sound.resume();
    }
  };
  document.addEventListener('visibilitychange', follow);
  follow();
});

}  // namespace

void WebHiddenSound::Install() { HoldSoundWhileHidden(); }

}  // namespace engine
