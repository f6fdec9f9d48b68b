/*
 * Plays the real scene through a PlaySession and checks that the hub passes game events on to the
 * HUD, robot, camera, sounds and mission handlers. A test raises a static event or presses a HUD
 * button, then reads the outcome: at once where the handler acts within Raise, or after stepping
 * frames or seconds where a delay is part of the behaviour. Many tests first play 2.1 s, because
 * the level announces its type, pick-up spot and enemy target at 2 s and would otherwise overwrite
 * what the test sets. Events, time scale and GameConstants are static, so they are shared by
 * whatever runs in the process.
 */
#include "game/gameplay/GamePlayManager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include "engine/core/Event.h"
#include "game/combat/CharacterDamage.h"
#include "game/combat/HomingMissile_Launcher.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/missions/DropPerson.h"
#include "game/missions/HiestHandler.h"
#include "game/missions/PersonSwitchingHandler.h"
#include "game/missions/RobotBattleHandler.h"
#include "game/missions/TriosLevelHandler.h"
#include "game/robot/ShakeCamera.h"
#include "tests/game/gameplay/PlaySession.h"
#include "tests/game/missions/MissionTestKit.h"

namespace {
using namespace engine;
using game::GameConstants;
using game::GamePlayManager;
using game::GpUiManager;
using game::SoundManager;
using testing_support::PlaySession;

// Kept at file scope because CountStale takes no argument through which a test could pass its own
// counter. Nothing resets it.
int staleCalls = 0;
void CountStale() {
  ++staleCalls;
}

// The result is used unchecked by the callers, so the level must exist in the scene: level 7 looks
// up "LevelHandler/Level7".
GameObject* LevelGroup(const PlaySession& play, int level) {
  return play.Object("LevelHandler/Level" + std::to_string(level));
}

// The count is read before, during and after a session. The first zero matters as much as the
// last: a subscription left over from an earlier test would show there instead of distorting the
// 51.
TEST(GamePlayManager, HasItsFiftyOneSubscriptionsWhileEnabledAndNoneAfterAReload) {
  EXPECT_EQ(GamePlayManager::SubscriptionCount(), 0);
  PlaySession play(3);
  EXPECT_EQ(GamePlayManager::SubscriptionCount(), 51);
  SceneManager::LoadScene("GamePlay");  // Home: no flags, the main menu opens
  play.Frames(2);
  EXPECT_TRUE(play.Active("Canvas/MainMenu"));
  EXPECT_EQ(GamePlayManager::SubscriptionCount(), 0);
  // Nothing left behind is called: the events fall silent and report no stale handler.
  const auto previous = EventDiagnostics::onStaleHandler;
  // The hook is static, so the previous one is put back before the check. The three raises come
  // from three different classes, one of them with an argument, to cover more than one kind of
  // subscription.
  EventDiagnostics::onStaleHandler = CountStale;
  game::CharacterDamage::EnemyKilled.Raise();
  game::LevelHandler::SetLevelType.Raise(1);
  GpUiManager::OnRobotDied.Raise();
  EventDiagnostics::onStaleHandler = previous;
  EXPECT_EQ(staleCalls, 0);
}

// Each wait ends 0.1 s after a step of the level's timetable: 2.1 s for type, pick-up spot and
// target, 9.1 s for the weapons and the level's objects, 11.1 s for placing the robot.
TEST(GamePlayManager, SetUpEventsReachTheHudAndTheRobot) {
  PlaySession play(7);
  play.Seconds(2.1);
  GamePlayManager& hub = *play.hub();
  // Type 3 is a fight followed by a rescue, which is why the level has both an enemy target and a
  // pick-up spot and the HUD is marked dual.
  EXPECT_EQ(hub.currentLevelType, 3);
  EXPECT_EQ(hub.totalEnemiesToKill, 5);
  // Addresses are compared: the hub must hold the transform of this level's own object, not merely
  // one at the same place.
  EXPECT_EQ(hub.pickingUpPosition,
            &play.Object("LevelHandler/Level7/PickingPosition")->transform());
  EXPECT_TRUE(play.ui()->isDualLevel);
  EXPECT_EQ(play.ui()->criminalCount->text, "0/5");
  play.Seconds(7);
  EXPECT_TRUE(play.health()->weaponsShown);
  EXPECT_TRUE(play.Active("LevelHandler/Level7"));
  play.Seconds(2);
  const Vector3 start = play.Object("LevelHandler/Level7/StartPosition")->transform().position();
  EXPECT_LT(Vec3::Distance(play.Object("RobotHero")->transform().position(), start), 1e-3f);
}

TEST(GamePlayManager, RobotButtonsActThroughTheHub) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  game::HeroCtrl& robot = *play.robot();
  ASSERT_TRUE(play.Click("Fly"));
  play.Seconds(0.2);  // the take-off settles and reports
  EXPECT_TRUE(robot.PlayerState());
  EXPECT_TRUE(play.ui()->isFlying);
  ASSERT_TRUE(play.Click("Fly"));
  play.Seconds(0.2);
  EXPECT_FALSE(play.ui()->isFlying);
  // Called on the robot itself, with no button pressed, so the HUD can learn of this flight only
  // from the robot's own report.
  robot.StartFlying();  // the robot finishes a take-off of its own
  play.Seconds(0.2);
  EXPECT_TRUE(play.ui()->isFlying);

