#include "engine/device/logging_native_activity.h"

#include "engine/core/log.h"
#include "engine/core/quoted.h"
#include "engine/device/device.h"

namespace engine {
namespace {

void LogCall(const std::string& method, const std::vector<std::string>& args) {
  std::string line = "native: " + method + "(";
  for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + Escaped(args[i], PATH_BYTES);
  Log::Write(line + ")");
}

}  // namespace

std::string LoggingNativeActivity::Call(const std::string& method,
                                        const std::vector<std::string>& args) {
  LogCall(method, args);
  // The desktop's stand-in still closes the app when asked to, as the phone would.
  if (method == "quit") Device::Quit();
  return {};
}

bool LoggingNativeActivity::CallBool(const std::string& method,
                                     const std::vector<std::string>& args) {
  LogCall(method, args);
  return eea && method == "isEEA";
}

}  // namespace engine
