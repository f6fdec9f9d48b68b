/*
 * Checks the sound manager on its own, without the menus: which source each operation plays, at
 * which of the two saved volumes, and which flags hold it back. The first group reads the state of
 * the audio sources directly. The mix tests add a loopback device and measure the samples that
 * come out, since a source can count as playing and still be silent. Saved volumes must be in
 * place before the manager is built, so each test passes them in as a callback.
 */
#include "game/menus/SoundManager.h"

#include <gtest/gtest.h>

#include "content/scenes/GamePlayScene.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/audio/LoopbackAudio.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::SoundManager;
using testing_support::LoopbackAudio;
using testing_support::TestWorld;

struct SoundWorld {
  // The order matters: old preferences are wiped first, then the test's values are written, and
  // the manager is built last so that it finds them. An empty callback is skipped and leaves the
  // defaults of a fresh install.
  explicit SoundWorld(std::function<void()> prefs = {})
      : world([prefs](Scene&) {
          Prefs::Open("");
          Prefs::DeleteAll();
          if (prefs) prefs();
          content::BuildSoundManager();
        }) {}
  // Goes through the game's global instance, so it is valid only while this world's scene is
  // alive.
  SoundManager& sound() { return *SoundManager::instance; }
  TestWorld world;
};

TEST(SoundManager, FreshInstallReadsMusicAtPointFourAndEffectsAtPointEight) {
  SoundWorld w;
  EXPECT_FLOAT_EQ(w.sound().musicValue, 0.4f);
  EXPECT_FLOAT_EQ(w.sound().soundValue, 0.8f);
  // All three flags suppress sounds, so one that started out set would mute part of the first
  // level.
  EXPECT_FALSE(w.sound().playerDied || w.sound().levelCompleted || w.sound().playRocketSoundOnce);
}

TEST(SoundManager, SavedVolumesAreReadWhenTheSceneLoads) {
  SoundWorld w([] {
    Prefs::SetFloat("musicValue", 0.1f);
    Prefs::SetFloat("fxValue", 0.3f);
  });
  EXPECT_FLOAT_EQ(w.sound().musicValue, 0.1f);
  EXPECT_FLOAT_EQ(w.sound().soundValue, 0.3f);
}

TEST(SoundManager, EachSwitchUsesItsVolumeAndFalsePauses) {
  // Two clearly different volumes, neither of them a default, so the level on a source shows which
  // setting it followed.
  SoundWorld w([] {
    Prefs::SetFloat("musicValue", 0.2f);
    Prefs::SetFloat("fxValue", 0.7f);
  });
  SoundManager& s = w.sound();
  // Pairs a switch with the source it should drive through pointers to members, so a method wired
  // to a neighbour's source fails on its own row. The warning beep, the spark and the robot's
  // shutdown follow the music volume, although they are not music.
  struct Case {
    void (SoundManager::*set)(bool);
    AudioSource* SoundManager::*source;
    float volume;
  } cases[] = {
      {&SoundManager::SetMainMenuMusic, &SoundManager::mm, 0.2f},
      {&SoundManager::SetSelectionScreenMusic, &SoundManager::ss, 0.2f},
      {&SoundManager::SetGp, &SoundManager::gp, 0.2f},
      {&SoundManager::PlayWarningBeepSound, &SoundManager::warningBeep, 0.2f},
      {&SoundManager::PlaySparkSound, &SoundManager::spark, 0.2f},
      {&SoundManager::PlayRobotOffSound, &SoundManager::robotOff, 0.2f},
      {&SoundManager::SetCutScene1, &SoundManager::cutScene1, 0.7f},
      {&SoundManager::SetCutScene4, &SoundManager::cutScene4, 0.7f},
      {&SoundManager::SetCutScene9, &SoundManager::cutScene9, 0.7f},
      {&SoundManager::SetIgnitionFailureSound, &SoundManager::ignitionFailure, 0.7f},
      {&SoundManager::SetCarEngineSound, &SoundManager::carEngine, 0.7f},
  };
  for (auto& c : cases) {
    AudioSource* source = s.*c.source;
    (s.*c.set)(true);
    // The object's name is printed on failure, because a line number alone would not tell which
    // row of the table failed.
    EXPECT_TRUE(source->isPlaying()) << source->gameObject().name();
    EXPECT_FLOAT_EQ(source->volume, c.volume) << source->gameObject().name();
    (s.*c.set)(false);
    EXPECT_FALSE(source->isPlaying()) << source->gameObject().name();
  }
}

