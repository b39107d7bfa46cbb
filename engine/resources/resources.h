#pragma once
// The resource store: paths without extension resolve under the roots in order
// (a user art folder first, then the built pack). Loaded assets are cached by
// path and shared; ReleaseUnreferenced drops every one that no one else holds.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/resources/data_node.h"

namespace engine {

class GameObject;

class Resources {
 public:
  // The decoded pictures of the user's art folder (every root but the last, the built pack) that
  // are held at once: far more than the pack ever holds, and a bound on a folder of enormous ones.
  static constexpr uint64_t ART_PICTURE_BYTES_MAX = uint64_t(1) << 30;

  // Builds an object from a template: the settings are the data file of the template's path.
  using Builder = std::function<void(GameObject& obj, const DataNode& settings)>;

  static void SetRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }
  static const std::vector<std::string>& roots() { return roots_; }

  // Null when no root has the file (never an error).
  static std::shared_ptr<Texture> LoadTexture(const std::string& path);
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
  static std::shared_ptr<AudioClip> LoadClip(const std::string& path);
  // The first data file for `path` that holds a JSON object; a broken one is logged in one
  // line with its first error and passed over. A null node (logged) when there is none.
  static DataNode LoadData(const std::string& path);
  // First existing file for `path` + `extension` under the roots, or "".
  static std::string Resolve(const std::string& path, const std::string& extension);

  static void RegisterTemplate(const std::string& path, Builder builder);
  // Makes an object from the template into the current scene; null when unknown.
  static GameObject* Instantiate(const std::string& path);

  // Where part of the pack arrives after the start (the browser): `on_its_way(file)` tells a
  // picture file that stands in for one still downloading (it holds the real header, so sizes
  // are known). Such a texture is `pending` until Arrived() finds its file landed.
  using PendingCheck = std::function<bool(const std::string& file)>;
  static void SetPendingCheck(PendingCheck on_its_way) { on_its_way_ = std::move(on_its_way); }
  // Looks again at every pending texture; their backends decode the landed files at next draw.
  static void Arrived();
  // Pending textures that someone besides the cache holds: a screen that would show a hole.
  static size_t PendingHeld();

  static void ReleaseUnreferenced();
  static size_t loaded_count() { return textures_.size() + sprites_.size() + clips_.size(); }
  // Load calls made so far, cached answers included: the benchmarks tell frames that load apart.
  static size_t requests() { return requests_; }
  static bool IsLoaded(const std::string& path) {
    return textures_.count(path) || sprites_.count(path) || clips_.count(path);
  }
  // Forgets caches and templates (a new game process in the same OS process); the roots and
  // the pending check are the platform's and stay.
  static void Reset();

 private:
  static inline std::vector<std::string> roots_;
  static inline size_t requests_ = 0;
  static inline std::map<std::string, std::shared_ptr<Texture>> textures_;
  static inline std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  static inline std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  static inline std::map<std::string, Builder> templates_;
  static inline PendingCheck on_its_way_;
  // Whether a file comes from the user's art folder, and what its pictures held here decode to.
  static bool IsArtFile(const std::string& file);
  static uint64_t ArtPictureBytes();
  static inline size_t pending_ = 0;  // cached textures that are pending, so a frame's check is free when none are
};

}  // namespace engine
