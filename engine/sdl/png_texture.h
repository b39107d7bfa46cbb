#pragma once
// A PNG file decoded straight into the pixels of a texture, with no decoded copy of it in
// between: the field's background (15.7 MB as a texture) once was held a second time, as SDL_image's
// surface, while it loaded. The pixels are what SDL_image gives: 16-bit channels cut to 8,
// palettes and greys expanded, a transparent colour made alpha. Not in the browser build, which
// has no libpng (its SDL_image decodes with stb_image).
#include <SDL.h>

#include <functional>
#include <string>

namespace engine {

// `file` as a streaming texture of `renderer`, in `with_alpha` when the file has an alpha
// channel or a transparent colour, else in `without_alpha`. `opaque` looks at the decoded
// pixels first; where it finds a picture with an alpha channel opaque all over, the texture is
// made in `without_alpha` instead. Null with the reason when the header fails the size check
// (file_headers.h) or the file cannot be decoded; `unsupported` when neither format keeps its
// bytes in an order libpng writes (red, green, blue and alpha in any of four orders), for the
// caller to decode the file another way.
SDL_Texture* DecodePngTexture(SDL_Renderer* renderer, const std::string& file, Uint32 without_alpha, Uint32 with_alpha,
                              const std::function<bool(SDL_Surface* pixels)>& opaque, bool& unsupported,
                              std::string& error);

}  // namespace engine
