#pragma once
// The binary's command line (see README and the design notes for the contract).
#include <optional>
#include <string>

namespace app {

struct CommandLine {
  bool headless = false;
  std::optional<double> seconds;
  std::string scriptFile;
  std::string dumpFile;
  std::string dataDir;
  std::optional<unsigned long long> seed;
  std::optional<int> level;
  std::optional<int> robot;
  std::string screenshotFile;
  double screenshotAt = 3.0;
  bool autoplay = false;
  bool fixedStep = false;  // windowed: every frame plays the headless frame time
  int windowWidth = 1280, windowHeight = 720;  // --window, in window points
};

// Parses argv. On a bad or unknown option returns nothing and fills `error`; on --help returns
// nothing with `error` empty and the help text in `help`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error,
                                            std::string& help);

// $XDG_DATA_HOME/mech-rescue, else ~/.local/share/mech-rescue, else ./mech-rescue-data.
std::string DefaultDataDir();

}  // namespace app
