#include "engine/sdl/sdl_share_sheet.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

void SdlShareSheet::CreateChooser(const std::string& text, const std::string& image_path) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Write(std::string("share: cannot put the text on the clipboard: ") + SDL_GetError());
    Log::Write("share: \"" + text + "\" with image '" + image_path + "'");
    return;
  }
  Log::Write("share: the text is on the clipboard; the picture is at '" + image_path + "'");
}

}  // namespace engine
