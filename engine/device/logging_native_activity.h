#pragma once
// The desktop has no native activity: every call is logged and answered with nothing,
// except that `eea` makes "isEEA" answer true, to show the consent button on an emulated phone.
#include "engine/device/device.h"

namespace engine {

class LoggingNativeActivity final : public NativeActivity {
 public:
  bool eea = false;
  std::string Call(const std::string& method, const std::vector<std::string>& args) override;
  bool CallBool(const std::string& method, const std::vector<std::string>& args) override;
};

}  // namespace engine