  // The click sets doCombat before it returns, and the 0.12 s wait ends just after the pulse does.
  // A shorter wait would still find it set.
  ASSERT_TRUE(play.Click("Equip"));
  EXPECT_TRUE(robot.doCombat);
  play.Seconds(0.12);
  EXPECT_FALSE(robot.doCombat);  // a 0.1 s pulse

  play.ui()->BoostActiveButtonPressed();
  EXPECT_EQ(robot.flySpeed, 20);
  play.ui()->BoostDeActiveButtonPressed();
  EXPECT_EQ(robot.flySpeed, 7.5f);

  // Both start away from zero, so the zeros below must come from ManagePickUp.
  robot.h = robot.v = 0.7f;
  play.ui()->ManagePickUp();
  EXPECT_EQ(robot.h, 0);
  EXPECT_EQ(robot.v, 0);
}

TEST(GamePlayManager, LastKillSlowsTimeThenOpensTheCompleteDialogAtNormalSpeed) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  for (int i = 0; i < 3; ++i) game::CharacterDamage::EnemyKilled.Raise();
  EXPECT_EQ(Time::timeScale(), 1);
  game::CharacterDamage::EnemyKilled.Raise();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  // Seconds counts unscaled time, so a span of game time is divided by the time scale: 1.25 / 0.3
  // is about 4.17 s. The next step brings game time to 1.35 s, which pins the dialog's opening
  // between the two.
  play.Seconds(1.25 / 0.3);  // 1.25 s of game time
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/LevelCompleteDialogue"));
  play.Seconds(0.1 / 0.3);
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/LevelCompleteDialogue"));
  EXPECT_EQ(Time::timeScale(), 1);
  // The counter's text is refreshed by the HUD's own update, so a frame has to pass before it is
  // read.
  play.Frames(1);
  EXPECT_EQ(play.ui()->criminalCount->text, "4/4");
  game::CharacterDamage::EnemyKilled.Raise();  // past the target: nothing more
  EXPECT_EQ(Time::timeScale(), 1);
}

