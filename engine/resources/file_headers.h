#pragma once
// Sizes read from file headers, so that a store without a pixel decoder still knows them.
#include <string>

namespace engine {

// Width and height of a PNG file; false when it is not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height);
// Length in seconds of a PCM WAV file; false when it is not one.
bool ReadWavLength(const std::string& file, float& seconds);

}  // namespace engine
