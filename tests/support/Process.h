#pragma once
// Runs the mech-rescue binary as a child process and collects its exit code and output.
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exitCode = -1;
  std::string stdoutText;
  std::string stderrText;
};

ProcessResult RunBinary(const std::vector<std::string>& args,
                        const std::vector<std::string>& extraEnv = {});
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {});

}  // namespace testing_support
