#pragma once
// Sizes read from file headers, so that a store without a pixel decoder still knows them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The largest picture side the game decodes. A few bytes of header can claim gigabytes of
// pixels, so a bigger picture is refused from its header, before anything is decoded.
inline constexpr int PICTURE_SIDE_MAX = 8192;
// The PNG signature and the size fields of its first chunk.
inline constexpr size_t PNG_HEADER_BYTES = 24;

// Width and height from the first bytes of a PNG, when they may be decoded; false, with one line
// in error ("is not a PNG image", or the claimed size over the limit), when not.
bool CheckPngHeader(const unsigned char* bytes, size_t size, int& width, int& height, std::string& error);
// The same for the start of a file.
bool CheckPngFile(const std::string& file, int& width, int& height, std::string& error);
// The most sample bytes a sound may hold (over six minutes of CD-quality stereo). Sounds are
// decoded whole into memory, so a bigger one is refused from its header, as a picture is.
inline constexpr uint32_t SOUND_BYTES_MAX = 64u << 20;
// Length in seconds of a PCM WAV file, when it may be decoded; false, with one line in error
// ("is not a WAV sound", or its samples over the limit), when not.
bool CheckWavFile(const std::string& file, float& seconds, std::string& error);
// The same for an Ogg Vorbis file, from its identification header and the position of its last
// page ("is not an Ogg Vorbis sound", or its decoded samples over the limit).
bool CheckOggFile(const std::string& file, float& seconds, std::string& error);

}  // namespace engine
