#pragma once
// Owns every music track and sound effect of the game and the two saved volumes. Reached
// through `instance`; every other component plays sound only through it. Music, the warning
// beep, sparks and robot-off use the music volume; everything else the effects volume.
#include "engine/audio/AudioSource.h"
#include "game/Prelude.h"

namespace game {

class SoundManager : public Component {
 public:
  static inline SoundManager* instance = nullptr;

  float musicValue = 0.4f;
  float soundValue = 0.8f;
  bool playerDied = false;           // silences enemy fire
  bool levelCompleted = false;       // silences the mini-gun
  bool playRocketSoundOnce = false;  // the rocket sound has been started

  // One source per sound, set by the scene.
  AudioSource* mm = nullptr;
  AudioSource* ss = nullptr;
  AudioSource* gp = nullptr;
  AudioSource* warningBeep = nullptr;
  AudioSource* spark = nullptr;
  AudioSource* robotOff = nullptr;
  AudioSource* cutScene1 = nullptr;
  AudioSource* cutScene2 = nullptr;
  AudioSource* cutScene3 = nullptr;
  AudioSource* cutScene4 = nullptr;
  AudioSource* cutScene6 = nullptr;
  AudioSource* cutScene7 = nullptr;
  AudioSource* cutScene8 = nullptr;
  AudioSource* cutScene9 = nullptr;
  AudioSource* ignitionFailure = nullptr;
  AudioSource* carEngine = nullptr;
  AudioSource* buttonClickSound = nullptr;
  AudioSource* enemyDieSound = nullptr;
  AudioSource* blastSound = nullptr;
  AudioSource* stampSound = nullptr;
  AudioSource* coinSound = nullptr;
  AudioSource* robotDeath = nullptr;
  AudioSource* carCrash = nullptr;
  AudioSource* dialogueBox = nullptr;
  AudioSource* levelComplete = nullptr;
  AudioSource* levelFail = nullptr;
  AudioSource* ouch = nullptr;
  AudioSource* flyTakeOff = nullptr;
  AudioSource* claimReward = nullptr;
  AudioSource* scrollSound = nullptr;
  AudioSource* miniGunFireSound = nullptr;
  AudioSource* rocketFireSound = nullptr;
  AudioSource* enemyFireSound = nullptr;
  AudioSource* landingSound = nullptr;
  AudioSource* boostSound = nullptr;
  AudioSource* lockOnSound = nullptr;
  AudioSource* lockedSound = nullptr;
  AudioSource* robotHitSound = nullptr;

  // Takes `instance` and reads the saved volumes when the object is first activated.
  void Awake() override;
  void OnDestroy() override;

  // Music and looping sounds: true sets the volume and plays, false pauses.
  void SetMainMenuMusic(bool check);
  void SetSelectionScreenMusic(bool check);
  void SetGp(bool check);
  void PlayWarningBeepSound(bool check);
  void PlaySparkSound(bool check);
  void PlayRobotOffSound(bool check);
  void SetCutScene1(bool check);
  void SetCutScene2(bool check);
  void SetCutScene3(bool check);
  void SetCutScene4(bool check);
  void SetCutScene6(bool check);
  void SetCutScene7(bool check);
  void SetCutScene8(bool check);
  void SetCutScene9(bool check);
  void SetIgnitionFailureSound(bool check);
  void SetCarEngineSound(bool check);

  // One-shots at the effects volume.
  void PlayButtonClickSound();
  void PlayEnemyDieSound();
  void PlayBlastSound();
  void PlayStampSound();
  void PlaycoinSound();
  void PlayRobotDeathSound();
  void PlayCarCrashSound();
  void PlayDialogueBoxSound();
  void PlayLevelCompleteSound();
  void PlayLevelFailSound();
  void PlayOuchSound();
  void PlayFlyTakeOffSound();
  void PlayClaimRewardSound();
  void PlayScrollSound();

  // Weapons: the mini-gun plays once however often it is asked and never after the level ends;
  // the rocket plays once until playRocketSoundOnce is cleared; enemy fire overlaps.
  void SetMiniGunFiredSound(bool check);
  void SetRocketFiredSound(bool check);
  void PlayEnemyFireSound();

  // The feel of play, one-shots at the effects volume: the landing thud, the boost's surge, the
  // lock-on's scan and lock tones, a hit on the robot (overlapping, like enemy fire).
  void PlayLandingSound();
  void PlayBoostSound();
  void PlayLockOnSound(bool locked);
  void PlayRobotHitSound();

  // Settings sliders: saved at once; the main-menu music follows the music volume at once.
  void musicValueChanged(float val);
  void soundValueChanged(float val);

 private:
  static void Switch(AudioSource* source, bool check, float volume);
  static void PlayAt(AudioSource* source, float volume);
};

}  // namespace game
