/*
 * Plays levels in a PlaySession, opens an end, pause, tutorial or objective dialogue and checks
 * what its buttons leave behind. Much of the state checked is global: the GameConstants flags and
 * the LevelsUnlocked preference, seeded through the session's callback. A click only starts the
 * move to another screen, so the tests that change screen run a few frames before asking Landed
 * which canvas is active. Rewarded videos go to ReadyAds, and the test itself reports them as
 * watched.
 */
#include "game/ui/LevelEndHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/AdMediation.h"
#include "game/services/AdsUtility.h"
#include "game/state/MyPlayerPrefs.h"
#include "game/ui/PauseHandler.h"
#include "tests/game/gameplay/PlaySession.h"

namespace {
using namespace engine;
using game::GameConstants;
using game::MyPlayerPrefs;
using testing_support::PlaySession;

// An ad service with a video always ready.
class ReadyAds : public AdMediation {
 public:
  int shows = 0;
  void Initialize(bool) override {}
  bool IsInitialized() const override { return true; }
  bool IsRewardedVideoAvailable(int) override { return true; }
  // Only counts the request. No reward follows by itself, so a test can look at the state between
  // the show and the end of the video.
  void ShowRewardedVideo(int) override { ++shows; }
  void LoadRewardedVideo(int) override {}
  std::string MoreAppsUrl() const override { return {}; }
};

enum class Screen { MainMenu, LevelSelection, Play };

// Play is the fallback, so its canvas is checked too: with none of the three active the test fails
// instead of passing as Play.
Screen Landed(const PlaySession& play) {
  if (play.Active("Canvas/LevelSelection")) return Screen::LevelSelection;
  if (play.Active("Canvas/MainMenu")) return Screen::MainMenu;
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI"));
  return Screen::Play;
}

// Each dialog button from a level's end or its pause, through the hub's reload, to the screen
// the run state chooses.
TEST(LevelEndHandler, EveryButtonEndsOnItsScreenWithItsFlags) {
  struct Case {
    const char* name;
    int level;
    bool watchVideoLevel;
    const char* dialog;  // opened before the click: "complete", "fail" or "pause"
    const char* button;
    Screen screen;
    // Next moves on by one, 4 to 5, but stays at 16 from level 16. Restart and Home keep the
    // level.
    int levelAfter;
    // Home keeps a set video flag, while Next clears it and goes to the main menu instead of the
    // level selection.
    bool takeToMm, isWatchVideoLevel;
  } cases[] = {
      {"next", 4, false, "complete", "LevelCompleteDialogue/Box/Next", Screen::LevelSelection, 5,
       false, false},
      {"next from 16", 16, false, "complete", "LevelCompleteDialogue/Box/Next",
       Screen::LevelSelection, 16, false, false},
      {"next after a video level", 6, true, "complete", "LevelCompleteDialogue/Box/Next",
       Screen::MainMenu, 7, false, false},
      {"restart after completion", 4, false, "complete", "LevelCompleteDialogue/Box/Restart",
       Screen::Play, 4, false, false},
      {"restart after failure", 4, false, "fail", "LevelFailDialogue/Box/Restart", Screen::Play, 4,
       false, false},
      {"home after failure", 4, false, "fail", "LevelFailDialogue/Box/Home", Screen::MainMenu, 4,
       false, false},
      {"home after completion", 4, true, "complete", "LevelCompleteDialogue/Box/Home",
       Screen::MainMenu, 4, false, true},
      {"restart from pause", 9, false, "pause", "PauseDialogue/Box/Restart", Screen::Play, 9, false,
       false},
      {"home from pause", 9, false, "pause", "PauseDialogue/Box/Home", Screen::MainMenu, 9, false,
       false},
      {"tutorial next", 0, false, "tutorial", "TutorialEndDialogue/Box/Next",
       Screen::LevelSelection, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaySession play(c.level, [&] {
      GameConstants::isWatchVideoLevel = c.watchVideoLevel;
      Prefs::SetInt(MyPlayerPrefs::LevelsUnlocked, 3);
    });
    play.Seconds(2.1);
    play.StartPlaying();
    const std::string dialog = c.dialog;
    if (dialog == "complete") play.ui()->ShowLevelCompleteDialogue();
    if (dialog == "fail") play.ui()->ShowLevelFailDialogue();
    if (dialog == "tutorial") play.ui()->TutuorialEnd();
    if (dialog == "pause") {
      ASSERT_TRUE(play.Click("Pause"));
    }
    // Read after the dialogue opens and before the click, so an unlock made by opening it is not
    // blamed on the button.
    const int unlocked = Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0);
    ASSERT_TRUE(play.Click(c.button));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(play.Active("Canvas/GamePlayUI/DummyLoading"));  // shown until the reload
    play.Frames(3);
    EXPECT_EQ(Landed(play), c.screen);
    EXPECT_EQ(GameConstants::currentLevel, c.levelAfter);
    EXPECT_FALSE(GameConstants::PlayLevel);
    EXPECT_FALSE(GameConstants::TakeToSs);
    EXPECT_EQ(GameConstants::takeToMm, c.takeToMm);
    EXPECT_EQ(GameConstants::isWatchVideoLevel, c.isWatchVideoLevel);
    EXPECT_EQ(Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0), unlocked);  // buttons never unlock
  }
}