TEST(SoundManager, OneShotOperationsPlayAtTheEffectsVolume) {
  // Differs from the default of 0.8, so a source that ignored the saved value would be noticed.
  SoundWorld w([] { Prefs::SetFloat("fxValue", 0.6f); });
  SoundManager& s = w.sound();
  std::pair<void (SoundManager::*)(), AudioSource * SoundManager::*> cases[] = {
      {&SoundManager::PlayButtonClickSound, &SoundManager::buttonClickSound},
      {&SoundManager::PlayEnemyDieSound, &SoundManager::enemyDieSound},
      {&SoundManager::PlayBlastSound, &SoundManager::blastSound},
      {&SoundManager::PlayStampSound, &SoundManager::stampSound},
      {&SoundManager::PlaycoinSound, &SoundManager::coinSound},
      {&SoundManager::PlayRobotDeathSound, &SoundManager::robotDeath},
      {&SoundManager::PlayCarCrashSound, &SoundManager::carCrash},
      {&SoundManager::PlayDialogueBoxSound, &SoundManager::dialogueBox},
      {&SoundManager::PlayLevelCompleteSound, &SoundManager::levelComplete},
      {&SoundManager::PlayLevelFailSound, &SoundManager::levelFail},
      {&SoundManager::PlayOuchSound, &SoundManager::ouch},
      {&SoundManager::PlayFlyTakeOffSound, &SoundManager::flyTakeOff},
      {&SoundManager::PlayClaimRewardSound, &SoundManager::claimReward},
      {&SoundManager::PlayScrollSound, &SoundManager::scrollSound},
  };
  for (auto& [play, field] : cases) {
    (s.*play)();
    EXPECT_TRUE((s.*field)->isPlaying()) << (s.*field)->gameObject().name();
    EXPECT_FLOAT_EQ((s.*field)->volume, 0.6f) << (s.*field)->gameObject().name();
  }
}

TEST(SoundManager, MusicSliderMovesMainMenuMusicAtOnceAndLaterMusicOnItsNextStart) {
  SoundWorld w;
  SoundManager& s = w.sound();
  s.SetMainMenuMusic(true);
  // The menu music is the one heard while the slider is in use, so its source has to change at
  // once.
  s.musicValueChanged(0.9f);
  EXPECT_FLOAT_EQ(s.mm->volume, 0.9f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("musicValue", 0), 0.9f);
  EXPECT_FLOAT_EQ(s.ss->volume, 1.0f);  // untouched until switched on
  // Switching a source on is what applies the current volume: the selection music goes from 1.0 to
  // 0.9 only here.
  s.SetSelectionScreenMusic(true);
  EXPECT_FLOAT_EQ(s.ss->volume, 0.9f);
  s.soundValueChanged(0.25f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("fxValue", 0), 0.25f);
  // An effect takes the volume as it starts, so the slider need not touch the effect sources.
  s.PlayButtonClickSound();
  EXPECT_FLOAT_EQ(s.buttonClickSound->volume, 0.25f);
}

TEST(SoundManager, RocketSoundPlaysOnceUntilTheFlagIsCleared) {
  SoundWorld w;
  SoundManager& s = w.sound();
  s.SetRocketFiredSound(true);
  EXPECT_TRUE(s.rocketFireSound->isPlaying());
  s.SetRocketFiredSound(false);
  EXPECT_FALSE(s.rocketFireSound->isPlaying());
  // Stopping the sound leaves the flag set. That is what makes the next request do nothing until
  // someone clears it.
  EXPECT_TRUE(s.playRocketSoundOnce);
  s.SetRocketFiredSound(true);
  EXPECT_FALSE(s.rocketFireSound->isPlaying());
  s.playRocketSoundOnce = false;
  s.SetRocketFiredSound(true);
  EXPECT_TRUE(s.rocketFireSound->isPlaying());
}

