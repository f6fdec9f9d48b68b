/*
 * Plays the consent panel through whole application starts and checks the text shown, the buttons,
 * the saved answer and whether the ad service is initialised. A run takes its policy text from a
 * local HTTP server, or falls back to the built-in one, and shows the buttons once that is
 * settled. The player's answer goes to Prefs, which outlive a run, so a second run in the same
 * test sees what the first one saved. Prefs, the service settings, the reachability override and
 * Consent::firstRunOnly are shared by the process, so the fixture puts them in a known state
 * around each test.
 */
#include "game/services/Consent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "content/services/ServicesUi.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/engine/platform/ScopedPlatformSystem.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::Consent;
using testing_support::LocalHttpServer;

AdStandInSettings QuickAds() {
  AdStandInSettings s;
  // Half a second of loading fits within the 60 frames after which the accept test expects a
  // video.
  s.loadDelaySeconds = 0.5f;
  return s;
}

// One run of the application showing the consent panel: fresh services, the panel built as
// the game builds it, and the run's end (quit hooks) when it goes away. Saved values persist
// from run to run, as they do on a device.
class AppRun {
 public:
  // The links are set before the world exists, because the panel is built inside the world's
  // constructor and must find them there.
  explicit AppRun(const std::string& policyUrl) {
    ServiceSettings::Set({{"privacyTextLink", policyUrl}, {"privacyLink", "https://x.example/p"}});
    world_ = std::make_unique<testing_support::TestWorld>(
        [](Scene&) { content::BuildConsentPanel(&UiFactory::Canvas("Canvas")->transform()); });
    panel = GameObject::Find("ConsentPanel");
    consent = panel->GetComponent<Consent>();
  }
  // Shutdown comes first, so the quit hooks run while the scene still exists. The panel and
  // consent pointers belong to that scene and are dead after the reset.
  ~AppRun() {
    Runtime::Instance().Shutdown();
    world_.reset();
  }

  void Frames(int n) { world_->Frames(n); }
  // Frames until the buttons show (the fetch has ended), with a short real pause each.
  void UntilButtonsShow() {
    // The limit is in real time, since the fetch goes over a real socket and does not follow the
    // frames. After 15 seconds the loop just returns without failing, so the caller's own
    // expectations must catch buttons that never came.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!consent->AcceptButton->activeSelf() && std::chrono::steady_clock::now() < giveUp) {
      world_->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  bool ButtonsShown() const {
    return consent->AcceptButton->activeSelf() && consent->DeclineButton->activeSelf() &&
           consent->PrivacyPolicyButton->activeSelf();
  }
  std::string ShownText() const { return consent->mText->text; }

  // Declared ahead of world_, so the platform services are there before the world is built and go
  // away after it. Each run thus gets an ad service that has not been initialised.
  testing_support::ScopedPlatformSystem platform{QuickAds()};
  GameObject* panel = nullptr;
  Consent* consent = nullptr;

 private:
  std::unique_ptr<testing_support::TestWorld> world_;
};

class ConsentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Open("");
    Prefs::DeleteAll();
    // A static that outlives the panel, so it is set by hand for tests that begin as a new start
    // of the application.
    Consent::firstRunOnly = true;
    // The handler reads policy when the request arrives, so a test can change the served text
    // between runs. The count shows whether a start fetched at all.
    server.On("/policy", [this](int fd, auto&) {
      ++fetches;
      LocalHttpServer::Send(fd, LocalHttpServer::Response(200, policy));
    });
    // The body is plain text that would pass the markup check. Showing the built-in text instead
    // proves that the 404 status is heeded.
    server.On("/gone", [](int fd, auto&) {
      LocalHttpServer::Send(fd, LocalHttpServer::Response(404, "Our policy"));
    });
  }
  // The override and the settings would otherwise stay in force for whatever test runs next in
  // this process.
  void TearDown() override {
    Reachability::SetOverride(std::nullopt);
    Prefs::Close();
    ServiceSettings::Set({});
  }
  LocalAdMediation& ads() { return LocalAdMediation::StandIn(); }

  LocalHttpServer server;
  std::string policy = "Our plain policy.";
  // Atomic, so that the server's handler may raise it on another thread while the test reads it.
  std::atomic<int> fetches{0};
};

TEST_F(ConsentTest, FreshAndOfflineShowsTheBuiltInTextAndTheButtonsAtOnceAndInitialisesNothing) {
  Reachability::SetOverride(false);
  AppRun run(server.Url("/policy"));
  EXPECT_FALSE(run.ButtonsShown()) << "hidden until the text is in place";
  run.Frames(1);
  EXPECT_EQ(run.consent->Heading->text, "Consent Required!");
  EXPECT_EQ(run.ShownText(), Consent::kBuiltInPolicyText);
  EXPECT_TRUE(run.ButtonsShown());
  // More frames without an answer: the panel must stay up, and nothing may initialise or fetch
  // later on its own.
  run.Frames(60);
  EXPECT_TRUE(run.panel->activeSelf());
  EXPECT_FALSE(ads().IsInitialized());
  EXPECT_EQ(fetches, 0);
}