// Play of a level makes that level's mission only: the hub knows its handler, in the level's
// group, and no other level's.
TEST(GamePlayManager, KnowsTheMissionHandlerOfThePlayedLevelInItsLevelsGroupAndNoOther) {
  // Level 1 has no entry in the table below, so playing it requires all eleven handlers to be
  // null. Each of the other levels requires one handler and ten nulls.
  for (int played : {1, 7, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20}) {
    SCOPED_TRACE(played);
    PlaySession play(played);
    const GamePlayManager& hub = *play.hub();
    // The handlers are of several classes, so they are held as Component pointers to fit one
    // table. It is rebuilt for each session because the pointers belong to that session's scene.
    const std::pair<const Component*, int> handlers[] = {{hub.policeHiestHandler, 7},
                                                         {hub.streetTerrorHiestHandler, 10},
                                                         {hub.museumHiestHandler, 11},
                                                         {hub.roofTopHiestHandler, 13},
                                                         {hub.criminalOnLoose, 14},
                                                         {hub.warDogs, 15},
                                                         {hub.killingSpree, 16},
                                                         {hub.robotBattleHandler, 17},
                                                         {hub.prisonEscapeHandler, 18},
                                                         {hub.gangChaosHandler, 19},
                                                         {hub.scientificExperimentHandler, 20}};
    for (const auto& [handler, level] : handlers) {
      SCOPED_TRACE(level);
      if (level != played) {
        EXPECT_EQ(handler, nullptr);
        continue;
      }
      // An ASSERT, since the next check dereferences the handler. That check climbs two parents to
      // reach the level's group, so moving the handler to another depth in the scene breaks it.
      ASSERT_NE(handler, nullptr);
      EXPECT_EQ(handler->gameObject().transform().parent()->parent(),
                &LevelGroup(play, level)->transform());
    }
    // Unlike the mission handlers, the person switcher is expected in each played level, and
    // active.
    ASSERT_NE(hub.personSwitchingHandler, nullptr);
    EXPECT_TRUE(hub.personSwitchingHandler->gameObject().activeInHierarchy());
    if (played == 17) {
      // A battle's opening hides the city's own pedestrians and traffic.
      EXPECT_EQ(hub.robotBattleHandler->liveEnvironment, play.Object("Environment/Pedestrians"));
      EXPECT_EQ(hub.robotBattleHandler->traffic, play.Object("Environment/TrafficCars"));
    }
  }
}

// Levels 12 and 3 are the counter-examples: they also have a second stage, so its staying shut
// there shows that the level decides, not the lack of anything to open.
TEST(GamePlayManager, FightThenRescueOpensTheMissionsSecondStageOnlyForItsListedLevels) {
  struct Case {
    int level;
    bool listed;
  } cases[] = {{7, true},  {10, true}, {11, true},  {13, true}, {14, true},
               {15, true}, {16, true}, {12, false}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlaySession play(c.level);
    // The second stage: a heist's pick-up spot, a trio's second pick-up spot.
    GameObject* level = LevelGroup(play, c.level);
    GameObject* stage = nullptr;
    // A level holds either kind of handler, and the heist is tried first. If neither is found,
    // stage stays null and the ASSERT below ends the test before it is used.
    if (auto* heist = level->GetComponentInChildren<game::HiestHandler>(true))
      stage = heist->pickingPosition;
    else if (auto* trio = level->GetComponentInChildren<game::TriosLevelHandler>(true))
      stage = trio->pickingPosition2;
    ASSERT_NE(stage, nullptr);
    // The stage must start switched off, or finding it on after the kills would prove nothing.
    ASSERT_FALSE(stage->activeSelf());
    // Type and target are forced so that levels of other kinds go through the same
    // fight-then-rescue path. No time is played afterwards, so the level's own announcements at 2
    // s do not replace them.
    game::LevelHandler::SetLevelType.Raise(3);
    game::LevelHandler::SetEnemiesToKill.Raise(2);
    game::CharacterDamage::EnemyKilled.Raise();
    EXPECT_FALSE(stage->activeSelf());
    game::CharacterDamage::EnemyKilled.Raise();
    // Ending the fight of a type 3 level must not start the slow motion of a win, whether or not
    // the level is listed.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(stage->activeSelf(), c.listed);
  }
}

// The cases hold pointers to members, not handlers, because the table is made before any hub
// exists. Each one is applied to the hub of its own session.
TEST(GamePlayManager, EachRobotBattleLevelSendsTheWavesOfItsOwnHandler) {
  using Handler = game::RobotBattleHandler* GamePlayManager::*;
  const std::pair<int, Handler> cases[] = {{17, &GamePlayManager::robotBattleHandler},
                                           {18, &GamePlayManager::prisonEscapeHandler},
                                           {19, &GamePlayManager::gangChaosHandler},
                                           {20, &GamePlayManager::scientificExperimentHandler}};
  for (const auto& [level, handler] : cases) {
    SCOPED_TRACE(level);
    PlaySession play(level);
    GamePlayManager& hub = *play.hub();
    game::RobotBattleHandler* own = hub.*handler;
    ASSERT_NE(own, nullptr);
    // The waves are compared as a difference, so one already sent by the time the session is up
    // does not matter.
    const int before = own->wavesSent;
    // With a target of 1, a single kill completes the wave.
    hub.totalEnemiesToKill = 1;
    game::CharacterDamage::EnemyKilled.Raise();
    EXPECT_EQ(own->wavesSent - before, 1);
  }
}

