#include "engine/resources/resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/fail.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/resources/file_headers.h"

namespace engine {
namespace {

std::string LastComponent(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Drops cache entries that only the cache itself still holds.
template <class Map>
void DropUnheld(Map& m) {
  for (auto it = m.begin(); it != m.end();) {
    if (it->second.use_count() == 1) it = m.erase(it);
    else ++it;
  }
}

// The file for `path` under one root, or "". Paths are relative names inside the roots;
// anything that climbs out is not a resource.
std::string FileUnder(const std::string& root, const std::string& path, const std::string& extension) {
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return {};
  std::string file = root + "/" + path + extension;
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file : std::string();
}

// A picture as its backend decodes it, four bytes a pixel.
uint64_t DecodedBytes(const Texture& t) { return uint64_t(t.width) * uint64_t(t.height) * 4; }

// Some hundred times the largest data file of the pack: a bigger one is not ours.
constexpr size_t DATA_FILE_MAX = 1 << 20;

// A data file holds one JSON object; anything else is null, with the first fault in `error`.
DataNode ReadDataFile(const std::string& file, std::string& error) {
  std::string text;
  if (!Device::ReadFile(file, DATA_FILE_MAX, text, error)) return {};
  DataNode node = DataNode::Parse(text, error);
  if (node.IsObject()) return node;
  if (error.empty()) Fail(error, "holds no JSON object");  // valid JSON, but not an object
  return {};
}

}  // namespace

std::string Resources::Resolve(const std::string& path, const std::string& extension) {
  for (const std::string& root : roots_)
    if (std::string file = FileUnder(root, path, extension); !file.empty()) return file;
  return {};
}

uint64_t Resources::ArtPictureBytes() {
  uint64_t bytes = 0;
  for (const auto& [path, t] : textures_) bytes += IsArtFile(t->file) ? DecodedBytes(*t) : 0;
  return bytes;
}

bool Resources::IsArtFile(const std::string& file) {
  return roots_.size() > 1 && !file.starts_with(roots_.back() + "/");
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
  ++requests_;
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  std::string file = Resolve(path, ".png");
  if (file.empty()) return nullptr;
  auto t = std::make_shared<Texture>();
  std::string error;
  if (CheckPngFile(file, t->width, t->height, error) && IsArtFile(file) &&
      ArtPictureBytes() + DecodedBytes(*t) > ART_PICTURE_BYTES_MAX)
    Fail(error, "would take the art folder's decoded pictures over 1 GiB; not decoded");
  if (!error.empty()) {
    Log::Write("resources: " + Escaped(file, PATH_BYTES) + " " + error);
    return nullptr;
  }
  t->path = path;
  t->file = file;
  t->pending = on_its_way_ && on_its_way_(file);
  pending_ += t->pending ? 1 : 0;
  textures_[path] = t;
  return t;
}

void Resources::Arrived() {
  pending_ = 0;
  for (auto& [path, t] : textures_) {
    if (t->pending && !(on_its_way_ && on_its_way_(t->file))) {
      // The stand-in's header was the real one: only the pixels are new.
      t->pending = false;
      for (auto& cache : t->backend_cache) cache.reset();
    }
    pending_ += t->pending ? 1 : 0;
  }
}

size_t Resources::PendingHeld() {
  if (pending_ == 0) return 0;
  size_t held = 0;
  for (const auto& [path, t] : textures_) held += t->pending && t.use_count() > 1 ? 1 : 0;
  return held;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
  ++requests_;
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  auto tex = LoadTexture(path);
  if (!tex) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(tex);
  s->name = LastComponent(path);
  sprites_[path] = s;
  return s;
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path) {
  ++requests_;
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  // Within each root an Ogg comes before a WAV; a user's art folder comes before the pack, so
  // its WAV stands in for the pack's Ogg.
  std::string file;
  for (const std::string& root : roots_) {
    file = FileUnder(root, path, ".ogg");
    if (file.empty()) file = FileUnder(root, path, ".wav");
    if (!file.empty()) break;
  }
  if (file.empty()) return nullptr;
  auto c = std::make_shared<AudioClip>();
  const bool ogg = file.ends_with(".ogg");
  if (std::string error; !(ogg ? CheckOggFile(file, c->length, error) : CheckWavFile(file, c->length, error))) {
    Log::Write("resources: " + Escaped(file, PATH_BYTES) + " " + error);
    return nullptr;
  }
  c->path = path;
  c->file = file;
  c->name = LastComponent(path);
  clips_[path] = c;
  return c;
}

DataNode Resources::LoadData(const std::string& path) {
  ++requests_;
  // A broken file is told and passed over, as if missing: a user's broken copy falls back
  // to the pack's, and the readers of the data do not stumble on every value of it.
  bool found = false;
  for (const std::string& root : roots_) {
    const std::string file = FileUnder(root, path, ".json");
    if (file.empty()) continue;
    found = true;
    std::string error;
    if (DataNode node = ReadDataFile(file, error); !node.IsNull()) return node;
    Log::Write("resources: " + Escaped(file, PATH_BYTES) + " is passed over: " + error);
  }
  if (!found) Log::Write("resources: no data file for " + Escaped(path, PATH_BYTES));
  return {};
}

void Resources::RegisterTemplate(const std::string& path, Builder builder) {
  templates_[path] = std::move(builder);
}

GameObject* Resources::Instantiate(const std::string& path) {
  Scene* scene = Scene::Current();
  auto it = templates_.find(path);
  if (!scene || it == templates_.end()) return nullptr;
  Builder builder = it->second;  // the builder may register templates itself
  DataNode settings = LoadData(path);
  scene->BeginBuild();
  GameObject& obj = scene->Create(LastComponent(path));
  builder(obj, settings);
  scene->EndBuild();
  return &obj;
}

void Resources::ReleaseUnreferenced() {
  DropUnheld(sprites_);  // sprites first: they hold their textures
  DropUnheld(textures_);
  DropUnheld(clips_);
  pending_ = static_cast<size_t>(std::ranges::count_if(textures_, [](const auto& e) { return e.second->pending; }));
}

void Resources::Reset() {
  textures_.clear();
  pending_ = 0;
  sprites_.clear();
  clips_.clear();
  templates_.clear();
}

}  // namespace engine
