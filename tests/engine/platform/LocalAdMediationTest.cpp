#include "engine/platform/LocalAdMediation.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/AdVideoOverlay.h"
#include "engine/platform/MediaPause.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/ScopedPlatformSystem.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::ScopedPlatformSystem;
using testing_support::TestWorld;

constexpr int kPlacement = 4;

// Events take an object and a member function, so the tally sits in an object that must outlive
// the raising of the event.
struct Counter {
  int completed = 0;
  int initialised = 0;
  void Completed() { ++completed; }
  void Initialised() { ++initialised; }
};

// A scene holding the video overlay, as the game's screen builds it.
struct OverlayScene {
  AdVideoOverlay* overlay = nullptr;
  GameObject* screen = nullptr;
  Text* countdown = nullptr;
  // Must stay the last member: members are initialised in order, and the null defaults above would
  // otherwise wipe the pointers this lambda fills in.
  TestWorld world{[this](Scene& s) {
    GameObject* holder = s.CreateObject("RewardedVideo");
    overlay = holder->AddComponent<AdVideoOverlay>();
    screen = GameObject::Create("VideoScreen", &holder->transform());
    countdown = screen->AddComponent<Text>();
    overlay->screen = screen;
    overlay->countdownText = countdown;
  }};
};

// Short times keep the waits small: one second of frames covers the 0.5 s load, and 2.5 s covers
// the whole video.
AdStandInSettings Quick() {
  AdStandInSettings s;
  s.loadDelaySeconds = 0.5f;
  s.videoSeconds = 2;
  return s;
}

TEST(LocalAdMediation, InitialisationRaisesSucceededOnceOnTheNextFrame) {
  ScopedPlatformSystem platform(Quick());
  OverlayScene scene;
  auto& ads = LocalAdMediation::StandIn();
  Counter counter;
  ads.onInitializationSucceeded.Add({&counter, &Counter::Initialised});
  ads.Initialize(true);
  EXPECT_EQ(counter.initialised, 0) << "a handler added right after Initialize still hears it";
  scene.world.Frames(2);
  // The second call passes the opposite consent, which shows that the flag changes although the
  // success event is not raised again.
  ads.Initialize(false);
  scene.world.Frames(2);
  EXPECT_EQ(counter.initialised, 1);
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_FALSE(ads.consent()) << "a later call updates the consent flag";
}

TEST(LocalAdMediation, NothingIsAvailableBeforeInitialisationOrWithVideosOff) {
  for (bool videosOn : {true, false}) {
    AdStandInSettings settings = Quick();
    settings.videosAvailable = videosOn;
    ScopedPlatformSystem platform(settings);
    OverlayScene scene;
    auto& ads = LocalAdMediation::StandIn();
    // This load comes before Initialize and must be ignored. The second after it is longer than
    // the 0.5 s delay, so a load that had been accepted would show up as available.
    ads.LoadRewardedVideo(kPlacement);
    scene.world.Seconds(1);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(kPlacement)) << "loaded before initialisation";
    ads.Initialize(true);
    ads.LoadRewardedVideo(kPlacement);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(kPlacement)) << "not before the load delay";
    scene.world.Seconds(1);
    // With videos on, the load has finished by now; with videos off, the same wait must still
    // leave nothing available.
    EXPECT_EQ(ads.IsRewardedVideoAvailable(kPlacement), videosOn);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(kPlacement + 1)) << "only the loaded placement";
  }
}

TEST(LocalAdMediation, AVideoWatchedToTheEndPausesTheGameAndCompletesOnce) {
  ScopedPlatformSystem platform(Quick());
  OverlayScene scene;
  auto& ads = LocalAdMediation::StandIn();
  std::vector<bool> audioPaused;
  MediaPause::audioHook = [&](bool paused) { audioPaused.push_back(paused); };
  Counter counter;
  ads.onRewardedVideoCompleted.Add({&counter, &Counter::Completed});
  ads.Initialize(true);
  ads.LoadRewardedVideo(kPlacement);
  scene.world.Seconds(1);
  // A scale other than 1 lets the later check tell a restored value from a plain reset to 1.
  Time::SetTimeScale(0.3f);

  ads.ShowRewardedVideo(kPlacement);
  EXPECT_TRUE(scene.screen->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(scene.countdown->text, "Video ends in 2");
  EXPECT_FALSE(ads.IsRewardedVideoAvailable(kPlacement)) << "the shown video is used up";
  // The countdown has to run although the time scale is 0. After 1.5 s of a 2 s video half a
  // second is left, which is shown rounded up as 1.
  scene.world.Seconds(1.5);
  EXPECT_EQ(counter.completed, 0);
  EXPECT_EQ(scene.countdown->text, "Video ends in 1");
  scene.world.Seconds(1);
  EXPECT_EQ(counter.completed, 1);
  EXPECT_FALSE(scene.screen->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f) << "the previous time scale comes back";
  EXPECT_EQ(audioPaused, (std::vector<bool>{true, false}));
  // Frames well past the end would reveal a second completion.
  scene.world.Seconds(3);
  EXPECT_EQ(counter.completed, 1);
  // The hook refers to a local vector, so it has to go before the vector does; the platform
  // system's destructor still calls MediaPause::End after that.
  MediaPause::audioHook = nullptr;
}

TEST(LocalAdMediation, AVideoClosedEarlyOrCutByASceneChangeRaisesNothing) {
  // Both ways out run through the same checks: the close button, and switching off the overlay's
  // object as a scene change would.
  for (bool byCloseButton : {true, false}) {
    ScopedPlatformSystem platform(Quick());
    OverlayScene scene;
    auto& ads = LocalAdMediation::StandIn();
    Counter counter;
    ads.onRewardedVideoCompleted.Add({&counter, &Counter::Completed});
    ads.Initialize(true);
    ads.LoadRewardedVideo(kPlacement);
    scene.world.Seconds(1);
    ASSERT_EQ(ads.presenter(), scene.overlay);
    ads.ShowRewardedVideo(kPlacement);
    ASSERT_TRUE(ads.playing());
    // One second into a two-second video, so it is still playing when it is cut.
    scene.world.Seconds(1);
    if (byCloseButton)
      scene.overlay->CloseClicked();
    else
      scene.overlay->gameObject().SetActive(false);
    // The video would have ended one second into this wait, so a completion that was still pending
    // would be counted.
    scene.world.Seconds(3);
    EXPECT_EQ(counter.completed, 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(ads.playing());
  }
}

TEST(LocalAdMediation, ShowingWithoutAnOverlayShowsNothingAndKeepsTheVideo) {
  ScopedPlatformSystem platform(Quick());
  TestWorld world;
  auto& ads = LocalAdMediation::StandIn();
  ads.Initialize(true);
  ads.LoadRewardedVideo(kPlacement);
  world.Seconds(1);
  ads.ShowRewardedVideo(kPlacement);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable(kPlacement));
}

}  // namespace
