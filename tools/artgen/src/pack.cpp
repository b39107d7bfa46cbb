#include "pack.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "ogg.hpp"
#include "wav.hpp"

namespace artgen {

namespace {
constexpr int kThumbSide = 320;
thread_local int tl_generator = 0;
thread_local int tl_sequence = 0;
}  // namespace

void Pack::BeginGenerator(int index) {
  tl_generator = index;
  tl_sequence = 0;
}

std::vector<const Thumb*> Pack::thumbs() const {
  std::lock_guard lock(mutex_);
  std::vector<const Thumb*> list;
  for (const Thumb& t : thumbs_) list.push_back(&t);
  std::sort(list.begin(), list.end(), [](const Thumb* a, const Thumb* b) {
    return a->generator != b->generator ? a->generator < b->generator : a->sequence < b->sequence;
  });
  return list;
}

Pack::Pack(std::filesystem::path out, bool keep_thumbs)
    : out_(std::move(out)), keep_thumbs_(keep_thumbs) {}

Pack::~Pack() {
  for (Thumb& t : thumbs_) cairo_surface_destroy(t.image);
}

std::filesystem::path Pack::FileFor(const std::string& path, const char* extension) const {
  std::filesystem::path file = out_ / (path + extension);
  std::error_code ignored;  // another generator may be creating the same folder
  std::filesystem::create_directories(file.parent_path(), ignored);
  return file;
}

void Pack::AddImage(const std::string& path, const std::string& group, const Canvas& canvas) {
  cairo_surface_flush(canvas.surface());
  if (!out_.empty()) {
    const std::string file = FileFor(path, ".png").string();
    if (cairo_surface_write_to_png(canvas.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot write " + file);
  }
  cairo_surface_t* thumb = keep_thumbs_ ? MakeThumbnail(canvas.surface(), kThumbSide) : nullptr;
  std::lock_guard lock(mutex_);
  if (thumb)
    thumbs_.push_back({path, group, canvas.width(), canvas.height(), thumb, tl_generator, tl_sequence++});
  written_.push_back(path);
  ++image_count_;
}

void Pack::AddSound(const std::string& path, const std::vector<std::int16_t>& samples, int channels) {
  if (!out_.empty()) {
    const double seconds = static_cast<double>(samples.size()) / channels / kSampleRate;
    if (seconds >= kOggMinSeconds) WriteOgg(FileFor(path, ".ogg"), samples, channels);
    else WriteWav(FileFor(path, ".wav"), samples, channels);
  }
  std::lock_guard lock(mutex_);
  written_.push_back(path);
  ++sound_count_;
}

void Pack::WriteManifest() const {
  if (out_.empty()) return;
  std::vector<std::string> sorted = written_;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::filesystem::create_directories(out_);
  std::ofstream manifest(out_ / "manifest.txt");
  for (const std::string& p : sorted) manifest << p << '\n';
  if (!manifest) throw std::runtime_error("cannot write manifest.txt");
}

}  // namespace artgen
