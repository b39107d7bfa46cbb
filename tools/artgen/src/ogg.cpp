#include "ogg.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "wav.hpp"

namespace artgen {

namespace {

// About 64 kbit/s for the pack's mono tunes: no audible loss on synthesised voices.
constexpr float kQuality = 0.2f;
// Samples handed to the encoder at a time.
constexpr long kBlock = 4096;
// The same pack gives the same bytes every build.
constexpr int kSerial = 0x70756363;

void WritePages(std::ofstream& f, ogg_stream_state& stream, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    f.write(reinterpret_cast<const char*>(page.header), page.header_len);
    f.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

// libvorbis state, released whatever happens.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  Encoder(int channels) {
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, kSampleRate, kQuality) != 0) {
      vorbis_info_clear(&info);
      throw std::runtime_error("vorbis: cannot set up the encoder");
    }
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, kSerial);
  }
  ~Encoder() {
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

}  // namespace

void WriteOgg(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int channels) {
  std::ofstream f(file, std::ios::binary);
  Encoder e(channels);
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  WritePages(f, e.stream, true);  // the headers end on a page of their own

  // Every finished block goes out as packets, and full pages go to the file.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
        ogg_stream_packetin(&e.stream, &packet);
        WritePages(f, e.stream, false);
      }
    }
  };
  const long frames = static_cast<long>(samples.size()) / channels;
  for (long at = 0; at < frames; at += kBlock) {
    const long n = std::min(kBlock, frames - at);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = static_cast<float>(samples[static_cast<size_t>((at + i) * channels + c)]) / 32768.0f;
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    drain();
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // the end of the sound
  drain();
  WritePages(f, e.stream, true);
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace artgen
