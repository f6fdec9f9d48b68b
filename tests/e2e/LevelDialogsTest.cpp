// The in-game dialogs through the binary: the objective asked for once each kind of mission has
// played its opening, objective OK, pause and resume, a level lost on time, Restart, the video
// offer on the second failure and Home. The objective dialog opens when the
// level's mission has played its opening scene. Each run plays as a returning player: consent
// answered and the first-start award taken, so nothing covers the dialogs. The training is played
// through its lessons to its end dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/city/LevelTable.h"
#include "engine/core/Strings.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {
using nlohmann::json;
using testing_support::RunBinary;
using testing_support::TempDir;

// Compares whole paths, so an active child does not count as its parent, nor the other way round.
bool Has(const json& list, const std::string& path) {
  return std::find(list.begin(), list.end(), path) != list.end();
}

// The exit code and the error output are handed back unchecked. The tests assert on the code and
// print the log as the reason when a run fails.
struct PlayRun {
  int exitCode;
  std::string log;
  std::vector<json> dumps;
};

// Runs the binary once and gathers its numbered dumps. Pass a fresh folder for each run: files
// left by a longer earlier run would be read as further dumps of this one.
PlayRun Play(TempDir& dir, int level, const std::string& script) {
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the binary starts.
  std::ofstream(dir / "s.txt") << script;
  auto r = RunBinary({"--headless", "--level", std::to_string(level), "--data-dir",
                      (dir / "data").string(), "--script", (dir / "s.txt").string(), "--dump",
                      (dir / "d.json").string()});
  PlayRun run{r.exitCode, r.stderrText, {}};
  // Files count from 1 and the vector from 0, so d.1.json becomes dumps[0]. The first number that
  // cannot be opened ends the list, and the tests check its length before they index further.
  for (int n = 1;; ++n) {
    std::ifstream in(dir / ("d." + std::to_string(n) + ".json"));
    if (!in) break;
    run.dumps.push_back(json::parse(in));
  }
  return run;
}

// Script lines that end in a line break, so that further commands can be appended directly.
const char* const kReturningPlayer = "pref ConsentValue int 2\npref playingForTheFirstTime int 1\n";
// This also takes a dump. In a script that begins with it, dumps[0] shows the objective dialog and
// the test's own first dump is dumps[1].
const char* const kOpening = "wait 40\ndump\n";  // long enough for any opening scene

