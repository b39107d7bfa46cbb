#include "engine/device/logging_share_sheet.h"

#include "engine/core/log.h"
#include "engine/core/quoted.h"

namespace engine {

void LoggingShareSheet::CreateChooser(const std::string& text, const std::string& image_path) {
  Log::Write("share: \"" + Escaped(text, PATH_BYTES) + "\" with image '" + Escaped(image_path, PATH_BYTES) + "'");
  shares.push_back({text, image_path});
}

}  // namespace engine
