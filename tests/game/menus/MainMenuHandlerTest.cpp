/*
 * Clicks through the main menu in a restarted "GamePlay" and reads back the panels, saved
 * preferences, music and log. No web page is opened under the fixture, so links are judged by the
 * address written to the log. The saved RateIt counter serves as a probe: it rises by one each
 * time the menu's start runs, which shows whether a Back button really started the menu again.
 * Tests that replace service or ad settings do so for the whole process and reset them at the end.
 */
#include "game/menus/MainMenuHandler.h"

#include "engine/input/Input.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Slider.h"
#include "game/menus/settings.h"
#include "game/services/AdsUtility.h"
#include "tests/game/menus/FrontEndWorld.h"

namespace {
using namespace engine;
using testing_support::FrontEndWorld;

using MainMenu = FrontEndWorld;

// An unset RateIt reads as 1 and each start adds one. The third start finds 3, shows the reminder
// and leaves 4; the sixth finds 6 and leaves 7. The ninth finds 9 but stays quiet, because "Never"
// was answered on the sixth.
TEST_F(MainMenu, RateUsReminderComesEveryThirdStartUntilTheAnswerIsNeverOrRate) {
  struct Step {
    const char* answer;  // on the reminder, when it shows
    bool shown;
    int rateItAfter;
  };
  // Starts 1..9: "NotNow" keeps the reminder coming, "Never" ends it, while the count goes on.
  const Step steps[] = {{"", false, 2}, {"", false, 3}, {"NotNow", true, 4},
                        {"", false, 5}, {"", false, 6}, {"Never", true, 7},
                        {"", false, 8}, {"", false, 9}, {"", false, 10}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.rateItAfter);
    Start();
    EXPECT_EQ(On("Canvas/MainMenu/RateUsDialog"), s.shown);
    EXPECT_EQ(Prefs::GetInt("RateIt", 1), s.rateItAfter);
    EXPECT_TRUE(game::SoundManager::instance->mm->isPlaying());
    // An empty answer marks a start without a reminder, so there is no dialog to click.
    if (!*s.answer) continue;
    ASSERT_TRUE(Click(std::string("Canvas/MainMenu/RateUsDialog/Window/") + s.answer));
    EXPECT_FALSE(On("Canvas/MainMenu/RateUsDialog"));
    // "NotNow" must leave RateUs at 0, or the reminder due on the sixth start would not come.
    EXPECT_EQ(Prefs::GetInt("RateUs", 0), std::string(s.answer) == "Never" ? 1 : 0);
  }
}

TEST_F(MainMenu, RatingFromTheDialogOrTheSettingsEndsTheReminders) {
  for (const char* rate : {"Canvas/MainMenu/RateUsDialog/Window/RateNow",
                           "Canvas/MainMenu/SettingsPanel/Window/RateUs"}) {
    SCOPED_TRACE(rate);
    // The first pass saves RateUs as 1, which would keep the second pass from ever seeing the
    // reminder.
    Prefs::DeleteAll();
    // A count of 3 makes the very next start a reminder start, without two idle ones before it.
    Prefs::SetInt("RateIt", 3);
    Start();
    ASSERT_TRUE(On("Canvas/MainMenu/RateUsDialog"));
    // The settings route first puts the reminder off with "NotNow", which saves no answer, so the
    // RateUs value checked below must come from the settings button.
    if (std::string(rate).find("Settings") != std::string::npos) {
      ASSERT_TRUE(Click("Canvas/MainMenu/RateUsDialog/Window/NotNow"));
      ASSERT_TRUE(Click("Canvas/MainMenu/Settings"));
    }
    LogCapture log;
    ASSERT_TRUE(Click(rate));
    EXPECT_TRUE(log.Contains("apps.vexa.example.com/details")) << "the store page is opened";
    EXPECT_EQ(Prefs::GetInt("RateUs", 0), 1);
    // The next multiple of three: a reminder would be due on this start if the rating had not
    // ended them.
    Prefs::SetInt("RateIt", 6);
    Start();
    EXPECT_FALSE(On("Canvas/MainMenu/RateUsDialog"));
  }
}

TEST_F(MainMenu, HoldingTheBackKeyForTwoAndAHalfSecondsAsksForTheExitDialogThreeTimes) {
  Start();
  // Count the native utility's calls instead of showing its dialog.
  int asked = 0;
  // The handler captures the local counter by reference, so it has to be unregistered before the
  // test returns.
  int id = NativeBridge::Register(game::AdsUtility::fullClassName, "showExitDialog",
                                  [&](const std::vector<std::string>&) { ++asked; });
  Input::PressKey("Escape");
  Seconds(2.5);
  Input::ReleaseKey("Escape");
  // Two more seconds with the key up show that the asking stops with the release and the total
  // stays at three.
  Seconds(2);
  EXPECT_EQ(asked, 3);
  Input::TapKey("Escape");
  Frames(2);
  EXPECT_EQ(asked, 4) << "a press after the window is answered again";
  NativeBridge::Unregister(id);
}

TEST_F(MainMenu, PlayOpensLevelSelectionWithItsMusic) {
  Start();
  ASSERT_TRUE(Click("Canvas/MainMenu/Play"));
  EXPECT_TRUE(ClickSounded());
  EXPECT_FALSE(On("Canvas/MainMenu"));
  EXPECT_TRUE(On("Canvas/LevelSelection"));
  EXPECT_TRUE(On("SelectionCamera"));
  // The menu music has to stop as the selection music starts, or both would play over each other.
  EXPECT_FALSE(game::SoundManager::instance->mm->isPlaying());
  EXPECT_TRUE(game::SoundManager::instance->ss->isPlaying());
}