TEST_F(ConsentTest, AFetchedTextIsShownOnlyWhenItDoesNotLookLikeMarkup) {
  struct Case {
    std::string served;
    bool shown;
  };
  // Words are matched inside other words and by case: "divide" holds "div" and is refused, "Head"
  // passes. The later rows are broken UTF-8: \xc3 needs a continuation byte but meets "(",
  // \xe2\x82 is a three-byte character cut after two, and \x89 has no lead byte. The explicit
  // length 11 (6 + 1 + 4) keeps the zero byte and what follows it; without it the string would end
  // at "Binary" and be valid text.
  const Case cases[] = {
      {"We divide our data carefully.", false},  // "div"
      {"Head of privacy: we care.", true},       // capital H is no "head"
      {"<html><head></head></html>", false},
      {"Each element counts.", false},
      {"No scripts here? script!", false},
      {"Plain text policy.", true},
      {"Zwei Sätze.\nMit Umlauten und\ttabs.", true},
      {"Not UTF-8: \xc3\x28 here", false},
      {"Cut short \xe2\x82", false},
      {std::string("Binary\0body", 11), false},
      {"\x89PNG\r\n\x1a\n", false},
  };
  Reachability::SetOverride(true);
  for (const Case& c : cases) {
    // Changed before the run starts, as the fetch begins with the run.
    policy = c.served;
    Consent::firstRunOnly = true;
    AppRun run(server.Url("/policy"));
    run.UntilButtonsShow();
    EXPECT_TRUE(run.ButtonsShown()) << c.served;
    EXPECT_EQ(run.ShownText(), c.shown ? c.served : Consent::kBuiltInPolicyText) << c.served;
  }
}

TEST_F(ConsentTest, AFailedFetchLogsAndShowsTheBuiltInText) {
  Reachability::SetOverride(true);
  for (std::string path : {"/gone", "/nothing-listens"}) {
    Consent::firstRunOnly = true;
    LogCapture log;
    // Two kinds of failure: the first path gets an answer with an error status, the second goes to
    // a local port instead of the test server and should get no answer.
    AppRun run(path == "/gone" ? server.Url(path) : "http://127.0.0.1:1/");
    run.UntilButtonsShow();
    EXPECT_TRUE(log.Contains("AdsUtility: There was")) << path;
    EXPECT_EQ(run.ShownText(), Consent::kBuiltInPolicyText) << path;
  }
}

TEST_F(ConsentTest, AcceptThenTheNextStartHidesThePanelAtOnceAndInitialisesWithConsent) {
  Reachability::SetOverride(false);
  {
    // The inner scope ends the first run, and with it come the quit hooks, before the next start
    // begins.
    AppRun first(server.Url("/policy"));
    first.Frames(1);
    LogCapture log;
    first.consent->ConsentAccepted();
    // Accepting saves 2 and declining saves 1. The fallback 0 stands for no answer saved.
    EXPECT_EQ(Prefs::GetInt("ConsentValue", 0), 2);
    EXPECT_FALSE(first.panel->activeSelf());
    EXPECT_TRUE(ads().IsInitialized());
    EXPECT_TRUE(ads().consent());
    EXPECT_TRUE(log.Contains("Consent Set to Status."));
    EXPECT_TRUE(log.Contains("Consent Accepted."));
  }
  EXPECT_TRUE(Consent::firstRunOnly) << "set again when the application quit";

  Reachability::SetOverride(true);
  // Capture begins before the run, because the expected lines are written while the application
  // starts.
  LogCapture log;
  AppRun next(server.Url("/policy"));
  next.Frames(1);
  EXPECT_FALSE(next.panel->activeSelf());
  EXPECT_TRUE(ads().IsInitialized());
  EXPECT_TRUE(ads().consent());
  EXPECT_TRUE(log.Contains("AdsUtility: Status is True"));
  EXPECT_TRUE(log.Contains("AdsUtility: Init with Value: 2"));
  next.Frames(60);
  EXPECT_TRUE(ads().IsRewardedVideoAvailable(4)) << "a video is loaded once the service is ready";
}

TEST_F(ConsentTest, DeclineThenTheNextStartShowsThePanelWithANewFetchAndNoInitialisation) {
  Reachability::SetOverride(true);
  {
    AppRun first(server.Url("/policy"));
    first.UntilButtonsShow();
    first.consent->ConsentDeclined();
    EXPECT_EQ(Prefs::GetInt("ConsentValue", 0), 1);
    EXPECT_TRUE(ads().IsInitialized());
    EXPECT_FALSE(ads().consent());
  }
  // A saved refusal does not count as settled: the next start fetches the text again (1, then 2)
  // and asks once more, where a saved acceptance hides the panel.
  EXPECT_EQ(fetches, 1);
  AppRun next(server.Url("/policy"));
  next.UntilButtonsShow();
  EXPECT_EQ(fetches, 2);
  EXPECT_TRUE(next.panel->activeSelf());
  EXPECT_TRUE(next.ButtonsShown());
  EXPECT_FALSE(ads().IsInitialized()) << "not until the player answers again";
  next.consent->ConsentAccepted();
  EXPECT_TRUE(ads().consent());
}

}  // namespace
