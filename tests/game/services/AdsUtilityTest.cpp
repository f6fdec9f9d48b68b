/*
 * Checks the ad, mail and link helpers against a fake ad service, recorded native calls and
 * captured log lines. A screen passes itself to showRewardedVideo; if a video is available it is
 * shown and the screen becomes the listener. Raising onRewardedVideoCompleted then rewards that
 * listener and loads the next video. The listener and the installed service are static state, so
 * Fixture sets them up and clears them around each ad test.
 */
#include "game/services/AdsUtility.h"

#include <gtest/gtest.h>

#include "engine/platform/AdMediation.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/UrlOpener.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::AdsUtility;
using testing_support::TestWorld;

// The ad service as the facade sees it, answering as each test needs.
class FakeAds : public AdMediation {
 public:
  bool available = true;
  int shows = 0;
  int loads = 0;
  void Initialize(bool) override {}
  bool IsInitialized() const override { return true; }
  // Only placement 4 has videos, and the two counters below add one for that placement alone, so a
  // request for another one shows up as a missing count.
  bool IsRewardedVideoAvailable(int placement) override { return available && placement == 4; }
  void ShowRewardedVideo(int placement) override { shows += placement == 4; }
  void LoadRewardedVideo(int placement) override { loads += placement == 4; }
  std::string MoreAppsUrl() const override { return {}; }
};

// Stands for a caller that cannot receive rewards.
struct PlainScreen : Component {};

struct RewardScreen : Component, game::RewardedVideoListenrer {
  int rewards = 0;
  int* tally = nullptr;  // outlives the screen
  void RewardedVideoComplete() override {
    ++rewards;
    if (tally) ++*tally;
  }
};

// Two screens that ask for videos, a fake service and a recorder of the native utility's calls.
struct Fixture {
  FakeAds ads;
  RewardScreen* coins = nullptr;
  RewardScreen* levelEnd = nullptr;
  Component* plain = nullptr;
  std::vector<std::string> toasts;
  int exitDialogs = 0;
  int toastId = 0, exitId = 0;
  std::unique_ptr<TestWorld> world;

  Fixture() {
    // The service is installed before the scene exists, so the screens can request videos as soon
    // as they are built.
    AdMediation::Install(&ads);
    AdsUtility::ResetForTests();
    // Both handlers capture this fixture, so the destructor has to unregister them by the ids kept
    // here.
    toastId = NativeBridge::Register(AdsUtility::fullClassName, "showToast",
                                     [this](auto& args) { toasts.push_back(args.at(0)); });
    exitId = NativeBridge::Register(AdsUtility::fullClassName, "showExitDialog",
                                    [this](auto&) { ++exitDialogs; });
    world = std::make_unique<TestWorld>([this](Scene& s) {
      coins = s.CreateObject("RobotSelection")->AddComponent<RewardScreen>();
      levelEnd = s.CreateObject("LevelFail")->AddComponent<RewardScreen>();
      plain = s.CreateObject("Plain")->AddComponent<PlainScreen>();
    });
  }
  ~Fixture() {
    // The screens go first, while the service and the native handlers are still in place. The
    // service is uninstalled last, before the ads member it points to is destroyed.
    world.reset();
    NativeBridge::Unregister(toastId);
    NativeBridge::Unregister(exitId);
    AdsUtility::ResetForTests();
    AdMediation::Install(nullptr);
  }
};

TEST(AdsUtility, TwoRequestsInARowMakeOneSubscriptionAndOneCompletionGrantsOneReward) {
  Fixture f;
  AdsUtility::showRewardedVideo(f.coins);
  AdsUtility::showRewardedVideo(f.coins);
  // Both requests show a video; only the subscription is not repeated. A second one would pay
  // twice for a single completion.
  EXPECT_EQ(f.ads.shows, 2);
  EXPECT_EQ(f.ads.onRewardedVideoCompleted.Count(), 1);
  f.ads.onRewardedVideoCompleted.Raise();
  EXPECT_EQ(f.coins->rewards, 1);
  EXPECT_EQ(f.ads.loads, 1) << "the next video is loaded after a grant";
}

TEST(AdsUtility, ALaterRequestFromAnotherScreenReplacesTheListener) {
  Fixture f;
  AdsUtility::showRewardedVideo(f.coins);
  AdsUtility::showRewardedVideo(f.levelEnd);
  f.ads.onRewardedVideoCompleted.Raise();
  EXPECT_EQ(f.levelEnd->rewards, 1);
  EXPECT_EQ(f.coins->rewards, 0);
  f.ads.onRewardedVideoCompleted.Raise();
  EXPECT_EQ(f.levelEnd->rewards, 2) << "the listener stays registered after a grant";
}

