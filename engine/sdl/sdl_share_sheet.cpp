#include "engine/sdl/sdl_share_sheet.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/quoted.h"

namespace engine {

void SdlShareSheet::CreateChooser(const std::string& text, const std::string& image_path) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Write(std::string("share: cannot put the text on the clipboard: ") + SDL_GetError());
    Log::Write("share: \"" + Escaped(text, PATH_BYTES) + "\" with image '" + Escaped(image_path, PATH_BYTES) + "'");
    return;
  }
  Log::Write("share: the text is on the clipboard; the picture is at '" + Escaped(image_path, PATH_BYTES) + "'");
}

}  // namespace engine
