#pragma once
// Shared pieces of the store tests: a scratch folder, whole-file bytes, and
// child processes that can be killed like a game on a phone.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace engine::test {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string name = testing::TempDir() + "pucco-store-XXXXXX";
    path_ = mkdtemp(name.data()) ? name : std::string();
    EXPECT_FALSE(path_.empty()) << "cannot create a scratch folder";
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs body in a forked child, which exits with its result and never returns
// into the test framework.
inline pid_t StartChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  EXPECT_GT(pid, 0) << "fork failed";
  return pid;
}

// The child's exit code, or -signal when a signal ended it.
inline int WaitChild(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Starts a child that runs body, reports whether it held, then waits to be
// killed; returns once the report is in.
inline pid_t StartHoldingChild(const std::function<bool()>& body, bool* held) {
  int report[2];
  EXPECT_EQ(pipe(report), 0);
  const pid_t pid = StartChild([&] {
    const char answer = body() ? 'y' : 'n';
    if (write(report[1], &answer, 1) != 1) return 3;
    for (;;) pause();
  });
  close(report[1]);
  char answer = 0;
  EXPECT_EQ(read(report[0], &answer, 1), 1);
  close(report[0]);
  *held = answer == 'y';
  return pid;
}

inline void KillChild(pid_t pid) {
  kill(pid, SIGKILL);
  EXPECT_EQ(WaitChild(pid), -SIGKILL);
}

}  // namespace engine::test
