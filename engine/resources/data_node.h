#pragma once
// A read-only view of a data file (JSON) for code that must not see the parser.
// Missing members read as null nodes, and null nodes read as the given defaults.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class DataNode {
 public:
  DataNode() = default;
  // Parses JSON text; a null node, with the parser's first error in `error`, when it is not valid JSON.
  static DataNode Parse(std::string_view text, std::string& error);

  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool Has(std::string_view key) const;
  DataNode operator[](std::string_view key) const;
  DataNode operator[](size_t index) const;
  size_t size() const;  // elements of an array or members of an object
  std::vector<std::string> Keys() const;

  float Float(float def = 0) const;
  int Int(int def = 0) const;
  bool Bool(bool def = false) const;
  std::string String(const std::string& def = {}) const;
  // [x, y, z] (missing components 0); `def` when not an array.
  Vector3 Vec3(Vector3 def = {}) const;
  // [r, g, b, a] with a = 1 when missing.
  Color Col(Color def = {}) const;

 private:
  struct Doc;
  DataNode(std::shared_ptr<const Doc> doc, const void* node) : doc_(std::move(doc)), node_(node) {}
  std::shared_ptr<const Doc> doc_;
  const void* node_ = nullptr;
};

}  // namespace engine
