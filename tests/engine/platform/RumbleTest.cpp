/*
 * Feeds rumble requests to a recording device and checks both what it feels and what the request
 * log keeps. Strength is held to 0 to 1 and the length to 1 to 1000 ms.
 */
#include "engine/platform/Rumble.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace engine;

struct Motors : RumbleDevice {
  std::vector<std::pair<float, int>> felt;
  void Rumble(float strength, int ms) override { felt.emplace_back(strength, ms); }
};

TEST(Rumble, RequestsAreKeptBoundedAndReachTheDeviceWithinRange) {
  Rumble::Reset();
  Rumble::Play("fire", 0.3f, 40);  // the null device: only kept
  Motors motors;
  Rumble::SetDevice(&motors);
  struct Case {
    float strength;
    int ms;
    float feltStrength;
    int feltMs;
  } cases[] = {{0.5f, 100, 0.5f, 100}, {3, 0, 1, 1}, {-1, 99999, 0, 1000}};
  for (const Case& c : cases) Rumble::Play("hit", c.strength, c.ms);
  Rumble::Play("hit", std::nanf(""), 50);  // dropped
  ASSERT_EQ(motors.felt.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(motors.felt[i].first, cases[i].feltStrength) << i;
    EXPECT_EQ(motors.felt[i].second, cases[i].feltMs) << i;
  }
  // The fire request and three hits are kept; the NaN request is in neither list.
  ASSERT_EQ(Rumble::Requests().size(), 4u);
  EXPECT_EQ(Rumble::Requests().front().cause, "fire");

  // A hundred more requests overfill the log, which must stop at its bound.
  for (int i = 0; i < 100; ++i) Rumble::Play("explosion", 1, 300);
  EXPECT_EQ(Rumble::Requests().size(), Rumble::kKept);
  Rumble::Reset();
}

}  // namespace
