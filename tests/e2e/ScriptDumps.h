#pragma once
// Runs the binary headless on the data folder `dir`/`data` with `script` (written to `dir`/s.txt)
// and returns the script's numbered dumps in order; a run that does not exit 0 fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace testing_support {

inline std::vector<nlohmann::json> RunForDumps(const std::filesystem::path& dir,
                                               const std::string& script,
                                               std::vector<std::string> args = {},
                                               const std::vector<std::string>& env = {},
                                               const std::string& data = "data") {
  namespace fs = std::filesystem;
  auto dump = [&](int n) { return dir / ("d." + std::to_string(n) + ".json"); };
  for (int n = 1; fs::exists(dump(n)); ++n) fs::remove(dump(n));
  std::ofstream(dir / "s.txt") << script;
  args.insert(args.end(), {"--headless", "--data-dir", (dir / data).string(), "--script",
                           (dir / "s.txt").string(), "--dump", (dir / "d.json").string()});
  auto r = RunBinary(args, env);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<nlohmann::json> dumps;
  for (int n = 1; fs::exists(dump(n)); ++n)
    dumps.push_back(nlohmann::json::parse(std::ifstream(dump(n))));
  return dumps;
}

// A test's own folder holding a data folder whose service settings keep the game offline.
struct OfflineDataFolder : testing::Test {
  TempDir temp;
  std::filesystem::path dir = temp.path();

  OfflineDataFolder() {
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "services.json") << R"({"offline": true})";
  }
};

}  // namespace testing_support