// Four of the five values rise with the boost, while flyDrag falls from 1.4 to 1. A new speed that
// the boost changes needs a row here with both of its values.
TEST(GamePlayManager, BoostSetsTheRobotsSpeedsAndItsEndRestoresThem) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  game::HeroCtrl& robot = *play.robot();
  const struct {
    const char* name;
    float game::HeroCtrl::*field;
    float boosted, normal;
  } fields[] = {{"moveSpeed", &game::HeroCtrl::moveSpeed, 4, 1.5f},
                {"animSpeed", &game::HeroCtrl::animSpeed, 2.3f, 1.2f},
                {"flySpeed", &game::HeroCtrl::flySpeed, 20, 7.5f},
                {"flyRotSpeed", &game::HeroCtrl::flyRotSpeed, 3, 1},
                {"flyDrag", &game::HeroCtrl::flyDrag, 1, 1.4f}};
  for (const auto& f : fields) robot.*f.field = -1;  // neither value, so both are seen set
  play.ui()->BoostActiveButtonPressed();
  for (const auto& f : fields) EXPECT_FLOAT_EQ(robot.*f.field, f.boosted) << f.name;
  play.ui()->BoostDeActiveButtonPressed();
  for (const auto& f : fields) EXPECT_FLOAT_EQ(robot.*f.field, f.normal) << f.name;
}

// One wave of three is played out: two kills that only count, then a third that resets the count,
// asks for the next wave and moves the target to its size, all within the raise.
TEST(GamePlayManager, RobotBattleWavesResetTheCountAndEveryKillAddsHealth) {
  PlaySession play(17);
  GamePlayManager& hub = *play.hub();
  game::RobotBattleHandler* battle = hub.robotBattleHandler;
  ASSERT_NE(battle, nullptr);
  // The listener also hears the test's own raise two lines below, so its count is 1 before the
  // battle has announced anything itself.
  missions_test::Listener<int> waves(game::RobotBattleHandler::SetEnemiesToKill);
  // Set low so that the gain shows: from 20, the three kills bring it to 50, or 10 a kill.
  play.health()->healthLeft = 20;
  game::RobotBattleHandler::SetEnemiesToKill.Raise(3);
  play.Frames(1);
  EXPECT_EQ(play.ui()->criminalCount->text, "0/3");
  for (int i = 0; i < 2; ++i) game::CharacterDamage::EnemyKilled.Raise();
  EXPECT_EQ(hub.enemiesKilledSoFar, 2);
  EXPECT_EQ(waves.count, 1);  // only the announcement above
  play.Frames(1);
  EXPECT_EQ(play.ui()->criminalCount->text, "0/3");      // kills do not refresh the counter here
  EXPECT_EQ(play.ui()->waveText->text, "WAVE 1   2/3");  // the wave's own counter shows them
  // The third kill meets the target of 3. Everything up to the hub's new target is read without
  // stepping a frame, so the wave change must be complete when Raise returns.
  game::CharacterDamage::EnemyKilled.Raise();
  EXPECT_EQ(hub.enemiesKilledSoFar, 0);
  ASSERT_EQ(waves.count, 2);  // the next wave announced its size
  // The size is compared with the handler's own field, so changing the size of a wave does not
  // break the test.
  EXPECT_EQ(std::get<0>(waves.last), battle->numberOfEnemiesToSpawn);
  EXPECT_EQ(play.ui()->waveText->text,
            "WAVE 2   0/" + std::to_string(battle->numberOfEnemiesToSpawn));
  EXPECT_EQ(hub.totalEnemiesToKill, battle->numberOfEnemiesToSpawn);
  EXPECT_EQ(play.health()->healthLeft, 50);
  EXPECT_EQ(Time::timeScale(), 1);  // never won
}

