#pragma once
// The desktop's share sheet: the text goes on the clipboard and the picture's
// path into the log, so the player can paste both wherever they share.
#include "engine/device/device.h"

namespace engine {

class SdlShareSheet final : public ShareSheet {
 public:
  // Needs SDL's video subsystem (the window's) for the clipboard.
  void CreateChooser(const std::string& text, const std::string& image_path) override;
};

}  // namespace engine