TEST(AdsUtility, WithNoVideoItToastsLoadsAndLeavesTheListenerAlone) {
  Fixture f;
  AdsUtility::showRewardedVideo(f.coins);
  // The first request has already made coins the listener, so the failed request from levelEnd
  // must not displace it.
  f.ads.available = false;
  LogCapture log;
  AdsUtility::showRewardedVideo(f.levelEnd);
  EXPECT_EQ(f.toasts, std::vector<std::string>{"No Video is Availble, Please Try Later."});
  EXPECT_EQ(f.ads.loads, 1);
  // The single show belongs to the first request.
  EXPECT_EQ(f.ads.shows, 1);
  EXPECT_TRUE(log.Contains("Rewarded Button Clicked... NotRewardedVideoAvailable 4"));
  f.ads.onRewardedVideoCompleted.Raise();
  EXPECT_EQ(f.coins->rewards, 1);
  EXPECT_EQ(f.levelEnd->rewards, 0);
}

TEST(AdsUtility, WhoIsListenedToFollowsTheCallingComponent) {
  struct Case {
    const char* name;
    // Runs between the request from coins and the completion event.
    std::function<void(Fixture&)> afterFirstRequest;
    int coinRewards;
    int loads;  // a load follows a grant only
  };
  const Case cases[] = {
      {"no component keeps the previous listener",
       [](Fixture&) { AdsUtility::showRewardedVideo(nullptr); }, 1, 1},
      {"a component that is no listener clears it",
       [](Fixture& f) { AdsUtility::showRewardedVideo(f.plain); }, 0, 0},
      {"a listener destroyed with its object is not called",
       [](Fixture& f) {
         // The frame that follows lets the destruction take effect before the completion is
         // raised.
         Destroy(&f.coins->gameObject());
         f.world->Frame();
       },
       0, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    // Counted outside the screen, because in the last case coins no longer exists when the result
    // is read.
    int coinRewards = 0;
    f.coins->tally = &coinRewards;
    AdsUtility::showRewardedVideo(f.coins);
    c.afterFirstRequest(f);
    LogCapture log;
    f.ads.onRewardedVideoCompleted.Raise();
    EXPECT_EQ(coinRewards, c.coinRewards) << c.name;
    EXPECT_EQ(f.ads.loads, c.loads) << c.name;
    // The completion is logged whether or not anyone is left to reward.
    EXPECT_TRUE(log.Contains("Rewarded Video Complete User Shall be rewarded")) << c.name;
  }
}

TEST(AdsUtility, MyEscapeURLKeepsPlainCharactersAndEscapesTheRestInLowerCaseHex) {
  // Escaping works byte by byte: the accented letter is two bytes in UTF-8 and becomes %c3%a9. A
  // space becomes %20, never a plus sign, while a real plus becomes %2b.
  const std::pair<std::string, std::string> cases[] = {
      {"Issues With: Robo Run Platform: Android",
       "Issues%20With%3a%20Robo%20Run%20Platform%3a%20Android"},
      {"Please Type Your Feedback Below", "Please%20Type%20Your%20Feedback%20Below"},
      {"-._*~()", "-._*~()"},
      {"AZaz09", "AZaz09"},
      {"a+b", "a%2bb"},
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
       "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
      {"line\nbreak\ttab", "line%0abreak%09tab"},
      {"caf\xc3\xa9", "caf%c3%a9"},
      {std::string("\x7f", 1), "%7f"},
      {"", ""},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(AdsUtility::MyEscapeURL(in), out) << in;
}

TEST(AdsUtility, TheFeedbackMailAndTheRatePageAreOpenedFromTheSettings) {
  // The application id replaces the placeholder in the rate address, giving the
  // id=com.example.robo checked below.
  ServiceSettings::Set({{"productName", "Robo Run"},
                        {"applicationId", "com.example.robo"},
                        {"rateAppUrl", "https://apps.example.com/details?id={applicationId}"}});
  // The platform name is joined on as it is, so this expectation holds only for names that need no
  // escaping.
  EXPECT_EQ(AdsUtility::FeedbackMailAddress("help@example.com"),
            "mailto:help@example.com?subject=Issues%20With%3a%20Robo%20Run%20Platform%3a%20" +
                std::string(PlatformName()) + "&body=Please%20Type%20Your%20Feedback%20Below");
  // With launching off, the opener logs the address instead of opening it, and the log is what the
  // test reads. It has to be off before either call.
  UrlOpener::SetLaunchEnabled(false);
  LogCapture log;
  AdsUtility::sendFeedbackEmail("help@example.com");
  AdsUtility::openRateApp();
  UrlOpener::SetLaunchEnabled(true);
  EXPECT_TRUE(log.Contains("would open mailto:help@example.com?subject=Issues%20With"));
  EXPECT_TRUE(log.Contains("would open https://apps.example.com/details?id=com.example.robo"));
  // The settings are shared, so they are emptied for whichever test runs next.
  ServiceSettings::Set({});
}

TEST(AdsUtility, ShowExitAdCallsTheNativeUtilitysExitDialog) {
  Fixture f;
  AdsUtility::showExitAd();
  // The count comes from the handler that Fixture registered under the utility's class name.
  EXPECT_EQ(f.exitDialogs, 1);
}

}  // namespace
