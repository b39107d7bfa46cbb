#pragma once
// The browser's share sheet (the Web Share API) where there is one; elsewhere the picture is
// offered as a download and the text goes on the clipboard, so the player can paste both.
#include "engine/device/device.h"

namespace engine {

class WebShareSheet final : public ShareSheet {
 public:
  void CreateChooser(const std::string& text, const std::string& image_path) override;
};

}  // namespace engine