TEST(SoundManager, MiniGunStaysSilentOnceTheLevelIsCompleted) {
  SoundWorld w;
  SoundManager& s = w.sound();
  s.SetMiniGunFiredSound(true);
  s.levelCompleted = true;
  s.SetMiniGunFiredSound(false);  // ignored: the level has ended
  EXPECT_TRUE(s.miniGunFireSound->isPlaying());
  // Lifted for a moment so that the gun can really be stopped; the second half then begins from
  // silence.
  s.levelCompleted = false;
  s.SetMiniGunFiredSound(false);
  s.levelCompleted = true;
  // The end of the level blocks both directions: it neither stops a gun that is firing nor starts
  // one that is quiet.
  s.SetMiniGunFiredSound(true);
  EXPECT_FALSE(s.miniGunFireSound->isPlaying());
}

TEST(SoundManager, EnemyFireIsAQuietOneShotAtARandomPitchAndNoneAfterThePlayerDied) {
  SoundWorld w([] { Prefs::SetFloat("fxValue", 0.9f); });
  SoundManager& s = w.sound();
  // Repeated because the pitch is random, so a single shot could land inside the range by luck.
  for (int i = 0; i < 20; ++i) {
    s.PlayEnemyFireSound();
    EXPECT_GE(s.enemyFireSound->pitch, 0.86f);
    EXPECT_LE(s.enemyFireSound->pitch, 1.0f);
  }
  // With effects saved at 0.9 the shots play at 0.3, well under the other effects, because many
  // enemies may fire together.
  EXPECT_FLOAT_EQ(s.enemyFireSound->volume, 0.3f);
  // No frame or audio time passes in the loop, so not one of the 20 shots has had time to end.
  EXPECT_EQ(s.enemyFireSound->oneShotsPlaying(), 20);
  EXPECT_FALSE(s.enemyFireSound->isPlaying());  // one-shots leave the main playback alone
  s.playerDied = true;
  s.PlayEnemyFireSound();
  // Still the 20 from before: the shot asked for after the death added nothing, and those already
  // sounding were not cut off.
  EXPECT_EQ(s.enemyFireSound->oneShotsPlaying(), 20);
}

// What reaches the speakers, through the loopback device.
struct MixWorld : SoundWorld {
  using SoundWorld::SoundWorld;
  // Built after the world and destroyed before it, so the sound manager exists for as long as the
  // device does.
  LoopbackAudio audio;
};

TEST(SoundManagerMix, MusicVolumeZeroSilencesTheWarningBeepEvenWithEffectsAtOne) {
  MixWorld w([] {
    Prefs::SetFloat("musicValue", 0);
    Prefs::SetFloat("fxValue", 1);
  });
  // Without a working device the silence checks below would pass for the wrong reason.
  ASSERT_TRUE(w.audio.available());
  w.sound().PlayWarningBeepSound(true);
  // Still counts as playing at volume zero, which is why the test goes on to measure the output.
  EXPECT_TRUE(w.sound().warningBeep->isPlaying());
  EXPECT_LT(w.audio.Rms(0.5), 1e-5f);
  w.sound().musicValueChanged(1);
  // Asked for again because the slider alone does not reach this source; it takes the new volume
  // when it is switched on.
  w.sound().PlayWarningBeepSound(true);
  w.audio.Settle();
  EXPECT_GT(w.audio.Rms(0.5), 0.01f);
}

TEST(SoundManagerMix, EffectsVolumeZeroMakesEnemyFireSilent) {
  MixWorld w([] { Prefs::SetFloat("fxValue", 0); });
  ASSERT_TRUE(w.audio.available());
  w.sound().PlayEnemyFireSound();
  // At volume zero no shot is started at all, so nothing is left that could become audible when
  // the slider goes up.
  EXPECT_EQ(w.sound().enemyFireSound->oneShotsPlaying(), 0);
  EXPECT_LT(w.audio.Rms(0.3), 1e-5f);
  w.sound().soundValueChanged(1);
  w.sound().PlayEnemyFireSound();
  EXPECT_GT(w.audio.Rms(0.2), 0.001f);
}