// On the test's clock the first warning starts at 0 s, is cleared at 1.6 s, and the second starts
// at 4.6 s. The beep-off set going by the first is still pending and falls due at 10 s, in the
// middle of the second.
TEST(GamePlayManager, SecondWarningWithinTenSecondsIsSilencedByTheFirstBeepOff) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  auto* beep = SoundManager::instance->warningBeep;
  game::HeroControllerExtension::NormalizedHealthLeft.Raise(0.3f);
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/GlowImage"));
  EXPECT_TRUE(GameConstants::isShowingWarning);
  EXPECT_TRUE(beep->isPlaying());
  // The blink is sampled twice, 0.8 s apart: the warning texture at 0.8 s and the robot's own look
  // again at 1.6 s. The material is checked as well as the name the hub keeps.
  play.Seconds(0.8);
  EXPECT_EQ(play.hub()->robotTexture, "RobotWarning");  // the blink
  EXPECT_EQ(play.hub()->robotMaterial->mainTextureName(), "RobotWarning");
  play.Seconds(0.8);
  EXPECT_EQ(play.hub()->robotTexture, "RobotLook0");
  // A health share of 0.6 ends the warning that 0.3 began, and glow, flag and beep all stop within
  // the raise.
  game::HeroControllerExtension::NormalizedHealthLeft.Raise(0.6f);
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/GlowImage"));
  EXPECT_FALSE(GameConstants::isShowingWarning);
  EXPECT_FALSE(beep->isPlaying());
  play.Seconds(3);
  game::HeroControllerExtension::NormalizedHealthLeft.Raise(0.2f);
  EXPECT_TRUE(beep->isPlaying());
  // This wait of 5.5 s ends at 10.1 s. Only the sound is cut: the warning flag must still be set.
  play.Seconds(10 - 4.6 + 0.1);  // the first warning's beep-off is due 10 s after it started
  EXPECT_FALSE(beep->isPlaying());
  EXPECT_TRUE(GameConstants::isShowingWarning);
}

// The wreck scene has two stages. By 4.05 s the sparks' sound and the flares have given way to the
// robotOff sound, and by 6.05 s that has stopped too and the dialog is open.
TEST(GamePlayManager, DestroyedRobotShowsTheWreckThenTheFailDialogSixSecondsLater) {
  PlaySession play(3);
  play.Seconds(2.1);
  play.StartPlaying();
  // A place of the test's choosing, so that the wreck's position below can only have been taken
  // from the robot.
  play.Object("RobotHero")->transform().SetPosition({5, 0, 7});
  game::HeroControllerExtension::NormalizedHealthLeft.Raise(0);
  auto* sounds = SoundManager::instance;
  EXPECT_FALSE(play.Active("RobotHero"));
  EXPECT_TRUE(play.Active("GamePlayManager/RobotDeathScene"));
  EXPECT_EQ(play.Object("GamePlayManager/RobotDeathScene")->transform().position(),
            Vector3(5, 0, 7));
  EXPECT_TRUE(sounds->robotDeath->isPlaying());
  EXPECT_TRUE(sounds->spark->isPlaying());
  EXPECT_TRUE(play.ui()->isGamePaused);
  // Reason 1 goes with the RobotDestroyed part of the dialog, which is checked at the end against
  // TimeUp.
  EXPECT_EQ(GameConstants::reasonOfFailure, 1);
  play.Seconds(4.05);
  EXPECT_FALSE(sounds->spark->isPlaying());
  EXPECT_TRUE(sounds->robotOff->isPlaying());
  EXPECT_FALSE(play.Active("GamePlayManager/RobotDeathScene/Flares"));
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/LevelFailDialogue"));
  play.Seconds(2);
  EXPECT_FALSE(sounds->robotOff->isPlaying());
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/LevelFailDialogue"));
  play.Seconds(2.4);
  EXPECT_TRUE(play.Active("Canvas/GamePlayUI/LevelFailDialogue/Box/RobotDestroyed"));
  EXPECT_FALSE(play.Active("Canvas/GamePlayUI/LevelFailDialogue/Box/TimeUp"));
}

