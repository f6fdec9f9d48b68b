#pragma once
// Short rumbles of the device in the player's hands. One device at a time: the desktop app puts
// in its game controllers' motors; without one (headless, no pad) the null device stands in.
// Every request is kept (the last kKept of them) whatever the device, so the state dump and
// tests see what the game asked for; a device without motors does nothing, silently.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RumbleRequest {
  std::string cause;   // "fire", "hit", "explosion"
  float strength = 0;  // 0..1
  int milliseconds = 0;
};

class RumbleDevice {
 public:
  virtual ~RumbleDevice() = default;
  virtual void Rumble(float strength, int milliseconds) = 0;
};

class Rumble {
 public:
  // Out-of-range strengths are clamped, lengths to 1..1000 ms; non-finite strengths are dropped.
  static void Play(std::string_view cause, float strength, int milliseconds);
  // The device from now on, or the null device for null. The caller keeps it alive until it
  // puts another in.
  static void SetDevice(RumbleDevice* device);
  static const std::vector<RumbleRequest>& Requests();
  static void Reset();  // tests: the null device, no requests

  static constexpr size_t kKept = 64;
};

}  // namespace engine
