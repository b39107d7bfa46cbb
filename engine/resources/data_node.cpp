#include "engine/resources/data_node.h"

#include <nlohmann/json.hpp>

#include "engine/core/fail.h"
#include "engine/core/quoted.h"

namespace engine {

using json = nlohmann::json;

struct DataNode::Doc {
  json root;
};

namespace {

// Longest parser message a log line takes: it may quote a whole token of the file, escaped.
constexpr size_t ERROR_MAX = 160;

const json& J(const void* p) { return *static_cast<const json*>(p); }

// "parse error at line 3, column 1: ..." without the library's exception tag.
std::string FirstError(std::string_view message) {
  if (auto tag = message.find("] "); message.starts_with("[json.exception") && tag != std::string_view::npos)
    message.remove_prefix(tag + 2);
  return Escaped(message, ERROR_MAX);
}

}  // namespace

DataNode DataNode::Parse(std::string_view text, std::string& error) {
  auto doc = std::make_shared<Doc>();
  try {
    doc->root = json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const json::parse_error& e) {
    Fail(error, FirstError(e.what()));
    return {};
  }
  const void* root = &doc->root;
  return DataNode(std::move(doc), root);
}

bool DataNode::IsNull() const { return !node_ || J(node_).is_null(); }
bool DataNode::IsObject() const { return node_ && J(node_).is_object(); }
bool DataNode::IsArray() const { return node_ && J(node_).is_array(); }
bool DataNode::IsString() const { return node_ && J(node_).is_string(); }

bool DataNode::Has(std::string_view key) const {
  return IsObject() && J(node_).contains(std::string(key));
}

DataNode DataNode::operator[](std::string_view key) const {
  if (!IsObject()) return {};
  auto it = J(node_).find(std::string(key));
  if (it == J(node_).end()) return {};
  return DataNode(doc_, &*it);
}

DataNode DataNode::operator[](size_t i) const {
  if (!IsArray() || i >= J(node_).size()) return {};
  return DataNode(doc_, &J(node_)[i]);
}

size_t DataNode::size() const {
  return (IsArray() || IsObject()) ? J(node_).size() : 0;
}

std::vector<std::string> DataNode::Keys() const {
  std::vector<std::string> out;
  if (IsObject())
    for (auto& [k, v] : J(node_).items()) out.push_back(k);
  return out;
}

float DataNode::Float(float def) const {
  return node_ && J(node_).is_number() ? J(node_).get<float>() : def;
}

int DataNode::Int(int def) const {
  return node_ && J(node_).is_number() ? static_cast<int>(J(node_).get<double>()) : def;
}

bool DataNode::Bool(bool def) const {
  if (!node_) return def;
  if (J(node_).is_boolean()) return J(node_).get<bool>();
  if (J(node_).is_number()) return J(node_).get<double>() != 0;
  return def;
}

std::string DataNode::String(const std::string& def) const {
  return node_ && J(node_).is_string() ? J(node_).get<std::string>() : def;
}

Vector3 DataNode::Vec3(Vector3 def) const {
  if (!IsArray()) return def;
  return {(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float()};
}

Color DataNode::Col(Color def) const {
  if (!IsArray()) return def;
  return {(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float(), (*this)[3].Float(1)};
}

}  // namespace engine
