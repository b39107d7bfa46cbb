#pragma once
// The desktop has no share sheet: each share is logged and kept for automation to read.
#include <string>
#include <vector>

#include "engine/device/device.h"

namespace engine {

class LoggingShareSheet final : public ShareSheet {
 public:
  struct Share {
    std::string text;
    std::string image_path;
  };
  std::vector<Share> shares;

  void CreateChooser(const std::string& text, const std::string& image_path) override;
};

}  // namespace engine