// One run per kind of mission, sampled once a second. The first dump with the objective dialog
// splits the run: the dumps before it are checked as the opening, that one as the state handed to
// the player.
TEST(LevelDialogsBinary, EachKindOfMissionFilmsItsOpeningThenAsksForTheObjective) {
  struct Case {
    int level;
    std::string camera;  // the opening's cut-scene camera; none in the tutorial
    std::string pickUp;  // the pick-up spot the opening reveals, in rescues
    bool cityHidden;     // pedestrians and traffic hidden while the camera films
  } cases[] = {
      {1, "LevelHandler/Level1/Mission/CutSceneCam", "LevelHandler/Level1/Mission/PickUpSpot",
       false},
      {3, "LevelHandler/Level3/Mission/CutSceneCam", "", false},
      {5, "LevelHandler/Level5/Mission/CutSceneCam", "LevelHandler/Level5/Mission/PickUpSpot",
       false},
      {17, "LevelHandler/Level17/Mission/CutScene/CutSceneCam", "", true},
      {0, "", "", false},
  };
  const char* const city[] = {"Environment/Pedestrians", "Environment/TrafficCars"};
  constexpr int kSeconds = 30;
  std::string script = kReturningPlayer;
  // Dump i is taken after i + 1 seconds, so the opening's length need not be known, only that it
  // ends within these 30 s.
  for (int i = 0; i < kSeconds; ++i) script += "wait 1\ndump\n";
  const std::string objective = "Canvas/GamePlayUI/ObjectiveDialogue";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TempDir dir;
    const PlayRun run = Play(dir, c.level, script);
    // A fatal failure leaves the whole test, so the levels after it are not run. The trace above
    // names the level that failed.
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), static_cast<size_t>(kSeconds));
    const content::LevelRecord& record = content::LevelTable::Shipped().At(c.level);
    // Index of the first dump with the dialog. It equals the number of dumps when the dialog never
    // showed, which is what the tutorial case expects and the others reject.
    size_t open = 0;
    while (open < run.dumps.size() && !Has(run.dumps[open]["active"], objective)) ++open;

    if (c.camera.empty()) {  // the tutorial teaches with its own lessons instead
      EXPECT_EQ(open, run.dumps.size());
      const json& last = run.dumps.back();
      EXPECT_TRUE(Has(last["active"], "Canvas/GamePlayUI/TutorialUI/Heading/Lesson"));
      EXPECT_TRUE(Has(last["active"], "Canvas/GamePlayUI/Joystick"));
      continue;
    }
    ASSERT_LT(open, run.dumps.size()) << "the objective never opened";
    // The city checks below run only for dumps that caught the camera. Without this flag an
    // opening that never used its camera would pass unnoticed.
    bool filmed = false;
    for (size_t i = 0; i < open; ++i) {
      const json& active = run.dumps[i]["active"];
      // The pick-up spot may not show in any dump before the dialog. Cases without one have an
      // empty path and skip this.
      EXPECT_FALSE(!c.pickUp.empty() && Has(active, c.pickUp)) << i;
      if (!Has(active, c.camera)) continue;
      filmed = true;
      // Both groups must be in the same state: active for the openings that film a living city,
      // inactive for level 17.
      for (const char* life : city) EXPECT_EQ(Has(active, life), !c.cityHidden) << life << i;
    }
    EXPECT_TRUE(filmed);
    // By the time the dialog opens the cut-scene must be undone: its camera off and the
    // pedestrians and traffic back, also where they were hidden.
    const json& d = run.dumps[open];
    EXPECT_FALSE(Has(d["active"], c.camera));
    for (const char* life : city) EXPECT_TRUE(Has(d["active"], life)) << life;
    if (!c.pickUp.empty()) {
      EXPECT_TRUE(Has(d["active"], c.pickUp));
      EXPECT_FALSE(d["gameplay"]["pickingUpPosition"].is_null());
    }
    // The dialog's text can hold line breaks where the string table has spaces, so they are evened
    // out before the comparison.
    std::string text = d["texts"][objective + "/Box/Objective"];
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_EQ(text, engine::Strings::Get(record.objectiveText));
    EXPECT_TRUE(d["gameplay"]["hud"]["isGamePaused"]);
    EXPECT_EQ(d["gameplay"]["hud"]["isShootingLevel"], record.isShootingLevel);
    EXPECT_EQ(d["gameplay"]["hud"]["isRescueLevel"], record.isRescueLevel);
    EXPECT_EQ(d["gameplay"]["weaponsShown"], record.isShootingLevel || record.isDualLevel);
    const int toKill = d["gameplay"]["totalEnemiesToKill"];
    // A level with waves draws its size from a range whose upper end is excluded: a minimum of 3
    // and a maximum of 5 allow 3 or 4. With no minimum the count is fixed by the record.
    if (record.minimumEnemiesToSpawn > 0) {  // the first wave is on its way
      EXPECT_GE(toKill, record.minimumEnemiesToSpawn);
      EXPECT_LT(toKill, record.maximumEnemiesToSpawn);
    } else {
      EXPECT_EQ(toKill, record.criminalCount);
    }
    // Built from the number in the same dump, so the check holds whatever size was drawn: 4
    // enemies give "0/4".
    EXPECT_EQ(d["gameplay"]["hud"]["enemyCounter"], "0/" + std::to_string(toKill));
    // Nothing plays on until the player closes the dialog.
    EXPECT_TRUE(Has(run.dumps.back()["active"], objective));
  }
}

