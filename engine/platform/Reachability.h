#pragma once
// Whether the device looks connected: some network interface other than loopback is up and has
// an address. Like a phone's reachability flag it says nothing about whether a server answers.
#include <optional>

namespace engine {

class Reachability {
 public:
  static bool IsReachable();
  // Forces the answer (tests, offline play); nullopt goes back to asking the system.
  static void SetOverride(std::optional<bool> reachable);
};

}  // namespace engine
