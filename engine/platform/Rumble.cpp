/*
 * Cleans up each request, records it and then passes it to the device, if there is one; device and
 * history share one state object.
 */
#include "engine/platform/Rumble.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct State {
  RumbleDevice* device = nullptr;
  std::vector<RumbleRequest> requests;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Rumble::Play(std::string_view cause, float strength, int milliseconds) {
  // Tested before the clamp, because NaN would pass through std::clamp unchanged.
  if (!std::isfinite(strength)) return;
  strength = std::clamp(strength, 0.f, 1.f);
  milliseconds = std::clamp(milliseconds, 1, 1000);
  auto& kept = S().requests;
  // Dropping the oldest entry first keeps the list at kKept or fewer, oldest at the front.
  if (kept.size() == kKept) kept.erase(kept.begin());
  kept.push_back({std::string(cause), strength, milliseconds});
  if (S().device) S().device->Rumble(strength, milliseconds);
}

void Rumble::SetDevice(RumbleDevice* device) {
  S().device = device;
}

const std::vector<RumbleRequest>& Rumble::Requests() {
  return S().requests;
}

void Rumble::Reset() {
  S() = State{};
}

}  // namespace engine
