#pragma once
// Running a program on its own virtual X server (1280 x 720, 24-bit) for windowed tests.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

inline bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Returns the program's exit code (-1 when it did not exit normally). `env` is a list of
// NAME=value words put before the command. Display numbers start from one picked by process,
// so tests running side by side do not race for the same server.
inline int RunUnderXvfb(const std::string& env, const std::string& program,
                        const std::string& args) {
  static int runs = 0;
  const int display = 100 + static_cast<int>((::getpid() * 7 + runs++ * 31) % 800);
  const std::string cmd = env + " xvfb-run -a -n " + std::to_string(display) +
                          " -s \"-screen 0 1280x720x24\" \"" + program + "\" " + args + " 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the tests of this test binary that `filter` names on a virtual X server, with
// MR_INSIDE_XVFB set so that they know they are inside; their exit code.
inline int RunOwnTestsUnderXvfb(const std::string& filter) {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return -1;
  return RunUnderXvfb("MR_INSIDE_XVFB=1", std::string(self, static_cast<size_t>(n)),
                      "--gtest_filter=" + filter);
}

}  // namespace testing_support
