#pragma once
// The pack being written: every image and sound goes through here, so the
// manifest and the contact sheets see exactly what landed on disk.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "canvas.hpp"

namespace artgen {

struct Thumb {
  std::string path;
  std::string group;
  int width = 0;
  int height = 0;
  cairo_surface_t* image = nullptr;  // owned by the Pack
  int generator = 0;  // which generator drew it, and in what order, so sheets read the same every run
  int sequence = 0;
};

// Generators run on threads of their own; adding to the pack is safe from any of them.
class Pack {
public:
  // An empty `out` draws everything but writes no files (contact sheet only).
  Pack(std::filesystem::path out, bool keep_thumbs);
  ~Pack();
  Pack(const Pack&) = delete;
  Pack& operator=(const Pack&) = delete;

  void AddImage(const std::string& path, const std::string& group, const Canvas& canvas);
  void AddSound(const std::string& path, const std::vector<std::int16_t>& samples, int channels);
  void WriteManifest() const;

  // Marks the calling thread's images as drawn by generator `index`.
  static void BeginGenerator(int index);

  // Thumbnails in generator order.
  std::vector<const Thumb*> thumbs() const;
  std::size_t images() const { return image_count_; }
  std::size_t sounds() const { return sound_count_; }

private:
  std::filesystem::path FileFor(const std::string& path, const char* extension) const;

  std::filesystem::path out_;
  bool keep_thumbs_;
  std::vector<std::string> written_;
  std::vector<Thumb> thumbs_;
  mutable std::mutex mutex_;
  std::size_t image_count_ = 0;
  std::size_t sound_count_ = 0;
};

}  // namespace artgen
