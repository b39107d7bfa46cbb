#pragma once
// The window's icon, cut from a picture of the art pack.
#include <SDL.h>

#include <string>

namespace engine {

// Sets the icon to the square around the picture's visible pixels, so that a creature drawn
// with room around it fills the icon, made smaller to 256 a side where it is bigger. False with
// `error` when the picture cannot be read.
bool SetWindowIcon(SDL_Window* window, const std::string& png_file, std::string& error);

}  // namespace engine
