/*
 * Checks that a wished frame rate comes down to a cap of 0, 30 or 60, and that the cap survives a
 * reload through Prefs.
 */
#include "engine/platform/FrameCap.h"

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"

namespace {
using engine::FrameCap;
using engine::Prefs;

TEST(FrameCap, AWishComesToNoneThirtyOrSixty) {
  struct Case {
    int wish, cap;
  } cases[] = {{-5, 0}, {0, 0}, {1, 30}, {30, 30}, {31, 60}, {60, 60}, {144, 60}};
  for (Case c : cases) EXPECT_EQ(FrameCap::Normalize(c.wish), c.cap) << c.wish;
}

TEST(FrameCap, ASetCapIsSavedAndTakenBackAtTheNextStartAndAFreshInstallHasSixty) {
  Prefs::Open("");
  Prefs::DeleteAll();
  FrameCap::Load();
  EXPECT_EQ(FrameCap::Get(), 60);
  FrameCap::Set(30);
  EXPECT_EQ(FrameCap::Get(), 30);
  EXPECT_EQ(Prefs::GetInt("FrameRateCap", 0), 30);
  FrameCap::Set(60);
  Prefs::SetInt("FrameRateCap", 45);  // a store edited by hand
  FrameCap::Load();
  EXPECT_EQ(FrameCap::Get(), 60);
  Prefs::SetInt("FrameRateCap", 30);
  FrameCap::Load();
  EXPECT_EQ(FrameCap::Get(), 30);
  Prefs::DeleteAll();
  // Reloading from the emptied store puts the shared cap back to 60, so later tests do not inherit
  // 30.
  FrameCap::Load();
}

}  // namespace
