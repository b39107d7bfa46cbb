#include "engine/device/logging_share_sheet.h"

#include "engine/core/log.h"

namespace engine {

void LoggingShareSheet::CreateChooser(const std::string& text, const std::string& image_path) {
  Log::Write("share: \"" + text + "\" with image '" + image_path + "'");
  shares.push_back({text, image_path});
}

}  // namespace engine
