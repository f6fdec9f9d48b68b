/*
 * Checks the player's options as kept in Prefs: their defaults on an empty store, their ranges and
 * the announcement of changes. Some tests write raw keys and read through PlayerOptions, others
 * set through PlayerOptions and read the raw keys, so the key names are held too. A value out of
 * range is corrected on reading as well as on setting. The store and OnChanged are shared by the
 * process, so the store is emptied before each test and the listener is taken off again.
 */
#include "game/state/PlayerOptions.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs/Prefs.h"

namespace {
using engine::LogCapture;
using engine::Prefs;
using game::PlayerOptions;

class FreshOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Open("");
    Prefs::DeleteAll();
  }
};

TEST_F(FreshOptions, AFreshInstallHasTheDesignedDefaults) {
  EXPECT_FALSE(PlayerOptions::ShowFrameRate());
  EXPECT_FALSE(PlayerOptions::FloatingJoystick());
  EXPECT_FLOAT_EQ(PlayerOptions::LookSensitivity(), 1);
  EXPECT_FALSE(PlayerOptions::InvertLook());
  EXPECT_EQ(PlayerOptions::ButtonSize(), 100);
  EXPECT_FALSE(PlayerOptions::LeftHanded());
  EXPECT_FLOAT_EQ(PlayerOptions::DeadZone(), 0.1f);
}

// A store edited by hand or damaged may hold anything: the game uses the nearest sensible value
// and says what it did, and a set brings its value into range before saving it.
TEST_F(FreshOptions, SavedValuesOutsideTheirRangeAreBroughtBackAndReported) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Plain function pointers let whole-number and float options share one table; the button size is
  // cast to float for that.
  struct Case {
    const char* what;
    void (*save)();
    float (*read)();
    float expected;
  } cases[] = {
      {"look 9", [] { Prefs::SetFloat("lookSensitivity", 9); },
       [] { return PlayerOptions::LookSensitivity(); }, 2},
      {"dead zone -1", [] { Prefs::SetFloat("joystickDeadZone", -1); },
       [] { return PlayerOptions::DeadZone(); }, 0},
      {"button size 500", [] { Prefs::SetInt("buttonSize", 500); },
       [] { return static_cast<float>(PlayerOptions::ButtonSize()); }, 130},
      {"button size 3", [] { Prefs::SetInt("buttonSize", 3); },
       [] { return static_cast<float>(PlayerOptions::ButtonSize()); }, 80},
  };
  for (const Case& c : cases) {
    // Cleared first, so that a row starts without the bad value of the row before. The log capture
    // opens after the save, so the one report demanded below comes from the read.
    Prefs::DeleteAll();
    c.save();
    LogCapture log;
    EXPECT_FLOAT_EQ(c.read(), c.expected) << c.what;
    EXPECT_EQ(log.Count("is outside"), 1) << c.what;
  }
  PlayerOptions::SetButtonSize(200);
  // 200 is cut to the upper limit 130 before it is saved. The fallback 0 lies outside the range,
  // so a missing key would fail here.
  EXPECT_EQ(Prefs::GetInt("buttonSize", 0), 130);
  PlayerOptions::SetLookSensitivity(nan);
  // NaN has no nearest limit, since it compares false with any number, so the option goes to its
  // default of 1.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("lookSensitivity", 0), 1);
  PlayerOptions::SetDeadZone(0.9f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("joystickDeadZone", 0), 0.4f);
}

TEST_F(FreshOptions, EveryChangeIsAnnounced) {
  // Static because the listener captures nothing, and set to 0 again in case the test runs more
  // than once in one process.
  static int raised = 0;
  raised = 0;
  // The plus turns the lambda into a function pointer, and the same pointer is used below to
  // unsubscribe.
  auto count = +[] { ++raised; };
  PlayerOptions::OnChanged += count;
  // Each value differs from its default, so the reads at the end prove that the setters saved
  // something. Seven setters give seven announcements.
  PlayerOptions::SetShowFrameRate(true);
  PlayerOptions::SetFloatingJoystick(true);
  PlayerOptions::SetLookSensitivity(1.5f);
  PlayerOptions::SetInvertLook(true);
  PlayerOptions::SetButtonSize(120);
  PlayerOptions::SetLeftHanded(true);
  PlayerOptions::SetDeadZone(0.2f);
  // Taken off before the checks, or the listener would stay on the shared event for later tests.
  PlayerOptions::OnChanged -= count;
  EXPECT_EQ(raised, 7);
  EXPECT_TRUE(PlayerOptions::ShowFrameRate() && PlayerOptions::FloatingJoystick() &&
              PlayerOptions::InvertLook() && PlayerOptions::LeftHanded());
  EXPECT_FLOAT_EQ(PlayerOptions::LookSensitivity(), 1.5f);
  EXPECT_EQ(PlayerOptions::ButtonSize(), 120);
  EXPECT_FLOAT_EQ(PlayerOptions::DeadZone(), 0.2f);
}

}  // namespace