TEST(GamePlayManager, WeaponHitsDamageTheEnemyAndLandingShakesTheCamera) {
  PlaySession play(3);
  GameObject* enemy = GameObject::Create("Enemy");
  auto* damage = enemy->AddComponent<game::CharacterDamage>();
  // A hit may take anything from 3 to 7, so many are fired to try the range. Without the refill,
  // 200 hits of even 3 would need 600 hit points.
  for (int i = 0; i < 200; ++i) {
    damage->hitPoints = 100;  // a dead enemy takes no more damage
    const float before = damage->hitPoints;
    game::MiniGun_FireScript_Handler::GunBulletsFired.Raise(enemy);
    const float dealt = before - damage->hitPoints;
    ASSERT_GE(dealt, 3);
    ASSERT_LE(dealt, 7);
  }
  // A rocket takes 200, so starting from 300 leaves the enemy alive with 100 and the full damage
  // can be read. The rocket is passed along because the hub's side also has to destroy it.
  damage->hitPoints = 300;
  auto* rocket = GameObject::Create("Rocket")->AddComponent<game::HomingMissile_Launcher>();
  game::HomingMissile_Launcher::RocketFired.Raise(enemy, rocket);
  EXPECT_EQ(damage->hitPoints, 100);
  EXPECT_TRUE(rocket->gameObject().IsDestroyed());

  // Created only now, so the log it searches starts with the landing and not with the shots above.
  LogCapture log;
  game::HeroControllerExtension::OnLandingEffect.Raise();
  EXPECT_TRUE(log.Contains("ShakingCam"));
  EXPECT_TRUE(play.Active("GamePlayManager/DustParticles"));
  auto* shake = play.Get<game::ShakeCamera>("MainCamera/ShakeCam");
  EXPECT_TRUE(shake->isShakeRunning);
  EXPECT_FLOAT_EQ(shake->shakeIntensity, 0.2f);
  // The dust object is switched on by the landing and must be off again by 0.55 s.
  play.Seconds(0.55);
  EXPECT_FALSE(play.Active("GamePlayManager/DustParticles"));
}

