// The services driven the way a player (or a bot) drives them: the headless loop runs a
// script against a scene holding a stand-in main menu, the coins screen's watch-video button
// and the services canvas exactly as the game builds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "app/Systems.h"
#include "content/services/ServicesUi.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/Reachability.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiFactory.h"
#include "game/services/AdsUtility.h"
#include "game/services/Consent.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;
using nlohmann::json;

// The coins screen's part in the exchange: asks for a video, counts its rewards on a text.
struct CoinsScreen : Component, game::RewardedVideoListenrer {
  Text* coins = nullptr;
  int amount = 0;
  // Passes itself as the listener, so the reward comes back to this same component.
  void WatchVideoClicked() { game::AdsUtility::showRewardedVideo(this); }
  // Adds to a running total, so a reward paid twice would show as 200 and fail the test.
  void RewardedVideoComplete() override {
    amount += 100;
    coins->text = std::to_string(amount);
  }
};

// The object names matter: the script clicks WatchVideo, and the checks read the text at
// Canvas/MainMenu/Coins. `coins` is set before any click can pay a reward.
void BuildMenuWithServices(Scene&) {
  GameObject* canvas = UiFactory::Canvas("Canvas");
  GameObject* menu = UiFactory::Group(&canvas->transform(), "MainMenu");
  auto* screen = menu->AddComponent<CoinsScreen>();
  screen->coins = UiFactory::Text(&menu->transform(), "Coins", {}, "0");
  UiFactory::Button(&menu->transform(), "WatchVideo", {}, "Watch", {1, 1, 1, 1},
                    [screen] { screen->WatchVideoClicked(); });
  content::BuildServicesCanvas();
}

// Throws on a missing or broken file, which fails the test at that point.
json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}
// Wants the whole path, so a parent is not found through its children.
bool Has(const json& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(ServicesScript, AFreshDataFolderAsksForConsentThenAcceptInitialisesAdsAndAVideoPaysOut) {
  const fs::path dir = fs::temp_directory_path() / ("mr-e2e-services-" + std::to_string(getpid()));
  // Clears what an earlier, aborted run with the same process id may have left, so that the data
  // folder is really fresh.
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  // The player's own settings file: offline, short videos, loaded quickly.
  std::ofstream(dir / "data" / "services.json") << R"({"offline": true,
             "adStandIn": {"loadDelaySeconds": 0.5, "videoSeconds": 1.5}})";
  // The waits fit the settings above. One second after Accept covers the 0.5 s load; the second
  // dump comes 0.5 s into the 1.5 s video, the third 2 s after the click, when it is over.
  std::ofstream(dir / "play.txt") << "wait 0.5\n"
                                     "dump\n"
                                     "click *Accept*\n"
                                     "wait 1\n"
                                     "click *WatchVideo*\n"
                                     "wait 0.5\n"
                                     "dump\n"
                                     "wait 1.5\n"
                                     "dump\n";
  app::CommandLine cl;
  cl.headless = true;
  cl.dataDir = (dir / "data").string();
  cl.scriptFile = (dir / "play.txt").string();
  cl.dumpFile = (dir / "d.json").string();
  Prefs::Open(cl.dataDir);
  Runtime::Instance().Reset();
  LocalAdMediation::StandIn().Reset();
  game::Consent::firstRunOnly = true;
  // The scene must be registered before the loop runs, since the menu and services canvas come
  // from this builder.
  SceneManager::Register("Start", &BuildMenuWithServices);
  app::InstallSystems(cl);

  const int code = app::RunHeadless(cl);
  // Everything global is put back before the first ASSERT, so that a failed run does not leave it
  // behind for the next test.
  app::RemoveSystems();
  Reachability::SetOverride(std::nullopt);
  Prefs::Close();
  Runtime::Instance().Reset();
  ASSERT_EQ(code, 0);

  const json asked = ReadJson(dir / "d.1.json");
  EXPECT_TRUE(Has(asked["active"], "ServicesCanvas/ConsentPanel"));
  EXPECT_TRUE(Has(asked["active"], "ServicesCanvas/ConsentPanel/Box/AcceptButton"));
  EXPECT_EQ(asked["texts"]["ServicesCanvas/ConsentPanel/Box/PolicyText"],
            game::Consent::kBuiltInPolicyText);
  EXPECT_EQ(asked["services"]["adsInitialized"], false);

  const json watching = ReadJson(dir / "d.2.json");
  EXPECT_FALSE(Has(watching["active"], "ServicesCanvas/ConsentPanel"));
  EXPECT_EQ(watching["prefs"]["ConsentValue"], 2);
  EXPECT_EQ(watching["services"]["adsInitialized"], true);
  EXPECT_EQ(watching["services"]["adConsent"], true);
  EXPECT_TRUE(Has(watching["active"], "ServicesCanvas/RewardedVideo/VideoScreen"));
  // The game stands still during the video, yet the script's waits go on, or the third dump would
  // never come.
  EXPECT_EQ(watching["timeScale"], 0);
  // No reward yet: it is paid at the end of the video and not at the click.
  EXPECT_EQ(watching["texts"]["Canvas/MainMenu/Coins"], "0");

  const json paid = ReadJson(dir / "d.3.json");
  EXPECT_FALSE(Has(paid["active"], "ServicesCanvas/RewardedVideo/VideoScreen"));
  EXPECT_EQ(paid["timeScale"], 1);
  EXPECT_EQ(paid["texts"]["Canvas/MainMenu/Coins"], "100");
  // Reached only if no ASSERT failed and no dump failed to parse; otherwise the folder stays and
  // can be looked into.
  fs::remove_all(dir);
}

}  // namespace
