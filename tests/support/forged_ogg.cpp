#include "tests/support/forged_ogg.h"

#include <vorbis/vorbisenc.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace test {
namespace {

struct Packet {
  std::vector<unsigned char> bytes;
  int64_t frames = 0;  // granule position
};

void Write(std::ofstream& f, const ogg_page& page) {
  f.write(reinterpret_cast<const char*>(page.header), page.header_len);
  f.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

void WriteForgedOgg(const std::filesystem::path& file, double seconds, int64_t claimed_frames) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, FORGED_OGG_RATE, 0.1f) != 0) throw std::runtime_error("no Vorbis encoder for 8 kHz");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x666f7267);

  std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary);
  ogg_packet header[3];
  vorbis_analysis_headerout(&dsp, &comment, &header[0], &header[1], &header[2]);
  for (ogg_packet& h : header) ogg_stream_packetin(&stream, &h);
  for (ogg_page page; ogg_stream_flush(&stream, &page);) Write(f, page);

  // A few seconds of real silence, to take one packet from its steady middle.
  std::vector<Packet> packets;
  for (int second = 0; second <= 3; ++second) {
    if (second < 3) {
      float** buffer = vorbis_analysis_buffer(&dsp, FORGED_OGG_RATE);
      for (int i = 0; i < FORGED_OGG_RATE; ++i) buffer[0][i] = 0;
      vorbis_analysis_wrote(&dsp, FORGED_OGG_RATE);
    } else {
      vorbis_analysis_wrote(&dsp, 0);
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      for (ogg_packet p; vorbis_bitrate_flushpacket(&dsp, &p);)
        packets.push_back({{p.packet, p.packet + p.bytes}, p.granulepos});
    }
  }
  const size_t middle = packets.size() / 2;
  const Packet& silent = packets.at(middle);
  const int64_t step = silent.frames - packets.at(middle - 1).frames;

  // Said again until the length is reached, the last page claiming what it likes.
  const int64_t total = static_cast<int64_t>(seconds * FORGED_OGG_RATE);
  int64_t number = 3;
  for (int64_t frames = step; frames <= total; frames += step) {
    const bool last = frames + step > total;
    ogg_packet p{};
    p.packet = const_cast<unsigned char*>(silent.bytes.data());
    p.bytes = static_cast<long>(silent.bytes.size());
    p.granulepos = last ? claimed_frames : frames;
    p.e_o_s = last ? 1 : 0;
    p.packetno = number++;
    ogg_stream_packetin(&stream, &p);
    for (ogg_page page; ogg_stream_pageout(&stream, &page);) Write(f, page);
  }
  for (ogg_page page; ogg_stream_flush(&stream, &page);) Write(f, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
}

}  // namespace test
