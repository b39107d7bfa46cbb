#pragma once
// A virtual X display (Xvfb) big enough for the largest window, for as long as the object
// lives: the window figures' X server, whose own CPU is read too. With a framebuffer file its
// screen is black and cursorless and its pixels can be read as they change (the start-up figure
// on X watches for the first frame there).
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/child_process.h"

namespace bench {

class VirtualDisplay {
 public:
  static constexpr int WIDTH = 1600, HEIGHT = 2800;

  explicit VirtualDisplay(const std::string& folder, bool framebuffer_file = false) {
    std::vector<std::string> args{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
                                  std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) + "x24", "-nolisten", "tcp"};
    if (framebuffer_file) {
      args.insert(args.end(), {"-br", "-nocursor", "-fbdir", folder});
      framebuffer_ = folder + "/Xvfb_screen0";
    }
    xvfb_ = Spawn(args, folder, false, true);
    std::string number;
    char c = 0;
    while (xvfb_.output >= 0 && read(xvfb_.output, &c, 1) == 1 && c != '\n') number += c;
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() { Kill(xvfb_); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // Empty when Xvfb did not start.
  const std::string& name() const { return name_; }
  // What a child needs to open its windows here.
  std::vector<std::string> video() const { return {"SDL_VIDEODRIVER=x11", "DISPLAY=" + name_}; }
  // The screen's pixels as Xvfb keeps them, 32 bits each, at the end of the file; empty without.
  const std::string& framebuffer() const { return framebuffer_; }
  // Seconds of CPU the X server has taken so far.
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(xvfb_.pid) + "/stat");
    std::string field;
    // utime and stime are the 14th and 15th fields; the second, the name, has no spaces here.
    for (int i = 0; i < 13 && stat >> field;) ++i;
    double user = 0, system = 0;
    stat >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  Child xvfb_;
  std::string name_, framebuffer_;
};

}  // namespace bench