TEST(LevelEndHandler, AWatchedVideoUnlocksOnlyTheFurthestLevelBelowSixteenThenActsAsNext) {
  // Level 4 with 4 unlocked opens 5. With 7 unlocked, 4 is not the furthest and nothing changes.
  // At 16 the count stays at 16.
  struct Case {
    int level, unlockedBefore, unlockedAfter;
  } cases[] = {{4, 4, 5}, {4, 7, 7}, {16, 16, 16}};
  ReadyAds ads;
  AdMediation::Install(&ads);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlaySession play(c.level,
                     [&] { Prefs::SetInt(MyPlayerPrefs::LevelsUnlocked, c.unlockedBefore); });
    play.Seconds(2.1);
    play.ui()->ShowLevelFailDialogue();
    play.Get<game::LevelEndHandler>("Canvas/GamePlayUI/LevelFailDialogue")->WatchVideoClicked();
    EXPECT_EQ(Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0),
              c.unlockedBefore);                   // not before the end
    game::AdsUtility::internalRewardedComplete();  // the service reports the video watched
    EXPECT_EQ(Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0), c.unlockedAfter);
    play.Frames(3);
    EXPECT_EQ(Landed(play), Screen::LevelSelection);
    EXPECT_EQ(GameConstants::currentLevel, c.level == 16 ? 16 : c.level + 1);
    game::AdsUtility::ResetForTests();
  }
  EXPECT_EQ(ads.shows, 3);
  // The installed service is a local of this test, so it is taken out before it goes out of scope.
  AdMediation::Install(nullptr);
}

TEST(LevelEndHandler, ObjectiveOkStartsTheTimerAndShowsTheObjectiveText) {
  PlaySession play(3);
  play.Seconds(9.5);
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/ObjectiveDialogue"));
  game::HiestHandler::ShowLevelObjective.Raise();
  ASSERT_TRUE(play.Active("Canvas/GamePlayUI/ObjectiveDialogue"));
  // The text is shown broken into short lines, word by word.
  std::string shown = play.Get<Text>("Canvas/GamePlayUI/ObjectiveDialogue/Box/Objective")->text;
  // Measures each line between breaks. For the last one find returns npos, which min turns into
  // the text's length, so it is checked too; start then passes the size and the loop ends.
  for (size_t start = 0, end; start < shown.size(); start = end + 1) {
    end = std::min(shown.find('\n', start), shown.size());
    EXPECT_LE(end - start, 36u);
  }
  // Turning the breaks back into spaces must give the whole objective, so wrapping may neither
  // drop nor split a word.
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  EXPECT_EQ(shown, play.levelHandler()->objectiveText);
  // The fill reached so far: it must stand still for a second while the dialogue is open and drop
  // within a second after OK.
  const float timer = play.ui()->timerFiller->fillAmount;
  play.Seconds(1);
  EXPECT_EQ(play.ui()->timerFiller->fillAmount, timer);  // paused until OK
  ASSERT_TRUE(play.Click("ObjectiveDialogue/Box/OK"));
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/ObjectiveDialogue"));
  EXPECT_TRUE(game::SoundManager::instance->gp->isPlaying());
  play.Seconds(1);
  EXPECT_LT(play.ui()->timerFiller->fillAmount, timer);
}

}  // namespace