TEST(SoundManagerMix, TwoEnemyShotsOverlap) {
  MixWorld w([] { Prefs::SetFloat("fxValue", 1); });
  ASSERT_TRUE(w.audio.available());
  w.sound().PlayEnemyFireSound();
  // Called only to let 0.05 s of sound go by; the level it returns is not needed.
  w.audio.Rms(0.05);
  w.sound().PlayEnemyFireSound();
  EXPECT_EQ(w.sound().enemyFireSound->oneShotsPlaying(), 2);
  w.audio.Rms(0.1);  // the first shot (0.3 s) is still sounding under the second
  // By now the first shot has run for about 0.15 s of its 0.3 s, so both must still be counted.
  EXPECT_EQ(w.sound().enemyFireSound->oneShotsPlaying(), 2);
}

TEST(SoundManagerMix, MiniGunAskedEveryFrameIsOneContinuousPlayback) {
  MixWorld w;
  ASSERT_TRUE(w.audio.available());
  SoundManager& s = w.sound();
  // Below any real playback time, so the first frame always counts as progress.
  float last = -1;
  bool rising = true, audible = true;
  for (int frame = 0; frame < 30; ++frame) {
    // The game asks for the gun on every frame while it fires, so a repeated request must not
    // start the clip over.
    s.SetMiniGunFiredSound(true);
    w.world.Frame();
    audible = audible && w.audio.Rms(1.0 / 60) > 1e-4f;
    const float t = s.miniGunFireSound->time();
    rising = rising && (t > last || t < 0.1f);  // a loop wraps; a restart would pin it near 0
    last = t;
  }
  EXPECT_TRUE(rising);
  EXPECT_TRUE(audible);
  // Thirty frames of 1/60 s make half a second of playback, and the remainder allows for loops: a
  // clip of 0.2 s would stand near 0.1 s. The tolerance covers about two frames.
  EXPECT_NEAR(last, std::fmod(30.0 / 60, s.miniGunFireSound->clip->length()), 0.03);
}

}  // namespace

namespace {

// The loudest fight the game can make, at both volumes full: music, the mini-gun's rattle, a
// rocket's whoosh and two blasts on top of each other, enemy fire and hits on the robot, the
// lock-on tones, a landing and the boost. The mix's peak stays below full scale.
TEST(SoundManagerMix, ALoudFightNeverClips) {
  MixWorld w([] {
    Prefs::SetFloat("musicValue", 1);
    Prefs::SetFloat("fxValue", 1);
  });
  ASSERT_TRUE(w.audio.available());
  SoundManager& s = w.sound();
  s.SetGp(true);
  float peak = 0;
  double energy = 0;
  int samples = 0;
  for (int frame = 0; frame < 150; ++frame) {
    s.SetMiniGunFiredSound(true);
    // Asked for once, as the sound would ignore further requests until its flag is cleared.
    if (frame == 0) s.SetRocketFiredSound(true);
    if (frame == 0) s.PlayLockOnSound(false);
    if (frame == 30) s.PlayLockOnSound(true);
    if (frame == 8) s.PlayLandingSound();
    if (frame == 10) s.PlayBoostSound();
    // Four frames apart, about 0.07 s, so the second blast lands on top of the first.
    if (frame == 20 || frame == 24) s.PlayBlastSound();
    // Every third frame makes 20 shots a second, 50 in the 150 frames, so they pile up on one
    // another.
    if (frame % 3 == 0) s.PlayEnemyFireSound();
    if (frame % 4 == 0) s.PlayRobotHitSound();
    w.world.Frame();
    // Renders one frame's share of sound for each game frame, which keeps the audio in step with
    // the requests above.
    for (float v : w.audio.system().RenderLoopback(LoopbackAudio::kFrequency / 60)) {
      peak = std::max(peak, std::abs(v));
      // Summed as double, since adding many small squares in float would lose precision.
      energy += double(v) * v;
      ++samples;
    }
  }
  EXPECT_LT(peak, 1.0f) << "the mix clips";
  // The lower bounds keep the test honest: a silent or very quiet mix would never clip either.
  EXPECT_GT(peak, 0.3f) << "a fight is loud";
  // The root of the mean square measures loudness over the whole fight, where the peak could come
  // from a single sample.
  EXPECT_GT(std::sqrt(energy / samples), 0.05) << "and full, not a click now and then";
}

}  // namespace