TEST(GamePlayManager, MissionHandOversReachTheLevelsHandlers) {
  struct Case {
    int level;
    bool trio;            // a drop shows its second stage; its carried civilian is put down
    bool switchesPerson;  // the grab shows a held person in this level
  } cases[] = {{14, true, false}, {15, true, false}, {16, true, false}, {9, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlaySession play(c.level);
    GamePlayManager& hub = *play.hub();
    game::TriosLevelHandler* trios[] = {hub.criminalOnLoose, hub.warDogs, hub.killingSpree};
    // Raised in level 9 as well, where the three trio pointers are null, so the hub's handling has
    // to cope with having no trio.
    game::DropPerson::OnDropingPosition.Raise();  // with no trio of its own, nothing happens
    // Levels 14, 15 and 16 map to indexes 0, 1 and 2. Level 9 would give -5, so the flag must be
    // tested before the table is read.
    game::TriosLevelHandler* trio = c.trio ? trios[c.level - 14] : nullptr;
    if (c.trio) {
      ASSERT_NE(trio, nullptr);
      EXPECT_TRUE(trio->realCivilian2->activeSelf());
    }

    game::PersonSwitchingHandler& switcher = *hub.personSwitchingHandler;
    game::HeroControllerExtension::SwitchPersons.Raise();
    if (c.switchesPerson) {
      EXPECT_TRUE(switcher.level1PersonInHand->activeSelf());
      EXPECT_FALSE(switcher.level1LyingPerson->activeSelf());
    }
    if (!c.trio) continue;
    switcher.level14PersonInHand->SetActive(true);  // the trio's civilian carried
    game::HeroCtrl& robot = *play.robot();
    // The robot is put in the air with a person in hand first, so that landing and letting go are
    // both real changes when the exit event comes.
    robot.isPersonInHand = true;
    robot.StartFlying();
    play.Seconds(0.2);
    ASSERT_TRUE(robot.PlayerState());
    game::TriosLevelHandler::OnExitPickingPosition.Raise();
    EXPECT_FALSE(switcher.level14PersonInHand->activeSelf());
    play.Seconds(0.2);
    EXPECT_FALSE(robot.PlayerState());  // back in normal mode, landed
    EXPECT_FALSE(robot.isPersonInHand);
    EXPECT_EQ(robot.a->runtimeAnimatorController(), robot.animCtrl.baseC);

    // A transform made by the test stands for the second spot, and the hub must keep that very
    // pointer.
    Transform& second = GameObject::Create("SecondPick")->transform();
    game::TriosLevelHandler::SetPickUpPosition.Raise(&second);
    EXPECT_EQ(hub.pickingUpPosition, &second);
  }
}

TEST(GamePlayManager, PlacingTheRobotTurnsTheCameraBehindItWithTheRobotLeftOfTheView) {
  PlaySession play(3);
  // The robot is placed at 11 s, so this leaves the camera half a second to take its position.
  play.Seconds(11.5);  // the level set-up has placed the robot at its start, facing the bank
  Transform& robot = play.Object("RobotHero")->transform();
  Transform& cam = play.Object("MainCamera")->transform();
  // The cosine of the angle between the two headings, with height removed so that the camera's
  // downward tilt does not count. 1 means the same heading, and the 0.99 asked for below allows
  // about 8 degrees.
  auto behind = [&] {
    return Vec3::Dot(Vec3::Normalized(Vec3::Flat(cam.forward())),
                     Vec3::Normalized(Vec3::Flat(robot.forward())));
  };
  EXPECT_GT(behind(), 0.99f);
  EXPECT_LT(Vec3::Dot(robot.position() - cam.position(), cam.right()), -1.0f)
      << "over the right shoulder";
  for (float yaw : {90.0f, -150.0f}) {
    SCOPED_TRACE(yaw);
    // The start keeps the robot's position and changes only its yaw, so the camera has to react to
    // the turn alone. One frame is allowed, which rules out a slow swing round.
    Transform& start = GameObject::Create("Start")->transform();
    start.SetPositionAndRotation(robot.position(), Quat::Euler(0, yaw, 0));
    game::LevelHandler::SetStartPosition.Raise(&start);
    play.Frames(1);
    EXPECT_GT(behind(), 0.99f);
  }
}

TEST(GamePlayManager, PickUpSpotsPlaceTheRobotAsTheLevelRecordSays) {
  // The first two cases use the records as they are. The last two flip the flag and expect the
  // opposite result for the same levels, so the flag decides and not the level number.
  struct Case {
    int level;
    std::optional<bool> edited;  // the record's snapAfterPickUp changed before the pick-up
    bool snapped;
  } cases[] = {{1, {}, true}, {2, {}, false}, {1, false, false}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlaySession play(c.level);
    play.Seconds(2.1);
    if (c.edited) play.hub()->levelHandler->levelModel->snapAfterPickUp = *c.edited;
    // Valid only after the 2.1 s above, since the hub is given its pick-up spot at 2 s.
    const Vector3 spot = play.hub()->pickingUpPosition->position();
    GameObject* robot = play.Object("RobotHero");
    // 3 m to the side, so the distance afterwards is close to 0 if the robot was snapped and stays
    // near 3 if not.
    robot->transform().SetPosition(spot + Vector3(3, 0, 0));
    game::HeroControllerExtension::OnSetPosition.Raise();
    EXPECT_EQ(Vec3::Distance(robot->transform().position(), spot) < 1e-3f, c.snapped);
  }
}

}  // namespace

TEST(GamePlayManager, MiniGunHitsWearAnEnemyRobotFromItsTemplateDown) {
  PlaySession play(17);
  play.Seconds(12);
  GameObject* robot = Instantiate("EnemyRobot", {0, 0, 0}, Quat::identity);
  ASSERT_NE(robot, nullptr);
  auto* damage = robot->GetComponent<game::CharacterDamage>();
  ASSERT_NE(damage, nullptr);
  const float start = damage->hitPoints;
  // A hit takes at least 3, so 20 hits take at least 60. The template needs enough hit points to
  // last through them, because a dead enemy takes no more damage.
  for (int i = 0; i < 20; ++i) game::MiniGun_FireScript_Handler::GunBulletsFired.Raise(robot);
  EXPECT_LE(damage->hitPoints, start - 60);
}
