#pragma once
// A virtual X display (Xvfb) of the test's own, for as long as the object lives: the window
// game meets a real X server's limits there, which SDL's dummy driver has none of.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace test {

class VirtualDisplay {
 public:
  static constexpr const char* XVFB = "/usr/bin/Xvfb";

  VirtualDisplay() {
    if (access(XVFB, X_OK) != 0) return;
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // -displayfd: the server picks a free display and tells its number, so parallel runs never collide.
    const char* argv[] = {XVFB, "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
    if (posix_spawn(&pid_, XVFB, &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string number;
    for (char c = 0; pid_ > 0 && read(out[0], &c, 1) == 1 && c != '\n';) number += c;
    close(out[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when Xvfb is not installed or did not start.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace test
