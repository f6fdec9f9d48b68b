#pragma once
// What the command line asked for, kept for the game's flow to read.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct LaunchOptions {
  bool headless = false;
  std::optional<int> level;  // --level: start straight into play of this level
  int robot = 0;             // --robot, with --level
  bool autoplay = false;     // --autoplay: the bot plays through the player's inputs
  std::optional<uint64_t> seed;
  std::string dataDir;

  static LaunchOptions& Current();
};

}  // namespace engine