TEST_F(MainMenu, SettingsSlidersShowAndSetTheVolumes) {
  // Saved before the start so that the slider has a stored value to show. The effects volume is
  // left unsaved, and its slider shows the default of 0.8.
  Prefs::SetFloat("musicValue", 0.25f);
  Start();
  ASSERT_TRUE(Click("Canvas/MainMenu/Settings"));
  auto& music = Get<Slider>("Canvas/MainMenu/SettingsPanel/Window/MusicSlider");
  auto& sound = Get<Slider>("Canvas/MainMenu/SettingsPanel/Window/SoundSlider");
  EXPECT_FLOAT_EQ(music.value(), 0.25f);
  EXPECT_FLOAT_EQ(sound.value(), 0.8f);
  // Setting the slider from code notifies its listeners as a player's drag would, which is how the
  // new value reaches Prefs and the sound manager.
  music.SetValue(0.6f);
  sound.SetValue(0.1f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("musicValue", 0), 0.6f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("fxValue", 0), 0.1f);
  EXPECT_FLOAT_EQ(game::SoundManager::instance->mm->volume, 0.6f)
      << "the menu music follows at once";
}

TEST_F(MainMenu, BackFromSettingsOrAboutReloadsOntoTheMainMenuWithItsStartRunningAgain) {
  for (const char* open : {"Settings", "About"}) {
    SCOPED_TRACE(open);
    Start();
    // Read after Start, which has itself raised the count. From fresh progress the first pass goes
    // from 1 to 2 on the start and to 3 on Back. The second start therefore finds 3 and shows the
    // reminder as well, which does not matter here because Click presses the button directly
    // rather than a point on the window.
    const int rateIt = Prefs::GetInt("RateIt", 1);
    ASSERT_TRUE(Click(std::string("Canvas/MainMenu/") + open));
    const std::string panel = std::string("Canvas/MainMenu/") + open + "Panel";
    ASSERT_TRUE(On(panel));
    ASSERT_TRUE(Click(panel + "/Window/Back"));
    EXPECT_TRUE(On("Canvas/MainMenu"));
    EXPECT_FALSE(On(panel));
    EXPECT_EQ(Prefs::GetInt("RateIt", 1), rateIt + 1);
  }
}

TEST_F(MainMenu, LinksOpenTheirConfiguredPages) {
  // Each page gets its own address, so a button wired to the wrong entry fails. The social pages
  // are picked by position: the first belongs to Fb and the fourth to Tw.
  ServiceSettings::Set(
      {{"makerStorePage", "https://store.test/maker"},
       {"socialPages",
        {"https://a.test/1", "https://a.test/2", "https://a.test/3", "https://a.test/4"}},
       {"privacyLink", "https://a.test/privacy"},
       {"adStandIn", {{"moreAppsUrl", "https://a.test/more"}}}});
  Start();
  const struct {
    const char* button;
    const char* page;
  } links[] = {{"Canvas/MainMenu/MoreGames", "https://store.test/maker"},
               {"Canvas/MainMenu/AboutPanel/Window/Fb", "https://a.test/1"},
               {"Canvas/MainMenu/AboutPanel/Window/Tw", "https://a.test/4"},
               {"Canvas/MainMenu/AboutPanel/Window/MoreApps", "https://a.test/more"},
               {"Canvas/MainMenu/AboutPanel/Window/PrivacyPolicy", "https://a.test/privacy"}};
  ASSERT_TRUE(Click("Canvas/MainMenu/About"));
  for (const auto& link : links) {
    // A new capture for each link, so an address logged by an earlier button cannot satisfy a
    // later check.
    LogCapture log;
    ASSERT_TRUE(Click(link.button)) << link.button;
    EXPECT_TRUE(log.Contains(link.page)) << link.button;
  }
  // Emptied with no restart in between, which shows that the buttons look their address up at the
  // click.
  ServiceSettings::Set(nlohmann::json::object());
  LogCapture log;
  ASSERT_TRUE(Click("Canvas/MainMenu/AboutPanel/Window/Yt"));
  // The position in the path counts from zero, so 1 is the second social page. A missing address
  // is reported in the log instead of opening anything.
  EXPECT_TRUE(log.Contains("No address is set for /socialPages/1"));
}

TEST_F(MainMenu, MoreAppsOpensTheAdServicesAddressOrElseTheSettingsOne) {
  ServiceSettings::Set({{"adStandIn", {{"moreAppsUrl", "https://settings.test/more"}}}});
  LocalAdMediation& ads = LocalAdMediation::StandIn();
  // A copy, not a reference, because Configure changes the settings that it is taken from.
  const AdStandInSettings before = ads.settings();
  // A non-empty address from the ad service wins over the settings; an empty one counts as none
  // and falls back to them.
  const struct {
    const char* service;  // what the ad service gives
    const char* opened;
  } cases[] = {{"https://ads.test/more", "https://ads.test/more"},
               {"", "https://settings.test/more"}};
  Start();
  ASSERT_TRUE(Click("Canvas/MainMenu/About"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.service);
    // Starts from the original settings so that only the address differs between the cases.
    AdStandInSettings given = before;
    given.moreAppsUrl = c.service;
    ads.Configure(given);
    LogCapture log;
    ASSERT_TRUE(Click("Canvas/MainMenu/AboutPanel/Window/MoreApps"));
    EXPECT_TRUE(log.Contains(std::string("URL opener: would open ") + c.opened));
  }
  ads.Configure(before);
  ServiceSettings::Set(nlohmann::json::object());
}

}  // namespace