TEST(LevelDialogsBinary, PauseFreezesTheTimerAndResumeOrHomeLeaveIt) {
  TempDir dir;
  // The dumps in order: the objective, 2 s of play, 3 s into the pause, 1 s after Resume, and 1 s
  // after Home from a second pause.
  PlayRun run =
      Play(dir, 3,
           std::string(kReturningPlayer) + kOpening +
               "click *ObjectiveDialogue/Box/OK\nwait 2\ndump\nclick Canvas/GamePlayUI/Pause\nwait "
               "3\ndump\n"
               "click *PauseDialogue/Box/Resume\nwait 1\ndump\nclick Canvas/GamePlayUI/Pause\n"
               "click *PauseDialogue/Box/Home\nwait 1\ndump\n");
  // The first dump is looked at before the exit code, so a run that ended early still tells
  // whether the dialog its next click needs was open.
  ASSERT_FALSE(run.dumps.empty()) << run.log;
  EXPECT_TRUE(Has(run.dumps[0]["active"], "Canvas/GamePlayUI/ObjectiveDialogue"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 5u);
  const json &playing = run.dumps[1], &paused = run.dumps[2], &resumed = run.dumps[3],
             &home = run.dumps[4];
  EXPECT_FALSE(playing["gameplay"]["hud"]["isGamePaused"]);
  EXPECT_TRUE(Has(playing["active"], "Canvas/GamePlayUI/Fire"));
  EXPECT_FALSE(Has(playing["active"], "Canvas/GamePlayUI/PickUp"));
  const std::string timer = "Canvas/GamePlayUI/Timer/Fill";
  EXPECT_LT(playing["fills"][timer].get<double>(), 1.0);
  // Pausing slows time almost to a stop instead of setting it to zero. Three seconds at this scale
  // amount to 0.00003 s.
  EXPECT_NEAR(paused["timeScale"].get<double>(), 0.00001, 1e-9);
  EXPECT_TRUE(Has(paused["active"], "Canvas/GamePlayUI/PauseDialogue"));
  // Level 3 is lost within 205 s of play in the time-out test below, so 3 s of an evenly running
  // timer would move the bar by about 0.015, far beyond this tolerance.
  EXPECT_NEAR(paused["fills"][timer].get<double>(), playing["fills"][timer].get<double>(), 1e-4);
  EXPECT_EQ(resumed["timeScale"], 1.0);
  EXPECT_FALSE(Has(resumed["active"], "Canvas/GamePlayUI/PauseDialogue"));
  EXPECT_FALSE(Has(resumed["active"], "Canvas/GamePlayUI/Crosshair"));
  EXPECT_FALSE(Has(resumed["active"], "Canvas/GamePlayUI/TargetLocked"));
  EXPECT_TRUE(Has(home["active"], "Canvas/MainMenu"));
  EXPECT_EQ(home["run"]["PlayLevel"], false);
  // Leaving the level must drop its subscriptions, here down to the last one.
  EXPECT_EQ(home["gameplay"]["subscriptions"], 0);
}

TEST(LevelDialogsBinary, TheBackKeyAnswersTheDialogInFrontAndPausesPlay) {
  TempDir dir;
  // One key, with its meaning set by what is in front: it closes the objective, pauses, then
  // resumes. The fourth press pauses again only to reach Restart, and the fifth falls into the
  // loading that follows.
  PlayRun run = Play(dir, 3,
                     std::string(kReturningPlayer) + kOpening +
                         "back\nwait 1\ndump\nback\nwait 1\ndump\nback\nwait 1\ndump\n"
                         "back\nwait 0.5\nclick *PauseDialogue/Box/Restart\nwait 1\nback\n"
                         "wait 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 5u) << run.log;
  const std::string pause = "Canvas/GamePlayUI/PauseDialogue";
  const json &playing = run.dumps[1], &paused = run.dumps[2], &resumed = run.dumps[3],
             &loading = run.dumps[4];
  EXPECT_TRUE(Has(run.dumps[0]["active"], "Canvas/GamePlayUI/ObjectiveDialogue"));
  EXPECT_FALSE(Has(playing["active"], "Canvas/GamePlayUI/ObjectiveDialogue")) << "back is its OK";
  EXPECT_FALSE(playing["gameplay"]["hud"]["isGamePaused"]);
  EXPECT_TRUE(Has(paused["active"], pause));
  EXPECT_NEAR(paused["timeScale"].get<double>(), 0.00001, 1e-9);
  EXPECT_FALSE(Has(resumed["active"], pause)) << "back is its Resume";
  EXPECT_EQ(resumed["timeScale"], 1.0);
  EXPECT_FALSE(resumed["gameplay"]["hud"]["isGamePaused"]);
  // While the next play loads, behind no dialog and without controls, back does nothing.
  EXPECT_FALSE(Has(loading["active"], pause));
  // Still the play scene, so the last press did not lead out to the menu either.
  EXPECT_EQ(loading["scene"], "GamePlay");
}

TEST(LevelDialogsBinary, ARobotBattleHoldsFireWhileTheObjectiveIsReadThenCountsItsWave) {
  TempDir dir;
  // The first wave is out before the objective opens; a slow reader keeps it open 30 s more.
  PlayRun run = Play(dir, 17,
                     std::string(kReturningPlayer) + kOpening +
                         "wait 30\ndump\nclick *ObjectiveDialogue/Box/OK\nwait 1\ndump\n"
                         "wait 20\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 4u) << run.log;
  const std::string wave = "Canvas/GamePlayUI/WaveCounter/Text";
  // Both dumps get the same checks. The second one matters most, since 30 s more is ample time for
  // a shot to land if fire were not held.
  for (int n : {0, 1}) {
    SCOPED_TRACE(n);
    const json& reading = run.dumps[static_cast<size_t>(n)];
    EXPECT_TRUE(Has(reading["active"], "Canvas/GamePlayUI/ObjectiveDialogue"));
    EXPECT_TRUE(reading["run"]["isReadingObjective"]);
    EXPECT_EQ(reading["robot"]["health"], 1.0) << "no shot lands while the objective is read";
    // The counter must have no text at all before play starts, so the key itself has to be absent.
    EXPECT_FALSE(reading["texts"].contains(wave));
  }
  const json &started = run.dumps[2], &fought = run.dumps[3];
  // The wave's size is read from the dump whose text is checked, so the test does not depend on a
  // particular number.
  const int size = started["gameplay"]["totalEnemiesToKill"];
  EXPECT_EQ(started["texts"][wave], "WAVE 1   0/" + std::to_string(size));
  EXPECT_FALSE(started["run"]["isReadingObjective"]);
  EXPECT_LT(fought["robot"]["health"].get<double>(), 1.0) << "the wave fires once play is on";
}

TEST(LevelDialogsBinary, TheHudAnswersFlightAndTheRocketsReload) {
  TempDir dir;
  // The rocket is fired just before take-off, so one run times both. The first dump after that
  // comes 3.5 s after the shot, the second 7 s later, at 10.5 s.
  PlayRun run =
      Play(dir, 3,
           std::string(kReturningPlayer) + kOpening +
               "click *ObjectiveDialogue/Box/OK\nwait 1\nclick Canvas/GamePlayUI/Rocket\n"
               "click Canvas/GamePlayUI/Fly\nwait 3.5\ndump\nclick Canvas/GamePlayUI/Fly\n"
               "wait 7\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 3u) << run.log;
  const std::string hud = "Canvas/GamePlayUI/";
  const json &flying = run.dumps[1], &landed = run.dumps[2];
  EXPECT_TRUE(flying["gameplay"]["hud"]["isFlying"]);
  EXPECT_EQ(flying["texts"][hud + "Fly/Text"], "LAND");
  // The bar shows the share of the reload still to go: 3.5 s into 10 s leaves 1 - 0.35 = 0.65. The
  // tolerance of 0.02 allows 0.2 s of drift.
  EXPECT_NEAR(flying["fills"][hud + "Rocket/Cooldown"].get<double>(), 0.65, 0.02);
  // 6.5 s are left at this point, and the count shows 7.
  EXPECT_EQ(flying["texts"][hud + "Rocket/Cooldown/Seconds"], "7");
  EXPECT_FALSE(Has(flying["active"], hud + "Rocket/Icon")) << "the count stands in its place";
  EXPECT_TRUE(Has(flying["active"], hud + "Rocket/Text")) << "the label still reads";
  EXPECT_FALSE(flying["gameplay"]["hud"]["rocketButtonUsable"]);
  EXPECT_FALSE(landed["gameplay"]["hud"]["isFlying"]);
  EXPECT_EQ(landed["texts"][hud + "Fly/Text"], "FLY");
  // After 10.5 s the reload is over. The bar then has no fill entry, so its absence is checked and
  // not a value of zero.
  EXPECT_FALSE(landed["fills"].contains(hud + "Rocket/Cooldown")) << "reloaded";
  EXPECT_TRUE(Has(landed["active"], hud + "Rocket/Icon"));
  EXPECT_TRUE(landed["gameplay"]["hud"]["rocketButtonUsable"]);
}

TEST(LevelDialogsBinary, TimeRunsOutTwiceThenTheVideoOfferShowsAndRestartAndHomeRoute) {
  TempDir dir;
  // One lost play: wait out the opening, accept the objective, then do nothing until the time is
  // gone. It takes two dumps, so its second use fills dumps[3] and dumps[4].
  const std::string lose =
      std::string(kOpening) + "click *ObjectiveDialogue/Box/OK\nwait 205\ndump\n";
  PlayRun run = Play(dir, 3,
                     kReturningPlayer + ("pref LevelsUnlocked int 3\n" + lose) +
                         "wait 2.5\ndump\nclick *LevelFailDialogue/Box/Restart\n" + lose +
                         "click *LevelFailDialogue/Box/Home\nwait 1\ndump\n");
  ASSERT_FALSE(run.dumps.empty()) << run.log;
  EXPECT_TRUE(Has(run.dumps[0]["active"], "Canvas/GamePlayUI/ObjectiveDialogue"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 6u);
  // dumps[3] is left out: it is the opening of the second play.
  const json &failed = run.dumps[1], &reason = run.dumps[2], &again = run.dumps[4],
             &home = run.dumps[5];
  EXPECT_TRUE(Has(failed["active"], "Canvas/GamePlayUI/LevelFailDialogue"));
  EXPECT_FALSE(Has(failed["active"], "Canvas/GamePlayUI/LevelFailDialogue/Box/WatchVideo"));
  EXPECT_EQ(failed["run"]["reasonOfFailure"], 0);
  // Looked for in the dump taken 2.5 s after the first one with the fail dialog, which gives the
  // dialog time to bring up its reason.
  EXPECT_TRUE(Has(reason["active"], "Canvas/GamePlayUI/LevelFailDialogue/Box/TimeUp"));
  EXPECT_TRUE(Has(again["active"], "Canvas/GamePlayUI/LevelFailDialogue/Box/WatchVideo"));
  // The count has to survive Restart, since the second failure is what brings up the video offer
  // that was absent after the first.
  EXPECT_EQ(again["run"]["levelFailCount"], 2);
  EXPECT_EQ(again["run"]["currentLevel"], 3);
  EXPECT_TRUE(Has(home["active"], "Canvas/MainMenu"));
  int failures = 0;
  // The event's name carries 4 although the run's current level is 3. Exactly two are expected, so
  // a failure reported twice would show up here as well as one not reported.
  for (auto& e : home["events"]) failures += e["name"] == "level_failed_4";
  EXPECT_EQ(failures, 2);
}

// The training played as a player would: the lesson's fly button takes the robot off with the
// drag hint on screen, the map lesson shows the HUD's map with the second marker on it, and the
// last press lands the robot before the training-complete dialog.
TEST(LevelDialogsBinary, TheTrainingsFlyButtonTakesOffTheMapLessonShowsTheMapAndTheLastPressLands) {
  // The same button takes off and lands. The press after the second marker is the one that lands.
  const std::string fly = "click Canvas/GamePlayUI/TutorialUI/FlyButton\n";
  TempDir dir;
  std::ostringstream script;
  // The waits follow the lessons' timing and build on each other: the first press comes at 12 +
  // 4.2 + 6.5 + 11 = 33.7 s. Changing one wait shifts the steps after it. An axis is set back to 0
  // after each stretch so that the robot stops before the next step.
  script << "pref ConsentValue int 2\npref playingForTheFirstTime int 1\n"
            // Walk to the first marker, then wait out the second fade and the touch-pad lesson.
            "wait 12\naxis Horizontal 1\nwait 4.2\naxis Horizontal 0\naxis Vertical 1\nwait 6.5\n"
            "axis Vertical 0\nwait 11\n"
         << fly
         << "wait 3\ndump\n"    // 1: in the air
            "wait 9.5\ndump\n"  // 2: the map lesson
            // Fly across to the second marker.
            "axis Horizontal -1\nwait 1.5\naxis Horizontal 0\naxis Vertical 1\nwait 3\n"
            "axis Vertical 0\ndump\n"               // 3: at the second marker
         << fly << "wait 2\ndump\nwait 4\ndump\n";  // 4: landed, 5: training complete
  const PlayRun run = Play(dir, 0, script.str());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 5u);
  const std::vector<json>& d = run.dumps;
  const std::string hud = "Canvas/GamePlayUI/";
  // Three signs of flight are checked together: the motion state, no contact with the ground, and
  // a height that a robot standing on the street would not have.
  EXPECT_EQ(d[0]["robot"]["motionState"], "Fly");
  EXPECT_FALSE(d[0]["robot"]["grounded"].get<bool>());
  EXPECT_GT(d[0]["robot"]["position"][1].get<float>(), 1.5f);
  for (const char* part : {"TouchHint", "TouchHint/TouchArrows", "TouchHint/Fingertip"})
    EXPECT_TRUE(Has(d[0]["active"], hud + "TutorialUI/" + part))
        << part << ": the turning lesson shows where and which way to drag";

  EXPECT_EQ(d[1]["robot"]["motionState"], "Fly");
  // This dump comes 12.5 s after take-off, with the robot still in the air, as flying to the
  // second marker requires.
  EXPECT_TRUE(Has(d[1]["active"], hud + "Map")) << d[1]["active"];
  EXPECT_TRUE(Has(d[1]["active"], hud + "Map/Marker")) << "the second marker is on the map";

  // The label has changed to what the next press will do, and the map of the lesson before is gone
  // again.
  EXPECT_EQ(d[2]["texts"][hud + "TutorialUI/FlyButton/Text"], "LAND");
  EXPECT_FALSE(Has(d[2]["active"], hud + "Map"));
  // 2 s after the press the robot stands on the ground. The end dialog is looked for only in the
  // dump 4 s later, which keeps landing and completion apart.
  EXPECT_EQ(d[3]["robot"]["motionState"], "Base");
  EXPECT_TRUE(d[3]["robot"]["grounded"].get<bool>());
  EXPECT_TRUE(Has(d[4]["active"], hud + "TutorialEndDialogue"));
}

}  // namespace
